#pragma once

#include "transfer/transfer_session.h"

class ProgrammingImage;
struct ProtocolProfile;

// What a write sends: the command byte and image bytes 0..383.
struct WritePlan {
    uint8_t command = 0;
    bool fullDuplex = false; // the mode the command announces (names the refusal message)
    QByteArray data;
};

// Stores the checksum in byte 383 (the only change a write makes to the image) and picks the
// command: the analog model announces simplex or full-duplex data by opFlags bit 5.
WritePlan prepareWrite(ProgrammingImage& image, const ProtocolProfile& protocol);

// Write to the radio: command, answer (skipped bytes dropped, 0x07 refusal), six 64-byte
// blocks sent in two halves with a pause between them, each accepted by the radio, then the
// radio's two final bytes, the second of which is its checksum of what it received.
class WriteSession : public TransferSession {
    Q_OBJECT
public:
    WriteSession(SerialLink& link, const ModelProfile& profile, const WritePlan& plan,
                 const TransferTimings& timings = {}, QObject* parent = nullptr);

    void start() override;
    TransferDirection direction() const override { return TransferDirection::Write; }

    static constexpr int BlockCount = 6;
    static constexpr int BlockSize = 64;
    static constexpr int HalfSize = 32;

private:
    enum class State { Answer, Pause, Accept, Final };

    void onReadyRead() override;
    void onTimeout() override;
    Message wrongAnswer() const override;
    void sendFirstHalf();
    void sendSecondHalf();
    bool sendBytes(int from, int count);
    int halfWireMs() const;

    WritePlan plan_;
    State state_ = State::Answer;
    int block_ = 0;
};
