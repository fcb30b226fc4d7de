#pragma once

#include "image/message.h"
#include "transfer/transfer_messages.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class SerialLink;
struct ModelProfile;

// The radio's time limits, in milliseconds. The defaults are the radio's; tests may shorten
// them to run quickly.
struct TransferTimings {
    int answerMs = 500;       // answer to a command, from sending it
    int readByteMs = 500;     // each image byte of a read, restarted before each byte
    int halfPauseMs = 200;    // quiet line between the two halves of a write block
    int blockAcceptMs = 1000; // accept byte after each 64-byte block
    int finalAnswerMs = 500;  // the two final bytes of a write
};

struct TransferResult {
    enum class Outcome { Running, Success, Failure, Cancelled };
    Outcome outcome = Outcome::Running;
    Message message; // empty for Cancelled
    QString detail;  // why the port failed, when it did
    QByteArray data; // read only: the 384 received bytes, on success
};

// One read or write against an open link, as a state machine driven by the link's readyRead
// and a single-shot timer: nothing here blocks or spins an event loop, so the program stays
// responsive and idle while it waits. The session closes the link on every way out, and ends
// at once when the link breaks.
class TransferSession : public QObject {
    Q_OBJECT
public:
    TransferSession(SerialLink& link, const ModelProfile& profile, const TransferTimings& timings,
                    QObject* parent);
    ~TransferSession() override;

    virtual void start() = 0;
    // Ends a running session at once: timers stop, the port closes, no message.
    void cancel();

    bool isRunning() const {
        return result_.outcome == TransferResult::Outcome::Running && started_;
    }
    const TransferResult& result() const { return result_; }
    virtual TransferDirection direction() const = 0;

signals:
    // The data phase begins (show the progress window with this caption, bar at 0).
    void dataPhaseStarted(const QString& caption);
    void progress(int value); // 0..12
    // The data phase is over, finished or failed (remove the progress window).
    void dataPhaseEnded();
    void finished();

protected:
    void startTimer(int ms);
    void stopTimer() { timer_.stop(); }
    void beginDataPhase();
    void endDataPhase();
    void setProgress(int value);
    void succeed(const Message& message, const QByteArray& data = {});
    void fail(const Message& message, const QString& detail = {});

    // Takes what is waiting (onReadyRead), unless the radio sent more than a transfer can hold:
    // then the session fails with wrongAnswer().
    void takeInput();
    virtual void onReadyRead() = 0;
    virtual void onTimeout() = 0;
    // The message for a radio that answers with more than the transfer can hold, as for any
    // other answer the current step cannot take.
    virtual Message wrongAnswer() const = 0;

    SerialLink& link_;
    const ModelProfile& profile_;
    TransferTimings timings_;
    bool started_ = false;

private:
    // The link broke: the transfer ends at once with the connection-lost message.
    void onLinkFailed(const QString& reason);
    void finish(TransferResult::Outcome outcome, const Message& message, const QByteArray& data,
                const QString& detail = {});

    QTimer timer_;
    bool inDataPhase_ = false;
    int progress_ = -1;
    TransferResult result_;
};
