#include "shell/help_file.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>

namespace {
// Help files are plain text from an editor: UTF-8 when it decodes cleanly, otherwise the
// single-byte Windows text they were traditionally written in, so no byte is ever lost.
QString decodeLine(QByteArray bytes) {
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}
} // namespace

bool HelpFile::open(const QString& path) {
    file_.close();
    file_.setFileName(path);
    if (!QFileInfo::exists(path)) {
        error_ = QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!QFileInfo(path).isFile() || !file_.open(QIODevice::ReadOnly)) {
        error_ =
            QStringLiteral("%1 cannot be read: %2")
                .arg(QDir::toNativeSeparators(path),
                     QFileInfo(path).isFile() ? file_.errorString() : QStringLiteral("not a file"));
        return false;
    }
    error_.clear();
    return true;
}

bool HelpFile::openIn(const QStringList& folders, const QString& name) {
    QStringList searched;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return open(path);
        searched << QDir::toNativeSeparators(QDir::cleanPath(folder));
    }
    file_.close();
    error_ = QStringLiteral("%1 is in none of these folders: %2")
                 .arg(name, searched.join(QStringLiteral(", ")));
    return false;
}

QStringList HelpFile::topicLines(const QString& key) {
    if (!file_.isOpen())
        return {};
    return topicLines(file_, key);
}

QStringList HelpFile::topicLines(QIODevice& device, const QString& key) {
    QStringList lines;
    if (!device.seek(0))
        return lines;
    bool inTopic = false;
    while (!device.atEnd()) {
        const QString line = decodeLine(device.readLine());
        if (!inTopic) {
            inTopic = line.startsWith(key, Qt::CaseSensitive);
            continue;
        }
        if (line.startsWith(QLatin1Char('~')))
            break;
        lines << line;
    }
    return lines;
}
