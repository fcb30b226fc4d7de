#pragma once

#include "transfer_session.h"

#include <QElapsedTimer>

class Document;

// Read from the radio: command, answer (its echo skipped), then the 384 image bytes into a
// staging buffer. The bytes are handed out only when all arrived and their checksum matched,
// so a failed read never touches the open data.
//
// The image bytes are not taken one wake-up each: while they stream, the link holds them back
// and the session looks for them on its timer, a few times per byte time-out and when the last
// byte is due at line speed. While the line is quiet the link wakes the session for the next
// byte, so a late byte is measured on its arrival.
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
    void onLinkFailed() override;
    void takeData();
    void takeDataByte(uint8_t value);
    double nowMs() const { return clock_.nsecsElapsed() / 1e6; }

    State state_ = State::Answer;
    QByteArray staging_;
    // Time on the data phase's clock: when the newest data byte came, as far as can be known
    // from bytes taken in batches, and when the session last looked for bytes.
    QElapsedTimer clock_;
    double lastByteMs_ = 0;
    double lastLookMs_ = 0;
    // One byte's time on the line (0 when the speed is unknown) and the intervals between looks
    // while the bytes stream at line speed and otherwise.
    double byteMs_ = 0;
    int steadyLookMs_ = 0;
    int lookMs_ = 0;
    bool polled_ = false; // the link holds bytes back for the looks
};

// Puts the bytes of a successful read into the document: image bytes 0..383 (the spare byte
// stays), the band recovered from them and stored in the settings. DataSaved stays as it was.
void storeReceivedImage(Document& doc, const QByteArray& bytes);
