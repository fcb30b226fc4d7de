#pragma once

#include "shell/handover_message.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

// A second start of a program with a file hands the file to the copy that runs (the one that
// holds the single-instance lock) over a local socket. The socket is the user's own: it lives
// in the user's private runtime folder, only the owner may connect, and on Linux each side
// checks that the other runs as the same user. The only thing that crosses it is one absolute
// file path; the copy that runs opens it with the checks and questions of File > Open, which
// never wait on a pipe or a device.
namespace FileHandover {

// Per user and per program: name is the program's settings application name ("LMD470").
QString socketPath(const QString& name);

enum class SendResult { Taken, Refused, NoAnswer };
// Hands absolutePath to the copy that listens at socketPath. NoAnswer: nobody listens (yet),
// or the listener did not answer within timeoutMs.
SendResult send(const QString& socketPath, const QString& absolutePath, int timeoutMs);

} // namespace FileHandover

// The running copy's side.
class FileHandoverServer : public QObject {
    Q_OBJECT
public:
    explicit FileHandoverServer(const QString& socketPath, QObject* parent = nullptr);

    // The caller holds the single-instance lock, so a socket left by a copy that crashed is
    // removed first. False (with errorString()) when it cannot listen; the program runs on.
    bool listen();
    QString errorString() const { return server_.errorString(); }

signals:
    // Emitted from the event loop after the sender got its answer, never inside the read.
    void fileReceived(const QString& path);

private:
    void acceptConnections();
    void readMessage(class QLocalSocket* socket);

    QString socketPath_;
    QLocalServer server_;
};
