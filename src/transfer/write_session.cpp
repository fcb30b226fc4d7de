#include "transfer/write_session.h"

#include "image/programming_image.h"
#include "models/model_profile.h"
#include "transfer/serial_link.h"

#include <algorithm>

namespace {
// How long a USB serial adapter may hold bytes the driver already took (USB frames, its own
// buffer) before they go out on the line.
constexpr int AdapterLagMs = 10;
} // namespace

WritePlan prepareWrite(ProgrammingImage& image, const ProtocolProfile& protocol) {
    image.storeChecksum();
    WritePlan plan;
    plan.fullDuplex = image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex);
    plan.command = plan.fullDuplex ? protocol.writeCommandDuplex : protocol.writeCommandSimplex;
    plan.data = image.radioBytes();
    return plan;
}

WriteSession::WriteSession(SerialLink& link, const ModelProfile& profile, const WritePlan& plan,
                           const TransferTimings& timings, QObject* parent)
    : TransferSession(link, profile, timings, parent), plan_(plan) {}

void WriteSession::start() {
    if (started_)
        return;
    started_ = true;
    if (plan_.data.size() != ProgrammingImage::RadioBytes) {
        fail(TransferText::errorSending(profile_));
        return;
    }
    state_ = State::Answer;
    link_.clearInput();
    if (!link_.send(QByteArray(1, static_cast<char>(plan_.command)))) {
        fail(TransferText::errorSending(profile_));
        return;
    }
    startTimer(timings_.answerMs);
    if (link_.bytesWaiting() > 0)
        takeInput();
}

// Bytes are taken one at a time and only when the current step needs them: a spare byte the
// radio sent early stays waiting and answers the next step, as the radio expects.
void WriteSession::onReadyRead() {
    const ProtocolProfile& protocol = profile_.protocol;
    while (isRunning()) {
        switch (state_) {
        case State::Answer: {
            if (link_.bytesWaiting() < 1)
                return;
            const auto value = static_cast<uint8_t>(link_.receive(1).at(0));
            if (std::find(protocol.writeSkipped.begin(), protocol.writeSkipped.end(), value) !=
                protocol.writeSkipped.end())
                continue;
            if (value == ProtocolProfile::Accept) {
                beginDataPhase();
                block_ = 0;
                sendFirstHalf();
                continue;
            }
            if (value == ProtocolProfile::Refused && protocol.writeRefusalByMode)
                fail(TransferText::modeRefusal(profile_, plan_.fullDuplex));
            else
                fail(TransferText::notResponding(profile_));
            return;
        }
        case State::Pause:
            return;
        case State::Accept: {
            if (link_.bytesWaiting() < 1)
                return;
            const auto value = static_cast<uint8_t>(link_.receive(1).at(0));
            if (value != ProtocolProfile::Accept) {
                fail(TransferText::errorSending(profile_));
                return;
            }
            if (++block_ < BlockCount) {
                sendFirstHalf();
                continue;
            }
            stopTimer();
            endDataPhase();
            state_ = State::Final;
            startTimer(timings_.finalAnswerMs);
            continue;
        }
        case State::Final: {
            if (link_.bytesWaiting() < 2)
                return;
            const QByteArray answer = link_.receive(2);
            // The first byte carries nothing the program relies on.
            if (static_cast<uint8_t>(answer.at(1)) ==
                static_cast<uint8_t>(plan_.data.at(ImageOffset::Checksum)))
                succeed(TransferText::sendSuccessful());
            else
                fail(TransferText::checksumError(profile_));
            return;
        }
        }
    }
}

void WriteSession::sendFirstHalf() {
    setProgress(2 * block_ + 1);
    if (!sendBytes(BlockSize * block_, HalfSize))
        return;
    state_ = State::Pause;
    // The pause is the quiet time on the line, so it starts when the first half has left. The
    // driver has the bytes now, but a USB adapter puts them on the line a little later.
    startTimer(timings_.halfPauseMs + halfWireMs() + AdapterLagMs);
}

void WriteSession::sendSecondHalf() {
    setProgress(2 * block_ + 2);
    if (!sendBytes(BlockSize * block_ + HalfSize, HalfSize))
        return;
    state_ = State::Accept;
    startTimer(timings_.blockAcceptMs);
}

bool WriteSession::sendBytes(int from, int count) {
    if (link_.send(plan_.data.mid(from, count)))
        return true;
    fail(TransferText::errorSending(profile_));
    return false;
}

// Time 32 bytes take on the line: start bit, 8 data bits and a stop bit each.
int WriteSession::halfWireMs() const {
    const qint32 baud = link_.baudRate();
    if (baud <= 0)
        return 0;
    return static_cast<int>((HalfSize * 10 * 1000 + baud - 1) / baud);
}

// Before the data phase the answer to the command is wrong; after it, the blocks' answers.
Message WriteSession::wrongAnswer() const {
    return state_ == State::Answer ? TransferText::notResponding(profile_)
                                   : TransferText::errorSending(profile_);
}

void WriteSession::onTimeout() {
    switch (state_) {
    case State::Pause:
        sendSecondHalf();
        if (isRunning())
            takeInput();
        return;
    case State::Answer:
    case State::Accept:
    case State::Final:
        fail(TransferText::timeOut(profile_));
        return;
    }
}
