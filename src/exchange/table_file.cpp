/*
 * Reads a channel table file into bytes and turns LocalFile's statuses into a failure with a kind.
 */
#include "exchange/table_file.h"

#include "image/local_file.h"

namespace TableFile {

Result<QByteArray> read(const QString& path) {
    const LocalFile::Contents file = LocalFile::readRegular(path, MaxBytes);
    // Checked first, so a folder or device gets its own reason.
    if (file.status == LocalFile::Status::NotRegular)
        return Failure{QStringLiteral("not a regular file")};
    if (!file.ok())
        return Failure{file.reason, file.status == LocalFile::Status::NotFound
                                        ? FailureKind::NotFound
                                        : FailureKind::Other};
    // More than MaxBytes were there: the file is refused rather than cut short.
    if (file.longer)
        return Failure{QStringLiteral("larger than 1 MiB, which no channel table is")};
    return file.bytes;
}

} // namespace TableFile
