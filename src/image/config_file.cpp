#include "image/config_file.h"

#include "image/local_file.h"
#include "image/programming_image.h"

#include <QSaveFile>

namespace ConfigFile {

Result<QByteArray> read(const QString& path) {
    // Bytes beyond the spare one are never looked at, however long the file.
    const LocalFile::Contents file = LocalFile::readRegular(path, MaxRead);
    if (!file.ok())
        return Failure{file.error, file.status == LocalFile::Status::NotFound
                                       ? FailureKind::NotFound
                                       : FailureKind::Other};
    if (file.bytes.size() < FileSize)
        return Failure{QStringLiteral("%1: only %2 bytes; a configuration file has %3")
                           .arg(LocalFile::displayName(path))
                           .arg(file.bytes.size())
                           .arg(FileSize)};
    return file.bytes;
}

Result<> writeBytes(const QString& path, const QByteArray& bytes) {
    // The atomic write would put a file in place of a pipe or a device, and the in-place
    // fallback would write into it.
    if (Result<> allowed = LocalFile::checkOutput(path); !allowed)
        return allowed;
    QSaveFile file(path);
    const auto cannotWrite = [&path](const QString& why) {
        return Failure{QStringLiteral("%1: cannot write: %2").arg(path, why)};
    };
    // A writable file in a folder the user cannot write (a shared folder of configurations)
    // cannot be replaced atomically; it is then written in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return cannotWrite(why);
    }
    if (!file.commit())
        return cannotWrite(file.errorString());
    return done();
}

Result<> write(const QString& path, const ProgrammingImage& image) {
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
