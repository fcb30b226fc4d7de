#pragma once

#include "image/local_file.h"

#include <QByteArray>
#include <QString>

class ProgrammingImage;

// Configuration files are a plain dump of image bytes 0..383, no header.
namespace ConfigFile {

constexpr int FileSize = 384;
constexpr int MaxRead = 385; // a longer file fills the spare byte too, as the radio image allows

struct ReadResult {
    QByteArray bytes; // 384 or 385 bytes on success
    QString error;    // empty on success
    LocalFile::Status status = LocalFile::Status::Ok; // a short file counts as unreadable
    bool ok() const { return error.isEmpty(); }
};

// Reads at most MaxRead bytes of a regular file (a link is followed). A missing, unreadable or
// short (< 384 bytes) file, a folder, a named pipe or a device is an error with a one-line
// reason; nothing is returned for it, and nothing waits on a pipe or reads on without end.
ReadResult read(const QString& path);

// Writes image bytes 0..383 atomically: the file is complete or untouched, never half written,
// and a longer old file is replaced by exactly 384 bytes. Only where the folder cannot take a
// new file but the file itself is writable, the file is written in place. A folder, a named
// pipe or a device of that name is refused, never replaced. Returns an empty text on success.
QString write(const QString& path, const ProgrammingImage& image);
QString writeBytes(const QString& path, const QByteArray& bytes);

// A radio name as the start of a file name: trimmed, with the characters that cannot appear in
// a file name (or would lead into another folder) and the control codes replaced by "_".
QString safeBaseName(const QString& radioName);

// True when the part after the last dot, upper-cased, equals extension (given without its dot).
bool hasExtension(const QString& path, const QString& extension);

} // namespace ConfigFile
