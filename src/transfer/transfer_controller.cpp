#include "transfer/transfer_controller.h"

#include "forms/prompter.h"
#include "models/document.h"
#include "models/app_settings.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "transfer/backups.h"
#include "transfer/port_text.h"
#include "transfer/progress_window.h"
#include "transfer/qserial_link.h"
#include "transfer/read_session.h"
#include "transfer/write_session.h"

TransferController::TransferController(Document& doc, Prompter& prompter, QWidget* window,
                                       QObject* parent)
    : QObject(parent), doc_(doc), prompter_(prompter), window_(window) {}

TransferController::~TransferController() {
    if (session_)
        session_->disconnect(this);
    session_.reset();
    removeProgressWindow();
}

void TransferController::startRead(const QString& portSetting) {
    start(TransferDirection::Read, portSetting);
}

void TransferController::startWrite(const QString& portSetting) {
    start(TransferDirection::Write, portSetting);
}

void TransferController::start(TransferDirection direction, const QString& portSetting) {
    if (running_)
        return;
    running_ = true;
    cancelRequested_ = false;
    emit started();

    const ModelProfile& profile = doc_.profile();
    link_ = std::make_unique<QSerialLink>();
    const PortCheck port = link_->open(portSetting, profile.protocol);
    if (!port.ok) {
        const PortText::PortError error = PortText::openError(profile, port);
        prompter_.ask(error.message, MessageButtons::Ok, std::nullopt, error.detail);
        end(false);
        return;
    }

    const Answer answer =
        prompter_.ask(TransferText::cablePrompt(profile, direction), MessageButtons::OkCancel);
    if (answer != Answer::Ok || cancelRequested_) {
        end(false);
        return;
    }

    if (direction == TransferDirection::Read) {
        session_ = std::make_unique<ReadSession>(*link_, profile, timings_);
    } else {
        const WritePlan plan = prepareWrite(doc_.image, profile.protocol);
        sentBytes_ = plan.data;
        session_ = std::make_unique<WriteSession>(*link_, profile, plan, timings_);
    }
    connect(session_.get(), &TransferSession::dataPhaseStarted, this,
            &TransferController::onDataPhaseStarted);
    connect(session_.get(), &TransferSession::progress, this, &TransferController::onProgress);
    connect(session_.get(), &TransferSession::dataPhaseEnded, this,
            &TransferController::removeProgressWindow);
    // Queued: the final message box must not open inside the session's own signal.
    TransferSession* session = session_.get();
    connect(
        session, &TransferSession::finished, this,
        [this, session] {
            if (session_.get() == session)
                onSessionFinished();
        },
        Qt::QueuedConnection);
    session_->start();
}

void TransferController::cancel() {
    if (!running_)
        return;
    cancelRequested_ = true;
    if (session_ && session_->isRunning())
        session_->cancel();
    // A window that is closing cannot wait for the session's queued finish, so the command
    // ends here; during the cable question it ends when the question returns.
    if (session_) {
        session_->disconnect(this);
        session_.reset();
        removeProgressWindow();
        end(false);
    }
}

void TransferController::onDataPhaseStarted(const QString& caption) {
    removeProgressWindow();
    progress_ = new ProgressWindow(window_);
    progress_->setWindowTitle(caption);
    progress_->setValue(0);
    // Queued: the question must not open inside the window's own close event.
    connect(progress_, &ProgressWindow::stopRequested, this, &TransferController::askToStop,
            Qt::QueuedConnection);
    progress_->showCentredOver(window_);
}

// The progress window cannot be closed away from a running transfer: closing it asks whether
// to stop the transfer, and No lets it run on with the window in place.
void TransferController::askToStop() {
    if (!running_ || !session_)
        return;
    const Answer answer = prompter_.ask(TransferText::stopWhileRunning(doc_.profile()),
                                        MessageButtons::YesNo, Answer::No);
    if (answer == Answer::Yes)
        cancel();
}

void TransferController::onProgress(int value) {
    if (progress_)
        progress_->setValue(value);
}

void TransferController::removeProgressWindow() {
    delete progress_.data();
}

void TransferController::onSessionFinished() {
    removeProgressWindow();
    const TransferResult result = session_->result();
    const TransferDirection direction = session_->direction();
    session_.release()->deleteLater();
    if (result.outcome == TransferResult::Outcome::Cancelled) {
        end(false);
        return;
    }
    const bool success = result.outcome == TransferResult::Outcome::Success;
    // The image changes only now, after all 384 bytes arrived and their checksum matched.
    if (success && direction == TransferDirection::Read)
        storeReceivedImage(result.data);
    // The backup is kept before anything else can happen to the data; a backup that fails is
    // told after the transfer's own message and does not make the transfer fail.
    const ModelProfile& profile = doc_.profile();
    const Result<QString> backup =
        success && AppSettings(profile).backupsEnabled()
            ? Backups::save(Backups::folder(profile), profile, direction,
                            direction == TransferDirection::Read ? result.data : sentBytes_)
            : Result<QString>(QString());
    link_.reset();
    prompter_.ask(result.message, MessageButtons::Ok, std::nullopt, result.detail);
    if (!backup)
        prompter_.ask(Backups::notSaved(backup.error()));
    end(success);
}

// DataSaved stays as it was: the data was read, not opened from or saved to a file.
void TransferController::storeReceivedImage(const QByteArray& bytes) {
    loadImage(doc_, bytes.left(ProgrammingImage::RadioBytes), BandRecovery::Read);
    AppSettings(doc_.profile()).setBand(doc_.band.bandIndex);
}

void TransferController::end(bool success) {
    if (link_) {
        link_->close();
        link_.reset();
    }
    running_ = false;
    emit finished(success);
}
