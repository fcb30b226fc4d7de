#include "transfer/transfer_controller.h"

#include "models/app_settings.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "transfer/progress_window.h"
#include "transfer/qserial_link.h"

TransferController::TransferController(Document& doc, Prompter& prompter, QWidget* window,
                                       QObject* parent)
    : QObject(parent), doc_(doc), prompter_(prompter), window_(window),
      job_(doc.profile(), prompter, &QSerialLink::openLink) {
    connect(&job_, &TransferJob::dataPhaseStarted, this, &TransferController::onDataPhaseStarted);
    connect(&job_, &TransferJob::progress, this, &TransferController::onProgress);
    connect(&job_, &TransferJob::dataPhaseEnded, this, &TransferController::removeProgressWindow);
    connect(&job_, &TransferJob::finished, this, [this](bool success) {
        removeProgressWindow();
        // Taken before anything can start the next transfer.
        const std::function<void(const QByteArray&)> readFor = std::move(readFor_);
        readFor_ = nullptr;
        const QByteArray bytes = success && readFor ? job_.result().value() : QByteArray();
        emit finished(success);
        if (readFor && success)
            readFor(bytes);
    });
}

TransferController::~TransferController() {
    job_.disconnect(this);
    removeProgressWindow();
}

TransferJob::Steps TransferController::steps(TransferDirection direction) const {
    TransferJob::Steps steps;
    // A read replaces the data; while no file holds it (unsaved edits, or an earlier read not
    // saved since), Return at the cable question keeps it.
    if (direction == TransferDirection::Read && (!doc_.dataSaved || doc_.differsFromSaved()))
        steps.cableDefault = Answer::Cancel;
    const ModelProfile& profile = doc_.profile();
    steps.keepBackup = [&profile] { return AppSettings(profile).backupsEnabled(); };
    return steps;
}

void TransferController::startRead(const QString& portSetting) {
    if (job_.isRunning())
        return;
    emit started();
    // DataSaved stays as it was: the data was read, not opened from or saved to a file.
    job_.read(portSetting, steps(TransferDirection::Read), [this](const QByteArray& image) {
        loadImage(doc_, image, BandRecovery::Read);
        return done();
    });
}

void TransferController::startReadFor(const QString& portSetting,
                                      std::function<void(const QByteArray&)> read) {
    if (job_.isRunning())
        return;
    emit started();
    readFor_ = std::move(read);
    TransferJob::Steps compareSteps = steps(TransferDirection::Read);
    compareSteps.cableDefault.reset();
    job_.read(portSetting, compareSteps, nullptr);
}

void TransferController::startWrite(const QString& portSetting,
                                    std::function<bool()> beforeCable) {
    if (job_.isRunning())
        return;
    emit started();
    TransferJob::Steps write = steps(TransferDirection::Write);
    write.beforeCable = std::move(beforeCable);
    job_.write(portSetting, write, doc_.image);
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
    if (!job_.isRunning())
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
