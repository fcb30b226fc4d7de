#pragma once

#include "image/result.h"

#include <QByteArray>
#include <QString>

// Reading a channel table file, as Import Channels… and lmdtool import-csv do.
namespace TableFile {

// A channel table is a few kilobytes; a spreadsheet's quoting and empty columns add little.
// Anything larger is not a table, and reading it would only cost time and memory.
constexpr qint64 MaxBytes = qint64(1) << 20;

// Reads a regular file of at most MaxBytes, through LocalFile::readRegular: a folder, a device
// or a pipe is refused before it is opened (opening a pipe would wait for a writer, a device
// would be read without end), at most MaxBytes + 1 bytes are ever read, and a name that is not
// valid UTF-8 still names its file. A failure's reason does not name the path.
Result<QByteArray> read(const QString& path);

} // namespace TableFile
