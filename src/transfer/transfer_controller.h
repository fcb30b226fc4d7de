#pragma once

#include "transfer/transfer_job.h"

#include <QObject>
#include <QPointer>
#include <functional>

class Document;
class ProgressWindow;
class Prompter;
class QWidget;

// Read and Write of the main window: the transfer job on the program's document, with the
// progress window shown modeless over `window` for the data phase. A good read puts the image
// into the document and recovers the band. A close of the progress window asks whether to stop
// the transfer. Backups follow the program's setting. The shell's transfer commands own one
// controller per main window (shell/transfer_commands.h); the controller never blocks, so the
// program stays live while the data moves.
class TransferController : public QObject {
    Q_OBJECT
public:
    TransferController(Document& doc, Prompter& prompter, QWidget* window,
                       QObject* parent = nullptr);
    ~TransferController() override;

    // Both do nothing while a transfer runs. portSetting: "1".."8" or a device name.
    void startRead(const QString& portSetting);
    // beforeCable: the caller's question before the port is opened (a check of the data);
    // false sends nothing and says nothing more.
    void startWrite(const QString& portSetting, std::function<bool()> beforeCable = {});
    // A read for another use than replacing the data (Compare with Radio): the same questions,
    // messages, progress window and backup as startRead, but the document is not touched; once
    // the read has told its success, `read` gets the radio's 384 bytes. The cable question
    // keeps OK as its default: nothing is replaced.
    void startReadFor(const QString& portSetting, std::function<void(const QByteArray&)> read);

    bool isRunning() const { return job_.isRunning(); }
    // Ends a running transfer at once: port closed, progress window removed, no message, the
    // document as it was (a read changes nothing until it has completed).
    void cancel() { job_.cancel(); }

    // The radio's time limits; only tests shorten them.
    void setTimings(const TransferTimings& timings) { job_.setTimings(timings); }

signals:
    void started();
    // success: the radio accepted the data, or the image now holds the radio's data.
    void finished(bool success);

private:
    TransferJob::Steps steps(TransferDirection direction) const;
    void onDataPhaseStarted(const QString& caption);
    void askToStop();
    void onProgress(int value);
    void removeProgressWindow();

    Document& doc_;
    Prompter& prompter_;
    QPointer<QWidget> window_;
    TransferJob job_;
    std::function<void(const QByteArray&)> readFor_; // the running startReadFor's use
    QPointer<ProgressWindow> progress_;
};
