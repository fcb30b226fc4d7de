/*
 * Builds and checks the one-line hand-over message: message adds a line feed to the encoded path,
 * and parseMessage reverses that, accepting only a size-limited, absolute path without control
 * characters.
 */
#include "shell/handover_message.h"

#include "image/local_file.h"

#include <QDir>

namespace FileHandover {

QByteArray message(const QString& absolutePath) {
    return LocalFile::encodeName(absolutePath) + '\n';
}

std::optional<QString> parseMessage(const QByteArray& message) {
    if (message.size() > MaxMessageBytes || !message.endsWith('\n'))
        return std::nullopt;
    const QString path = LocalFile::decodeName(message.chopped(1));
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    for (const QChar c : path) {
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return path;
}

} // namespace FileHandover
