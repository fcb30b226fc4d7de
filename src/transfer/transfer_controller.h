#pragma once

#include "transfer/transfer_session.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <memory>

class Document;
class ProgressWindow;
class Prompter;
class QSerialLink;
class QWidget;

// Runs Read and Write end to end for the main window: opens the port (the "Error Opening Com
// Port" message says which device failed and why), asks the cable question, runs the session,
// shows the progress window modeless over `window` for the data phase, shows the final message
// and, after a good read, puts the image into the document, recovers the band and stores it.
// A close of the progress window asks whether to stop the transfer. After a good transfer the
// data read or sent is kept in the backups folder (unless the setting is off); a backup that
// cannot be written is told after the transfer's own message. The shell's transfer
// commands own one controller per main window (shell/transfer_commands.h); the controller
// never blocks, so the program stays live while the data moves.
class TransferController : public QObject {
    Q_OBJECT
public:
    TransferController(Document& doc, Prompter& prompter, QWidget* window,
                       QObject* parent = nullptr);
    ~TransferController() override;

    // Both do nothing while a transfer runs. portSetting: "1".."8" or a device name.
    void startRead(const QString& portSetting);
    void startWrite(const QString& portSetting);

    bool isRunning() const { return running_; }
    // Ends a running transfer at once: port closed, progress window removed, no message, the
    // document as it was (a read changes nothing until it has completed).
    void cancel();

    // The radio's time limits; only tests shorten them.
    void setTimings(const TransferTimings& timings) { timings_ = timings; }

signals:
    void started();
    // success: the radio accepted the data, or the image now holds the radio's data.
    void finished(bool success);

private:
    void start(TransferDirection direction, const QString& portSetting);
    void onDataPhaseStarted(const QString& caption);
    void askToStop();
    void onProgress(int value);
    void removeProgressWindow();
    void onSessionFinished();
    void storeReceivedImage(const QByteArray& bytes);
    void end(bool success);

    Document& doc_;
    Prompter& prompter_;
    QPointer<QWidget> window_;
    TransferTimings timings_;
    bool running_ = false;
    bool cancelRequested_ = false;
    QByteArray sentBytes_; // what a write sends, for its backup
    std::unique_ptr<QSerialLink> link_;
    std::unique_ptr<TransferSession> session_;
    QPointer<ProgressWindow> progress_;
};
