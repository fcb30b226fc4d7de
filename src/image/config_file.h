#pragma once

#include "image/result.h"

#include <QByteArray>
#include <QString>

class ProgrammingImage;

// Configuration files are a plain dump of image bytes 0..383, no header.
namespace ConfigFile {

constexpr int FileSize = 384;
constexpr int MaxRead = 385; // a longer file fills the spare byte too, as the radio image allows

// Reads at most MaxRead bytes of a regular file (a link is followed): 384 or 385 bytes. A
// missing (FailureKind::NotFound), unreadable or short (< 384 bytes) file, a folder, a named
// pipe or a device is a failure with a one-line reason; nothing waits on a pipe or reads on
// without end.
Result<QByteArray> read(const QString& path);

// Writes image bytes 0..383 atomically: the file is complete or untouched, never half written,
// and a longer old file is replaced by exactly 384 bytes. Only where the folder cannot take a
// new file but the file itself is writable, the file is written in place. A folder, a named
// pipe or a device of that name is refused, never replaced.
Result<> write(const QString& path, const ProgrammingImage& image);
Result<> writeBytes(const QString& path, const QByteArray& bytes);

// A radio name as the start of a file name: trimmed, with the characters that cannot appear in
// a file name (or would lead into another folder) and the control codes replaced by "_".
QString safeBaseName(const QString& radioName);

// True when the part after the last dot, upper-cased, equals extension (given without its dot).
bool hasExtension(const QString& path, const QString& extension);

} // namespace ConfigFile
