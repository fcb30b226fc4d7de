/*
 * Converts file names between native bytes and QString without loss, and reads or vets the files
 * those names point to. On Unix, decodeName walks the bytes with validSequence and turns each byte
 * that is not part of a valid UTF-8 sequence into the lone low surrogate EscapeBase + byte.
 * encodeName reverses that, and displayName and isTextName use the same escape test. check stats a
 * path and sorts it into a Status; readRegular calls check before it opens anything, tests the
 * opened descriptor again with fstat, and reads up to limit + 1 bytes. Other systems get the same
 * interface from QFile and QFileInfo.
 */
#include "image/local_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace LocalFile {

namespace {

// A byte that is not part of valid UTF-8 becomes one code of this block (as Python's
// "surrogateescape" does): no valid text holds a lone surrogate, so the way back is unambiguous.
constexpr char16_t EscapeBase = 0xDC00;

// Only EscapeBase + 0x80 to EscapeBase + 0xFF are escapes: a byte below 0x80 is always a whole
// one-byte sequence in validSequence, so it is never escaped.
bool isEscape(char16_t c) {
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF;
}

// The length of the valid UTF-8 sequence at bytes[i], or 0 when there is none.
int validSequence(const QByteArray& bytes, int i, char32_t* code) {
    // Bytes are read as unsigned so that 0x80 to 0xFF compare as such rather than as negative char
    // values.
    const auto at = [&bytes](int k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // A byte below 0x80 is one whole character.
    if (lead < 0x80) {
        *code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are left out because they can only start overlong two-byte forms; a
        // continuation byte (0x80 to 0xBF) as a lead falls through to the final else.
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // Leads from 0xF5 on would start codes beyond U+10FFFF, so the four-byte range stops at
        // 0xF4.
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        // Anything else cannot start a sequence; the caller escapes this one byte and tries again
        // at the next.
        return 0;
    }
    // A sequence cut off by the end of the bytes is invalid, so each of its bytes is escaped on
    // its own.
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits. For E2 82 AC: 0x2, then 0x82, then 0x20AC, which
        // is at least 0x800, so the result is U+20AC with length 3.
        value = (value << 6) | (at(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and codes beyond Unicode are not valid UTF-8.
    if (value < least || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    *code = value;
    return length;
}

// What a name that is no regular file names.
QString kindText(bool folder, bool pipe, bool device, bool socket) {
    // The first kind that matches wins; with none, the text falls back to the general wording.
    if (folder)
        return QStringLiteral("is a folder, not a file");
    if (pipe)
        return QStringLiteral("is a named pipe, not a file");
    if (device)
        return QStringLiteral("is a device, not a file");
    if (socket)
        return QStringLiteral("is a socket, not a file");
    return QStringLiteral("is not a regular file");
}

// strerror gives text in the local 8-bit encoding, so it is decoded that way.
QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Bytes stay empty and longer stays false in every failure.
Contents failure(Status status, const QString& reason, const QString& error) {
    Contents result;
    result.status = status;
    result.reason = reason;
    result.error = error;
    return result;
}

// The kind text is both the reason and, after the shown name, the whole message.
Contents notRegular(const QString& path, const QString& kind) {
    return failure(Status::NotRegular, kind, displayName(path) + QStringLiteral(": ") + kind);
}

// The reason is the system's wording for ENOENT; the message uses fixed wording.
Contents notFound(const QString& path) {
    return failure(Status::NotFound, errnoText(ENOENT),
                   QStringLiteral("%1: file not found").arg(displayName(path)));
}

Contents unreadable(const QString& path, const QString& why) {
    return failure(Status::Unreadable, why,
                   QStringLiteral("%1: cannot read: %2").arg(displayName(path), why));
}

#ifdef Q_OS_UNIX
// Character and block devices are both reported as a device.
QString kindText(mode_t mode) {
    return kindText(S_ISDIR(mode), S_ISFIFO(mode), S_ISCHR(mode) || S_ISBLK(mode), S_ISSOCK(mode));
}
#endif

} // namespace

// For bytes 61 E9, 'a' decodes normally, while E9 would need three bytes and only one is left, so
// it becomes U+DCE9.
QString decodeName(const QByteArray& native) {
#ifdef Q_OS_UNIX
    QString name;
    // Each byte gives at most one UTF-16 unit (a four-byte sequence gives two), so this is enough
    // room.
    name.reserve(native.size());
    for (int i = 0; i < native.size();) {
        char32_t code = 0;
        const int length = validSequence(native, i, &code);
        if (length == 0) {
            // The escaped byte is one UTF-16 unit, a lone low surrogate that valid text cannot
            // contain.
            name.append(QChar(char16_t(EscapeBase + static_cast<unsigned char>(native[i]))));
            ++i;
            continue;
        }
        // A code above U+FFFF becomes a surrogate pair here, which is why encodeName and
        // displayName look for a preceding high surrogate.
        name.append(QString::fromUcs4(&code, 1));
        i += length;
    }
    return name;
#else
    return QFile::decodeName(native);
#endif
}

// Runs of ordinary text are encoded as UTF-8 and each escape is written as its raw byte: "a"
// followed by U+DCE9 gives 61 E9.
QByteArray encodeName(const QString& name) {
#ifdef Q_OS_UNIX
    QByteArray native;
    native.reserve(name.size());
    int start = 0; // the run of ordinary text not yet encoded
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // A high surrogate before it makes it half of a real character, not an escaped byte.
        if (!isEscape(c) || (i > 0 && name[i - 1].isHighSurrogate()))
            continue;
        // The pending run is flushed before the raw byte, so the bytes keep the order of the
        // characters.
        native += name.mid(start, i - start).toUtf8();
        native += char(c - EscapeBase);
        start = i + 1;
    }
    // The text after the last escape, or the whole name when there was none.
    native += name.mid(start).toUtf8();
    return native;
#else
    return QFile::encodeName(name);
#endif
}

// argv[0], the program's own name, is skipped; each argument ends at its first zero byte.
QStringList arguments(int argc, const char* const* argv) {
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list << decodeName(QByteArray(argv[i]));
    return list;
}

// Only lone escapes are replaced. A low surrogate after a high surrogate belongs to a real
// character and is kept.
QString displayName(const QString& name) {
    QString shown = QDir::toNativeSeparators(name);
    for (int i = 0; i < shown.size(); ++i) {
        if (isEscape(shown[i].unicode()) && !(i > 0 && shown[i - 1].isHighSurrogate()))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

// On Unix the working folder is taken from getcwd as bytes and decoded by decodeName, so a folder
// name that is not valid UTF-8 keeps its bytes.
QString absolutePath(const QString& path) {
#ifdef Q_OS_UNIX
    // A path that is already absolute is only cleaned of "." and ".." parts and repeated
    // separators.
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    // The buffer starts at 4096 bytes and doubles on ERANGE; the last size tried is 2 MiB (4096
    // doubled nine times). After that, or on any other error, the result falls back to QFileInfo.
    QByteArray folder(4096, '\0');
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        if (errno != ERANGE || folder.size() > (1 << 20))
            return QFileInfo(path).absoluteFilePath();
        folder.resize(folder.size() * 2);
    }
    // The buffer ends at the zero byte getcwd writes, so the unused rest of the buffer is not part
    // of the name.
    return QDir::cleanPath(decodeName(QByteArray(folder.constData())) + QLatin1Char('/') + path);
#else
    return QFileInfo(path).absoluteFilePath();
#endif
}

// With no separator lastIndexOf gives -1, so the whole name is returned: "dir/x" gives "x" and "x"
// gives "x".
QString fileName(const QString& path) {
    const QString name = QDir::fromNativeSeparators(path);
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

// encodeName and toUtf8 differ only where a lone escape stands, because encodeName writes the raw
// byte there.
bool isTextName(const QString& name) {
#ifdef Q_OS_UNIX
    return encodeName(name) == name.toUtf8();
#else
    Q_UNUSED(name);
    return true;
#endif
}

#ifdef Q_OS_UNIX

// An empty path counts as ENOENT without a stat call. ENOTDIR (a part of the path is not a folder)
// also counts as not found. stat follows links, so a link that leads nowhere is not found, while a
// regular file gives a default Contents, which is Ok.
Contents check(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(encodeName(path).constData(), &info) != 0) {
        const int error = path.isEmpty() ? ENOENT : errno;
        return error == ENOENT || error == ENOTDIR ? notFound(path)
                                                   : unreadable(path, errnoText(error));
    }
    if (!S_ISREG(info.st_mode))
        return notRegular(path, kindText(info.st_mode));
    return {};
}

// O_NOCTTY keeps a terminal from becoming the controlling terminal, O_NONBLOCK keeps a pipe opened
// in the meantime from waiting, and O_CLOEXEC keeps the descriptor out of child processes.
Contents readRegular(const QString& path, qint64 limit) {
    // Tested before the open: opening some devices does something (a serial port raises its
    // lines), and a named pipe without a writer would wait for one.
    Contents result = check(path);
    if (!result.ok())
        return result;
    const int fd =
        ::open(encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return error == ENOENT ? notFound(path) : unreadable(path, errnoText(error));
    }
    // The name may have been replaced between the test and the open: the open file decides.
    struct stat info {};
    // When fstat fails, info stays zeroed, so the kind text is the general "is not a regular
    // file".
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString kind = kindText(info.st_mode);
        ::close(fd);
        return notRegular(path, kind);
    }
    // One byte beyond the limit tells whether the file holds more.
    QByteArray bytes(int(std::min<qint64>(limit + 1, 1 << 30)), Qt::Uninitialized);
    qint64 got = 0;
    // read may return fewer bytes than asked, so the loop goes on until the buffer is full or the
    // file ends (n == 0). EINTR just retries.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return unreadable(path, errnoText(error));
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    result.longer = got > limit;
    bytes.truncate(int(std::min(got, limit)));
    result.bytes = bytes;
    return result;
}

// A name that is not text is refused first. A name that cannot be stat'ed, such as a new one,
// passes, and so does an existing regular file.
Result<> checkOutput(const QString& path) {
    // Qt writes the name as UTF-8: a name that does not survive that would be written under
    // another one.
    if (!isTextName(path))
        return Failure{QStringLiteral("%1: a name that is not valid UTF-8 cannot be written; "
                                      "choose another name")
                           .arg(displayName(path))};
    struct stat info {};
    if (::stat(encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return done(); // a new file, or one that the write itself will report on
    return Failure{notRegular(path, kindText(info.st_mode)).error};
}

// Device and inode numbers are compared after links are followed, so a link and its target match,
// and so do two hard links. An empty name gives false without a stat call.
bool sameFile(const QString& a, const QString& b) {
    struct stat infoA {};
    struct stat infoB {};
    return !a.isEmpty() && !b.isEmpty() && ::stat(encodeName(a).constData(), &infoA) == 0 &&
           ::stat(encodeName(b).constData(), &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

#else

// Only folders are told apart here; any other non-file gets the general wording.
Contents check(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return notFound(path);
    if (!info.isFile())
        return notRegular(path, kindText(info.isDir(), false, false, false));
    return {};
}

// Qt opens the file here; the limit + 1 read and the cut work as in the Unix branch.
Contents readRegular(const QString& path, qint64 limit) {
    Contents result = check(path);
    if (!result.ok())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(path, file.errorString());
    QByteArray bytes = file.read(limit + 1);
    result.longer = bytes.size() > limit;
    bytes.truncate(int(std::min<qint64>(bytes.size(), limit)));
    result.bytes = bytes;
    return result;
}

Result<> checkOutput(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return done();
    return Failure{notRegular(path, kindText(info.isDir(), false, false, false)).error};
}

// Canonical paths follow links, so a link and its target compare equal.
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

#endif

// Folders, pipes and unreadable files all count as existing; only NotFound does not.
bool exists(const QString& path) {
    return check(path).status != Status::NotFound;
}

} // namespace LocalFile
