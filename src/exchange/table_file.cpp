#include "exchange/table_file.h"

#include "image/local_file.h"

namespace TableFile {

ReadResult read(const QString& path) {
    ReadResult result;
    const LocalFile::Contents file = LocalFile::readRegular(path, MaxBytes);
    if (file.status == LocalFile::Status::NotRegular)
        result.error = QStringLiteral("not a regular file");
    else if (!file.ok())
        result.error = file.reason;
    else if (file.longer)
        result.error = QStringLiteral("larger than 1 MiB, which no channel table is");
    else
        result.bytes = file.bytes;
    return result;
}

} // namespace TableFile
