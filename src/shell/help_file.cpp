#include "shell/help_file.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F, where it has curly quotes, dashes and
// a few letters instead of control characters. Its five unassigned codes keep their Latin-1
// meaning, so no byte is ever lost. (Qt knows this code page only when built with ICU.)
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

QString fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += (b >= 0x80 && b <= 0x9F) ? QChar(Windows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// Help files are plain text from an editor: UTF-8 when it decodes cleanly, otherwise the
// single-byte Windows text they were traditionally written in.
QString decodeLine(QByteArray bytes) {
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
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
