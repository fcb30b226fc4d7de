#include "read_session.h"

#include "image/band_plan.h"
#include "image/document.h"
#include "image/model_profile.h"
#include "serial_link.h"
#include "shell/app_settings.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint8_t Accept = 0x06;
// How often the session looks for image bytes, per byte time-out: while they stream at line
// speed their arrival times follow from the speed, so a look every 100 ms (at the radio's
// 500 ms) suffices; when the stream runs slower or pauses, every 25 ms, so a batch places its
// newest byte within a small part of the time-out.
constexpr int SteadyLooksPerTimeout = 5;
constexpr int LooksPerTimeout = 20;
// Bytes per step of the progress bar, and how many make it full (its last step starts).
constexpr int BarStepBytes = 32;
constexpr int FullBarBytes = (ProgrammingImage::RadioBytes - 1) / BarStepBytes * BarStepBytes + 1;
// A look for a byte due at line speed comes this long after it.
constexpr double DueMarginMs = 1.0;
} // namespace

ReadSession::ReadSession(SerialLink& link, const ModelProfile& profile,
                         const TransferTimings& timings, QObject* parent)
    : TransferSession(link, profile, timings, parent) {}

void ReadSession::start() {
    if (started_)
        return;
    started_ = true;
    staging_.clear();
    staging_.reserve(ProgrammingImage::RadioBytes);
    state_ = State::Answer;
    link_.clearInput();
    if (!link_.send(QByteArray(1, static_cast<char>(profile_.protocol.readCommand)))) {
        fail(TransferText::timeOut(profile_));
        return;
    }
    startTimer(timings_.answerMs);
    // Bytes may already be waiting when the link delivers synchronously.
    if (link_.bytesWaiting() > 0)
        onReadyRead();
}

void ReadSession::onReadyRead() {
    if (state_ == State::Data) {
        // Only from a link that cannot hold the bytes back; they are taken as on a look.
        takeData();
        return;
    }
    while (isRunning() && link_.bytesWaiting() > 0) {
        const QByteArray b = link_.receive(1);
        if (b.isEmpty())
            return;
        const auto value = static_cast<uint8_t>(b.at(0));
        // The radio's echo of the command is dropped; the time-out keeps running.
        if (value == profile_.protocol.readCommand)
            continue;
        if (value != Accept) {
            fail(TransferText::notResponding(profile_));
            return;
        }
        state_ = State::Data;
        beginDataPhase();
        const qint32 baud = link_.baudRate();
        byteMs_ = baud > 0 ? 10 * 1000.0 / baud : 0;
        steadyLookMs_ = std::max(1, timings_.readByteMs / SteadyLooksPerTimeout);
        lookMs_ = std::max(1, timings_.readByteMs / LooksPerTimeout);
        // The answer byte starts the clock of the first data byte's time-out.
        clock_.start();
        lastByteMs_ = 0;
        lastLookMs_ = 0;
        polled_ = true;
        link_.setPolledInput(true);
        takeData();
        return;
    }
}

// Takes the image bytes waiting, places the newest of them in time, fails when the byte
// time-out has passed, and otherwise sets the next look.
void ReadSession::takeData() {
    const double now = nowMs();
    const QByteArray chunk = link_.receive(ProgrammingImage::RadioBytes - staging_.size());
    const qsizetype count = chunk.size();
    if (count > 0 && !polled_) {
        // The link woke the session for these: they came just now.
        if (now - lastByteMs_ >= timings_.readByteMs) {
            fail(TransferText::timeOutError(profile_));
            return;
        }
        lastByteMs_ = now;
    } else if (count > 0) {
        // The line does not timestamp bytes, but it carries at most one per byteMs_, and these
        // all arrived after the last look: the newest came no earlier than the first bound
        // (bytes back to back from the newest before) nor than the second (back to back from
        // the last look). Taking that earliest time never makes a pause look shorter than it
        // was, and for bytes streaming without a break it is where the newest came.
        lastByteMs_ = std::min(
            now, std::max(lastByteMs_ + count * byteMs_, lastLookMs_ + (count - 1) * byteMs_));
    }
    for (char c : chunk) {
        takeDataByte(static_cast<uint8_t>(c));
        if (!isRunning())
            return;
    }
    lastLookMs_ = now;
    const double quiet = now - lastByteMs_;
    if (quiet >= timings_.readByteMs) {
        fail(TransferText::timeOutError(profile_));
        return;
    }
    // Once the line has gone quiet, the link wakes the session for the next byte again, so a
    // late byte is measured when it comes, not on a look.
    polled_ = count > 0 || quiet < lookMs_;
    link_.setPolledInput(polled_);
    double wait = timings_.readByteMs - quiet;
    if (polled_) {
        // Bytes still streaming at line speed up to now: their times are known, look rarely.
        const bool steady = byteMs_ > 0 && count > 0 && quiet <= 2 * byteMs_ + DueMarginMs;
        wait = std::min<double>(wait, steady ? steadyLookMs_ : lookMs_);
        // Look when the bar's last step is due at line speed, so the full bar shows while its
        // bytes come in, and when the last byte is due, so a read ends as soon as it is in.
        if (byteMs_ > 0) {
            const int have = staging_.size();
            const int due = have < FullBarBytes ? FullBarBytes : ProgrammingImage::RadioBytes;
            wait = std::min(wait, lastByteMs_ + (due - have) * byteMs_ + DueMarginMs - now);
        }
    }
    startTimer(std::max(1, static_cast<int>(std::ceil(wait))));
}

void ReadSession::takeDataByte(uint8_t value) {
    const int i = staging_.size();
    staging_.append(static_cast<char>(value));
    setProgress(i / BarStepBytes + 1);
    if (staging_.size() < ProgrammingImage::RadioBytes)
        return;
    stopTimer();
    ProgrammingImage received;
    received.loadBytes(staging_);
    if (received.at(ImageOffset::Checksum) != received.checksum()) {
        fail(TransferText::checksumError(profile_));
        return;
    }
    succeed(TransferText::receiveSuccessful(), staging_);
}

void ReadSession::onTimeout() {
    if (state_ == State::Answer) {
        fail(TransferText::timeOut(profile_));
        return;
    }
    takeData();
}

// A port that breaks looks to the read like a radio that went quiet.
void ReadSession::onLinkFailed() {
    onTimeout();
}

void storeReceivedImage(Document& doc, const QByteArray& bytes) {
    doc.image.loadBytes(bytes.left(ProgrammingImage::RadioBytes));
    doc.profile().bandPlan->bandFromImage(doc, BandRecovery::Read);
    AppSettings(doc.profile()).setBand(doc.band.bandIndex);
}
