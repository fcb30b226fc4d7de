/*
 * Reads the radio with a two-state machine fed by readyRead and one timer. start sends the read
 * command and waits for the answer. onReadyRead skips the command's echo, and an Accept byte
 * switches it to the data phase. It then feeds bytes one at a time into the staging buffer. The
 * image is handed out only when every byte has arrived and the stored checksum matches. In the
 * data phase the byte time-out is measured from lastByte_, and the one timer is re-armed for what
 * remains of it.
 */
#include "transfer/read_session.h"

#include "models/band_plan.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "transfer/serial_link.h"

ReadSession::ReadSession(SerialLink& link, const ModelProfile& profile,
                         const TransferTimings& timings, QObject* parent)
    : TransferSession(link, profile, timings, parent) {}

void ReadSession::start() {
    // A second start on the same session is ignored.
    if (started_)
        return;
    started_ = true;
    staging_.clear();
    staging_.reserve(ProgrammingImage::RadioBytes);
    state_ = State::Answer;
    link_.clearInput();
    // A refused send gets the same message as a radio that never answers.
    if (!link_.send(QByteArray(1, static_cast<char>(profile_.protocol.readCommand)))) {
        fail(TransferText::timeOut(profile_));
        return;
    }
    startTimer(timings_.answerMs);
    // Bytes may already be waiting when the link delivers synchronously.
    if (link_.bytesWaiting() > 0)
        takeInput();
}

void ReadSession::onReadyRead() {
    while (isRunning() && link_.bytesWaiting() > 0) {
        if (state_ == State::Answer) {
            const QByteArray b = link_.receive(1);
            if (b.isEmpty())
                return;
            const auto value = static_cast<uint8_t>(b.at(0));
            // The radio's echo of the command is dropped; the time-out keeps running.
            if (value == profile_.protocol.readCommand)
                continue;
            if (value != ProtocolProfile::Accept) {
                fail(TransferText::notResponding(profile_));
                return;
            }
            state_ = State::Data;
            beginDataPhase();
            lastByte_.start();
            startTimer(timings_.readByteMs);
        } else {
            // Asks only for the bytes still missing, so anything beyond the image stays unread in
            // the link.
            const QByteArray chunk = link_.receive(ProgrammingImage::RadioBytes - staging_.size());
            for (char c : chunk) {
                takeDataByte(static_cast<uint8_t>(c));
                if (!isRunning())
                    return;
            }
        }
    }
}

void ReadSession::takeDataByte(uint8_t value) {
    const int i = staging_.size();
    staging_.append(static_cast<char>(value));
    // Byte index i counts toward twelfths of 32 bytes: byte 0 shows 1, byte 31 shows 1, byte 32
    // shows 2, and byte 383 shows 383/32+1 = 12.
    setProgress(i / 32 + 1);
    if (staging_.size() < ProgrammingImage::RadioBytes) {
        lastByte_.restart();
        return;
    }
    // The timer is stopped before the check, so a late time-out cannot fail a completed read.
    stopTimer();
    ProgrammingImage received;
    received.loadBytes(staging_);
    if (received.at(ImageOffset::Checksum) != received.checksum()) {
        fail(TransferText::checksumError(profile_));
        return;
    }
    succeed(TransferText::receiveSuccessful(), staging_);
}

// A read has no answer of its own for data bytes; too many of them are a wrong answer as well.
Message ReadSession::wrongAnswer() const {
    return TransferText::notResponding(profile_);
}

void ReadSession::onTimeout() {
    if (state_ == State::Data) {
        // For example, with a limit of 300 ms and the timer firing 100 ms after the last byte, the
        // timer is re-armed for 200 ms rather than failing.
        const qint64 left = timings_.readByteMs - lastByte_.elapsed();
        if (left > 0) {
            startTimer(static_cast<int>(left));
            return;
        }
    }
    fail(state_ == State::Answer ? TransferText::timeOut(profile_)
                                 : TransferText::timeOutError(profile_));
}
