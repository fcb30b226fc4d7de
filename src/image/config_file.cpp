#include "image/config_file.h"

#include "image/programming_image.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ConfigFile {

ReadResult read(const QString& path) {
    ReadResult result;
    QFile file(path);
    if (!file.exists()) {
        result.error = QStringLiteral("%1: file not found").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.read(MaxRead);
    if (bytes.size() < FileSize) {
        result.error = QStringLiteral("%1: only %2 bytes; a configuration file has %3")
                           .arg(path)
                           .arg(bytes.size())
                           .arg(FileSize);
        return result;
    }
    result.bytes = bytes;
    return result;
}

QString writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A writable file in a folder the user cannot write (a shared folder of configurations)
    // cannot be replaced atomically; it is then written in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1: cannot write: %2").arg(path, why);
    }
    if (!file.commit())
        return QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
    return {};
}

QString write(const QString& path, const ProgrammingImage& image) {
    return writeBytes(path, image.radioBytes());
}

QString safeBaseName(const QString& radioName) {
    QString name = radioName.trimmed();
    for (QChar& c : name) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name;
}

bool hasExtension(const QString& path, const QString& extension) {
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return name.mid(dot + 1).toUpper() == extension.toUpper();
}

} // namespace ConfigFile
