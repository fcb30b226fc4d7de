#include "exchange/table_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TableFile {

namespace {

QString notRegular() {
    return QStringLiteral("not a regular file");
}

QString tooLarge() {
    return QStringLiteral("larger than 1 MiB, which no channel table is");
}

} // namespace

#ifdef Q_OS_UNIX

ReadResult read(const QString& path) {
    ReadResult result;
    const QByteArray name = QFile::encodeName(path);
    // The kind is checked before the open, which a device could answer with a side effect, and
    // again on the open file, which may not be the one checked.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        result.error = qt_error_string(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = notRegular();
        return result;
    }
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.error = qt_error_string(errno);
        return result;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = notRegular();
    } else if (info.st_size > MaxBytes) {
        result.error = tooLarge();
    } else {
        // The file may grow while it is read: one byte more than allowed tells.
        QByteArray bytes(int(MaxBytes + 1), Qt::Uninitialized);
        qint64 got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.error = qt_error_string(errno);
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (result.error.isEmpty() && got > MaxBytes)
            result.error = tooLarge();
        if (result.error.isEmpty()) {
            bytes.truncate(int(got));
            result.bytes = bytes;
        }
    }
    ::close(fd);
    return result;
}

#else

ReadResult read(const QString& path) {
    ReadResult result;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        result.error = notRegular();
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (file.size() > MaxBytes) {
        result.error = tooLarge();
        return result;
    }
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        result.error = tooLarge();
    else
        result.bytes = bytes;
    return result;
}

#endif

} // namespace TableFile
