#include "image/config_file.h"

#include "image/programming_image.h"

#include <QSaveFile>

namespace ConfigFile {

ReadResult read(const QString& path) {
    ReadResult result;
    // Bytes beyond the spare one are never looked at, however long the file.
    const LocalFile::Contents file = LocalFile::readRegular(path, MaxRead);
    result.status = file.status;
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    if (file.bytes.size() < FileSize) {
        result.status = LocalFile::Status::Unreadable;
        result.error = QStringLiteral("%1: only %2 bytes; a configuration file has %3")
                           .arg(LocalFile::displayName(path))
                           .arg(file.bytes.size())
                           .arg(FileSize);
        return result;
    }
    result.bytes = file.bytes;
    return result;
}

QString writeBytes(const QString& path, const QByteArray& bytes) {
    // The atomic write would put a file in place of a pipe or a device, and the in-place
    // fallback would write into it.
    if (const QString problem = LocalFile::outputProblem(path); !problem.isEmpty())
        return problem;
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
        // Control codes (C0, DEL and C1) would be unreadable or invisible in a file name.
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F) ||
            QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name;
}

bool hasExtension(const QString& path, const QString& extension) {
    const QString name = LocalFile::fileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return name.mid(dot + 1).toUpper() == extension.toUpper();
}

} // namespace ConfigFile
