#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe that already holds more than a configuration's bytes, its writing end held open
// by the test: a reader that opens it in this process neither waits for a writer nor meets the
// end of its data, so a program that reads pipes shows as a wrong result, never as a test that
// does not end.
class FilledPipe {
public:
    explicit FilledPipe(const QByteArray& nativePath) {
        if (::mkfifo(nativePath.constData(), 0600) != 0)
            return;
        fd_ = ::open(nativePath.constData(), O_RDWR | O_NONBLOCK);
        const QByteArray bytes(400, '\x11');
        if (fd_ >= 0 && ::write(fd_, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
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
