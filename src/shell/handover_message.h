#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What crosses the hand-over socket from a second start to the copy that runs (core, so it can
// be checked without a socket): one absolute file path and a line feed.
namespace FileHandover {

constexpr int MaxMessageBytes = 8192;

// One absolute path as the file system spells it (UTF-8, or the bytes of a name that is not)
// and a line feed.
QByteArray message(const QString& absolutePath);
// The path of a message; nothing when it is anything else than one absolute path without
// control characters, ended by a line feed.
std::optional<QString> parseMessage(const QByteArray& message);

} // namespace FileHandover
