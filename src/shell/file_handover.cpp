#include "shell/file_handover.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
const QByteArray TakenAnswer = "OK\n";
const QByteArray RefusedAnswer = "NO\n";
constexpr int SilentClientMs = 5000;

// Both ends run as the same user; the folder and the socket's permissions already see to it,
// this says so once more where the kernel can tell.
bool sameUser(const QLocalSocket& socket) {
#ifdef Q_OS_LINUX
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}
} // namespace

namespace FileHandover {

QString socketPath(const QString& name) {
#ifdef Q_OS_WIN
    // A pipe name; the server admits only its own user.
    return name + QLatin1Char('-') + qEnvironmentVariable("USERNAME") + QStringLiteral(".files");
#else
    // The runtime folder is the user's own (mode 0700). Should there be none, the shared temporary
    // folder gets a name per user.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString file = name + QStringLiteral(".files");
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
#ifdef Q_OS_LINUX
        file = name + QLatin1Char('-') + QString::number(geteuid()) + QStringLiteral(".files");
#endif
    }
    return QDir(folder).filePath(file);
#endif
}

SendResult send(const QString& socketPath, const QString& absolutePath, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(int(deadline.remainingTime())) || !sameUser(socket))
        return SendResult::NoAnswer;
    socket.write(message(absolutePath));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return SendResult::NoAnswer;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return SendResult::NoAnswer;
    }
    return socket.readLine(16) == TakenAnswer ? SendResult::Taken : SendResult::Refused;
}

} // namespace FileHandover

FileHandoverServer::FileHandoverServer(const QString& socketPath, QObject* parent)
    : QObject(parent), socketPath_(socketPath) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &FileHandoverServer::acceptConnections);
}

bool FileHandoverServer::listen() {
    QLocalServer::removeServer(socketPath_);
    return server_.listen(socketPath_);
}

void FileHandoverServer::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!sameUser(*socket)) {
            socket->abort();
            continue;
        }
        socket->setReadBufferSize(FileHandover::MaxMessageBytes + 2);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        // A client that never finishes its line does not keep a connection open.
        QTimer::singleShot(SilentClientMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            readMessage(socket);
    }
}

void FileHandoverServer::readMessage(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > FileHandover::MaxMessageBytes) {
            socket->write(RefusedAnswer);
            socket->disconnectFromServer();
        }
        return;
    }
    const QByteArray line = socket->readLine(FileHandover::MaxMessageBytes + 1);
    // One line and nothing after it.
    const std::optional<QString> path =
        socket->bytesAvailable() == 0 ? FileHandover::parseMessage(line) : std::nullopt;
    socket->write(path ? TakenAnswer : RefusedAnswer);
    socket->disconnectFromServer();
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    if (path) {
        QMetaObject::invokeMethod(
            this, [this, file = *path] { emit fileReceived(file); }, Qt::QueuedConnection);
    }
}
