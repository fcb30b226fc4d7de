#pragma once

#include "forms/prompter.h"
#include "image/result.h"
#include "transfer/transfer_session.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class ProgrammingImage;
struct ProtocolProfile;

// Opens the programming port for a transfer: the open link, or why not (the device and the
// reason, for the "Error Opening Com Port" message).
using LinkOpener = std::function<Result<std::unique_ptr<SerialLink>>(
    const QString& portSetting, const ProtocolProfile& protocol)>;

// One read or write from the port to its last message, as both programs and lmdtool run it:
// the caller's own question (if any), the port, the cable question, the session, the backup of
// the data that moved, what a good read's data is for, and every message through the
// Prompter. Nothing here blocks: the session runs on the event loop, and finished() tells the
// end.
class TransferJob : public QObject {
    Q_OBJECT
public:
    // What a good read's 384 bytes are for (put into the document, compared with it); its
    // failure is told in place of the success message.
    using Receiver = std::function<Result<>(const QByteArray& image)>;

    // What the caller adds to the sequence.
    struct Steps {
        // Asked before the port is opened (a check of the data before a write); false ends the
        // job as cancelled with nothing sent and nothing more said.
        std::function<bool()> beforeCable;
        bool askCable = true; // lmdtool --yes leaves the cable question out
        // The cable question's default: Cancel where a read would replace data that no file
        // holds; none: the toolkit's (OK).
        std::optional<Answer> cableDefault;
        // Asked once the data has moved; none keeps a backup.
        std::function<bool()> keepBackup;
    };

    TransferJob(const ModelProfile& profile, Prompter& prompter, LinkOpener openLink,
                QObject* parent = nullptr);
    ~TransferJob() override;

    // The radio's time limits; only tests shorten them.
    void setTimings(const TransferTimings& timings) { timings_ = timings; }

    // Both do nothing while the job runs. portSetting: "1".."8" or a device name. A write stores
    // the checksum in image byte 383 once the cable question is answered (the only change it
    // makes), and sends the image as it is then.
    void read(const QString& portSetting, const Steps& steps, Receiver received);
    void write(const QString& portSetting, const Steps& steps, ProgrammingImage& image);

    bool isRunning() const { return running_; }
    // Ends a running job at once: port closed, no message, finished(false). During a question
    // the job ends when the question returns.
    void cancel();

    // Once finished: the bytes read or sent, or why not (FailureKind::Cancelled when the user
    // said no or stopped the job; every other failure has been told through the Prompter).
    const Result<QByteArray>& result() const { return result_; }

signals:
    // The data phase begins (a progress window with this caption, bar at 0) and ends.
    void dataPhaseStarted(const QString& caption);
    void progress(int value); // 0..12
    void dataPhaseEnded();
    void finished(bool success);

private:
    // The steps up to the cable question; false when the job has already ended.
    bool open(const QString& portSetting, TransferDirection direction, const Steps& steps);
    void run(std::unique_ptr<TransferSession> session);
    void onSessionFinished();
    void end(Result<QByteArray> result);

    const ModelProfile& profile_;
    Prompter& prompter_;
    LinkOpener openLink_;
    TransferTimings timings_;
    bool running_ = false;
    bool cancelRequested_ = false;
    Steps steps_;
    Receiver received_;
    QByteArray sentBytes_; // what a write sends, for its backup
    std::unique_ptr<SerialLink> link_;
    std::unique_ptr<TransferSession> session_;
    Result<QByteArray> result_ = Failure{};
};
