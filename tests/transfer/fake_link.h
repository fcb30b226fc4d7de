#pragma once

#include "transfer/serial_link.h"

#include <QElapsedTimer>
#include <QVector>
#include <functional>

// A link that records what the program sends (with the time of each send) and lets the test
// play the radio: `radio` runs after every send and may queue bytes with feed().
class FakeLink : public SerialLink {
    Q_OBJECT
public:
    struct Sent {
        QByteArray bytes;
        qint64 atMs = 0;
    };

    FakeLink() { clock.start(); }

    bool isOpen() const override { return open; }
    qint32 baudRate() const override { return baud; }
    void clearInput() override {
        ++clears;
        input.clear();
    }
    bool send(const QByteArray& bytes) override {
        if (!open || refuseSend)
            return false;
        sent.append({bytes, clock.elapsed()});
        if (radio)
            radio(bytes);
        return true;
    }
    qint64 bytesWaiting() const override { return input.size(); }
    QByteArray receive(qint64 maxBytes) override {
        const QByteArray b = input.left(static_cast<int>(maxBytes));
        input.remove(0, b.size());
        return b;
    }
    void close() override { open = false; }

    // Bytes from the radio; readyRead comes from the event loop, as from a real port, which also
    // keeps no more than InputLimit bytes unread.
    void feed(const QByteArray& bytes) {
        input += bytes.left(qMax(0, int(InputLimit - input.size())));
        QMetaObject::invokeMethod(
            this, [this] { emit readyRead(); }, Qt::QueuedConnection);
    }
    QByteArray allSent() const {
        QByteArray all;
        for (const Sent& s : sent)
            all += s.bytes;
        return all;
    }

    bool open = true;
    bool refuseSend = false;
    qint32 baud = 0;
    int clears = 0;
    QByteArray input;
    QVector<Sent> sent;
    QElapsedTimer clock;
    std::function<void(const QByteArray&)> radio;
};
