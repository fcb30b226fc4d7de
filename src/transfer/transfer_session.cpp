/*
 * Runs the shared part of every transfer and ends it. It wires a single-shot timer and the link's
 * readyRead and failed signals to the derived session's handlers. Each handler is guarded by
 * isRunning, so events before start or after the end are dropped. While running, derived sessions
 * arm timers, report progress and open or close the data phase. They end through succeed, fail or
 * cancel, all of which go through finish: it stops the timer, closes the link, records the result
 * and emits finished once.
 */
#include "transfer/transfer_session.h"

#include "transfer/serial_link.h"

TransferSession::TransferSession(SerialLink& link, const ModelProfile& profile,
                                 const TransferTimings& timings, QObject* parent)
    : QObject(parent), link_(link), profile_(profile), timings_(timings) {
    // Single-shot, so each step arms its own deadline with startTimer and a late tick cannot fire
    // twice.
    timer_.setSingleShot(true);
    // The radio's limits are short; a coarse timer could be off by several percent.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (isRunning())
            onTimeout();
    });
    connect(&link_, &SerialLink::readyRead, this, [this] {
        if (isRunning())
            takeInput();
    });
    connect(&link_, &SerialLink::failed, this, [this](const QString& reason) {
        if (isRunning())
            onLinkFailed(reason);
    });
}

// A finished session has already closed the link in finish, so only a running one is shut down
// here.
TransferSession::~TransferSession() {
    if (isRunning()) {
        timer_.stop();
        link_.close();
    }
}

void TransferSession::cancel() {
    if (isRunning())
        finish(TransferResult::Outcome::Cancelled, {}, {});
}

void TransferSession::takeInput() {
    // The size check comes before the derived handler sees the input. At or above InputLimit
    // waiting bytes, the session fails with the derived wrongAnswer message and a detail naming
    // the limit.
    if (link_.bytesWaiting() >= SerialLink::InputLimit) {
        fail(wrongAnswer(),
             QStringLiteral("the radio sent %1 bytes or more that the transfer cannot take")
                 .arg(SerialLink::InputLimit));
        return;
    }
    onReadyRead();
}

void TransferSession::startTimer(int ms) {
    timer_.start(ms);
}

void TransferSession::beginDataPhase() {
    inDataPhase_ = true;
    emit dataPhaseStarted(TransferText::progressCaption(profile_, direction()));
    setProgress(0);
}

// Derived sessions may end the phase themselves before finish calls this again. The guard keeps
// dataPhaseEnded to at most one emission per beginDataPhase.
void TransferSession::endDataPhase() {
    if (!inDataPhase_)
        return;
    inDataPhase_ = false;
    emit dataPhaseEnded();
}

void TransferSession::setProgress(int value) {
    // progress_ starts at -1, so the setProgress(0) in beginDataPhase always emits; repeated
    // values are not re-emitted.
    if (value == progress_)
        return;
    progress_ = value;
    emit progress(value);
}

void TransferSession::succeed(const Message& message, const QByteArray& data) {
    finish(TransferResult::Outcome::Success, message, data);
}

void TransferSession::fail(const Message& message, const QString& detail) {
    finish(TransferResult::Outcome::Failure, message, {}, detail);
}

void TransferSession::onLinkFailed(const QString& reason) {
    fail(TransferText::connectionLost(profile_, direction()), reason);
}

// A session ends once: a failure reported while another one is being handled is dropped.
void TransferSession::finish(TransferResult::Outcome outcome, const Message& message,
                             const QByteArray& data, const QString& detail) {
    if (result_.outcome != TransferResult::Outcome::Running)
        return;
    timer_.stop();
    link_.close();
    // The result is stored before dataPhaseEnded and finished are emitted, so their listeners
    // already see the outcome, message and data.
    result_.outcome = outcome;
    result_.message = message;
    result_.data = data;
    result_.detail = detail;
    endDataPhase();
    emit finished();
}
