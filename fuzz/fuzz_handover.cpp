// The hand-over message of a second start, as the running copy parses what its socket
// received: a path comes out only of one absolute path without control characters, and the
// message of that path gives it back.

#include "fuzz_support.h"

#include "shell/handover_message.h"

#include <QDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> path = FileHandover::parseMessage(bytes);
    if (!path)
        return 0;
    Fuzz::check(QDir::isAbsolutePath(*path), "an absolute path");
    for (const QChar c : *path)
        Fuzz::check(c.category() != QChar::Other_Control && c != QLatin1Char('\n'),
                    "no control character");
    Fuzz::check(FileHandover::parseMessage(FileHandover::message(*path)) == path,
                "the message of a path gives the path back");
    return 0;
}
