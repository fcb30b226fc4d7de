#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The serial line as the transfer sessions see it: an already opened port. The sessions never
// block on it; they react to readyRead and to their own timers.
class SerialLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The most received bytes a link keeps unread: more than any transfer takes (a read's answer
    // and its 384 data bytes), so a radio that floods the line cannot fill the memory. A link
    // holding this many has heard more than a transfer can hold.
    static constexpr qint64 InputLimit = 1024;

    virtual bool isOpen() const = 0;
    // Line speed in bit/s, used to keep pauses on the wire as long as stated; 0 when unknown.
    virtual qint32 baudRate() const = 0;
    // Drops everything received and not yet read.
    virtual void clearInput() = 0;
    // Hands the bytes to the driver; false when the port refused them.
    virtual bool send(const QByteArray& bytes) = 0;
    virtual qint64 bytesWaiting() const = 0;
    virtual QByteArray receive(qint64 maxBytes) = 0;
    virtual void close() = 0;

signals:
    void readyRead();
    // The port broke while open (adapter unplugged, I/O error).
    void failed(const QString& reason);
};
