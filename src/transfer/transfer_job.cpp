/*
 * Runs one transfer from start to end. open() asks the caller's beforeCable check, opens the link
 * through the injected opener and asks the cable question. read or write then builds a ReadSession
 * or WriteSession on that link and runs it. The session's queued finished leads to
 * onSessionFinished, which reports the outcome, keeps a backup and delivers a read's data. Every
 * path, including cancel, ends in end(), which closes the link, clears the per-job state and emits
 * finished. cancelRequested_ lets a cancel made while a question is open take effect once that
 * question returns.
 */
#include "transfer/transfer_job.h"

#include "models/model_profile.h"
#include "transfer/backups.h"
#include "transfer/port_text.h"
#include "transfer/read_session.h"
#include "transfer/serial_link.h"
#include "transfer/write_session.h"

TransferJob::TransferJob(const ModelProfile& profile, Prompter& prompter, LinkOpener openLink,
                         QObject* parent)
    : QObject(parent), profile_(profile), prompter_(prompter), openLink_(std::move(openLink)) {}

TransferJob::~TransferJob() {
    // Disconnected first, so nothing the session emits while being destroyed reaches this
    // half-destroyed job.
    if (session_)
        session_->disconnect(this);
    session_.reset();
}

void TransferJob::read(const QString& portSetting, const Steps& steps, Receiver received) {
    if (running_ || !open(portSetting, TransferDirection::Read, steps))
        return;
    received_ = std::move(received);
    run(std::make_unique<ReadSession>(*link_, profile_, timings_));
}

void TransferJob::write(const QString& portSetting, const Steps& steps, ProgrammingImage& image) {
    if (running_ || !open(portSetting, TransferDirection::Write, steps))
        return;
    const WritePlan plan = prepareWrite(image, profile_.protocol);
    sentBytes_ = plan.data;
    run(std::make_unique<WriteSession>(*link_, profile_, plan, timings_));
}

bool TransferJob::open(const QString& portSetting, TransferDirection direction,
                       const Steps& steps) {
    // Set before any question, so read or write called again before this job ends returns at once.
    running_ = true;
    cancelRequested_ = false;
    steps_ = steps;
    const Failure cancelled{QString(), FailureKind::Cancelled};
    // While a question is open there is no session, so cancel() only sets the flag; it is checked
    // here once the caller's question returns.
    if (steps_.beforeCable && (!steps_.beforeCable() || cancelRequested_)) {
        end(cancelled);
        return false;
    }
    Result<std::unique_ptr<SerialLink>> link = openLink_(portSetting, profile_.protocol);
    if (!link) {
        // Only the opener's text is known, so openError builds the message from it, and that
        // message's text becomes the failure.
        PortCheck check;
        check.detail = link.error();
        const PortText::PortError error = PortText::openError(profile_, check);
        prompter_.report(error.message, Report::LocalProblem, error.detail);
        end(Failure{error.message.text});
        return false;
    }
    link_ = std::move(link.value());
    if (steps_.askCable &&
        prompter_.ask(TransferText::cablePrompt(profile_, direction), MessageButtons::OkCancel,
                      steps_.cableDefault) != Answer::Ok) {
        end(cancelled);
        return false;
    }
    // Catches a cancel made while the cable question was open.
    if (cancelRequested_) {
        end(cancelled);
        return false;
    }
    return true;
}

void TransferJob::run(std::unique_ptr<TransferSession> session) {
    session_ = std::move(session);
    connect(session_.get(), &TransferSession::dataPhaseStarted, this,
            &TransferJob::dataPhaseStarted);
    connect(session_.get(), &TransferSession::progress, this, &TransferJob::progress);
    connect(session_.get(), &TransferSession::dataPhaseEnded, this, &TransferJob::dataPhaseEnded);
    // Queued: the final message must not open inside the session's own signal.
    TransferSession* running = session_.get();
    connect(
        running, &TransferSession::finished, this,
        [this, running] {
            // A finish queued by a session that cancel has already dropped, or that a newer
            // session has replaced, is ignored.
            if (session_.get() == running)
                onSessionFinished();
        },
        Qt::QueuedConnection);
    // Started only after every connection, so signals the session emits inside start are not lost.
    session_->start();
}

void TransferJob::cancel() {
    if (!running_)
        return;
    cancelRequested_ = true;
    // A window that is closing cannot wait for the session's queued finish, so the job ends
    // here; during a question it ends when the question returns.
    if (session_) {
        session_->cancel();
        // Disconnected before the reset, so the session's own finish never reaches
        // onSessionFinished; the job ends here instead.
        session_->disconnect(this);
        session_.reset();
        end(Failure{QString(), FailureKind::Cancelled});
    }
}

void TransferJob::onSessionFinished() {
    const TransferResult outcome = session_->result();
    const TransferDirection direction = session_->direction();
    // session_ is emptied at once, but the object is deleted only from the event loop.
    session_.release()->deleteLater();
    link_.reset();
    if (outcome.outcome == TransferResult::Outcome::Cancelled) {
        end(Failure{QString(), FailureKind::Cancelled});
        return;
    }
    if (outcome.outcome != TransferResult::Outcome::Success) {
        prompter_.report(outcome.message, Report::Failure, outcome.detail);
        end(Failure{outcome.message.text});
        return;
    }
    // The backup is kept before anything else can happen to the data; one that fails is told
    // after the transfer's own message and does not make the transfer fail.
    const QByteArray data = direction == TransferDirection::Read ? outcome.data : sentBytes_;
    const Result<QString> backup =
        !steps_.keepBackup || steps_.keepBackup()
            ? Backups::save(Backups::folder(profile_), profile_, direction, data)
            : Result<QString>(QString());
    // The data goes where it belongs only now, after all 384 bytes arrived and their checksum
    // matched.
    const Result<> delivered = received_ ? received_(data) : done();
    // A failed delivery replaces the success message; a failed backup is told after either.
    if (delivered)
        prompter_.report(outcome.message, Report::Success);
    if (!backup)
        prompter_.report(Backups::notSaved(backup.error()), Report::LocalProblem);
    if (!delivered) {
        prompter_.report(Message{delivered.error(), {}, MessageIcon::None}, Report::LocalProblem);
        end(delivered.failure());
        return;
    }
    end(data);
}

void TransferJob::end(Result<QByteArray> result) {
    if (link_) {
        link_->close();
        link_.reset();
    }
    received_ = nullptr;
    sentBytes_.clear();
    // Stored before running_ drops and finished is emitted, so a handler can read result() and
    // start the next job.
    result_ = std::move(result);
    running_ = false;
    emit finished(result_.ok());
}
