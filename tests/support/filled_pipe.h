#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe filled to its capacity, its writing end held open by the test: a reader that
// opens it in this process neither waits for a writer nor, reading in chunks up to that size,
// for more data, so code that reads pipes shows as a wrong result, never as a test that does
// not end.
class FilledPipe {
public:
    explicit FilledPipe(const QByteArray& nativePath) {
        if (::mkfifo(nativePath.constData(), 0600) != 0)
            return;
        fd_ = ::open(nativePath.constData(), O_RDWR | O_NONBLOCK);
        const QByteArray chunk(4096, '\x11');
        int written = 0;
        while (fd_ >= 0) {
            const ssize_t n = ::write(fd_, chunk.constData(), size_t(chunk.size()));
            if (n <= 0)
                break;
            written += int(n);
        }
        if (fd_ >= 0 && written < 4096) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    explicit FilledPipe(const QString& path) : FilledPipe(QFile::encodeName(path)) {}
    ~FilledPipe() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FilledPipe(const FilledPipe&) = delete;
    FilledPipe& operator=(const FilledPipe&) = delete;
    bool ok() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
