#pragma once

#include "image/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files named by the user, as the file system has them. Every path that reads a file the user
// names (a configuration, a table) or writes one goes through here, so a named pipe, a device
// or an endless file can neither block a program nor be replaced by a file.
namespace LocalFile {

// File names without loss. On Linux a name is bytes; one that is not valid UTF-8 (a Latin-1
// "caf\xe9.L47") still names its file: each byte that does not decode is kept as the code
// U+DC80 + byte, and encodeName() gives the same bytes back.
QString decodeName(const QByteArray& native);
QByteArray encodeName(const QString& name);
// The program's arguments after its name, decoded as decodeName() does.
QStringList arguments(int argc, const char* const* argv);
// A name fit for a message: native separators, a byte that did not decode shown as U+FFFD.
QString displayName(const QString& name);
// The same name made absolute against the working folder, and its last part, by text alone
// (QFileInfo would lose the bytes kept of a name that is not valid UTF-8).
QString absolutePath(const QString& path);
QString fileName(const QString& path);
// True when the name is text throughout (no byte kept as it was), as the rest of Qt (dialogs,
// settings, writing files) needs it.
bool isTextName(const QString& name);

enum class Status {
    Ok,
    NotFound,   // nothing of that name (a link that leads nowhere included)
    NotRegular, // a folder, a named pipe, a device or a socket
    Unreadable, // permissions or an input/output error
};

struct Contents {
    Status status = Status::Ok;
    QByteArray bytes;    // at most the limit asked for
    bool longer = false; // the file holds more than the limit
    QString reason;      // why not, without the name ("is a named pipe, not a file")
    QString error;       // the message: "NAME: file not found", "NAME: cannot read: REASON",
                         // "NAME: REASON"; empty when status is Ok
    bool ok() const { return status == Status::Ok; }
};

// Reads at most limit bytes from the start of a regular file (a link is followed). Anything
// else is refused without being opened, so a device or a named pipe is never touched.
Contents readRegular(const QString& path, qint64 limit);

// Ok when path names a regular file; else why not (the error of readRegular, nothing read).
Contents check(const QString& path);
bool exists(const QString& path);

// Whether path may be written, or why not: an existing folder, pipe, device or socket is never
// replaced by a file, and a name that this system's Qt cannot spell is not written under
// another name.
Result<> checkOutput(const QString& path);

// True when both paths name one existing file (links followed, hard links included).
bool sameFile(const QString& a, const QString& b);

} // namespace LocalFile
