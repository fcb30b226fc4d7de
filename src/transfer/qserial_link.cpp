#include "transfer/qserial_link.h"

QSerialLink::QSerialLink(QObject* parent) : SerialLink(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // Only faults of an open port matter here; open() reports its own.
        if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || !port_.isOpen())
            return;
        emit failed(port_.errorString());
    });
}

QSerialLink::~QSerialLink() {
    port_.close();
}

PortCheck QSerialLink::open(const QString& portSetting, const ProtocolProfile& protocol) {
    return openProgrammingPort(port_, portSetting, protocol);
}

void QSerialLink::clearInput() {
    // Both the driver's buffer and what QSerialPort already read from it.
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

bool QSerialLink::send(const QByteArray& bytes) {
    if (!port_.isOpen() || port_.write(bytes) != bytes.size())
        return false;
    // Hand the bytes to the driver now, so the session's timers count from their departure.
    port_.flush();
    return true;
}

void QSerialLink::close() {
    if (port_.isOpen())
        port_.close();
}
