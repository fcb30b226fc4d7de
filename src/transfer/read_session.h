#pragma once

#include "transfer/transfer_session.h"

#include <QElapsedTimer>

// Read from the radio: command, answer (its echo skipped), then the 384 image bytes into a
// staging buffer. The bytes are handed out only when all arrived and their checksum matched,
// so a failed read never touches the open data.
class ReadSession : public TransferSession {
    Q_OBJECT
public:
    ReadSession(SerialLink& link, const ModelProfile& profile, const TransferTimings& timings = {},
                QObject* parent = nullptr);

    void start() override;
    TransferDirection direction() const override { return TransferDirection::Read; }

private:
    enum class State { Answer, Data };

    void onReadyRead() override;
    void onTimeout() override;
    Message wrongAnswer() const override;
    void takeDataByte(uint8_t value);

    State state_ = State::Answer;
    QByteArray staging_;
    // When the last data byte came. The byte time-out is checked against it when the timer
    // fires, instead of restarting the timer for each of the 384 bytes.
    QElapsedTimer lastByte_;
};
