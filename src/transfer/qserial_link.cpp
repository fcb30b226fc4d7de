#include "transfer/qserial_link.h"

QSerialLink::QSerialLink(QObject* parent) : SerialLink(parent) {
    // Once this much is unread, the port stops reading and the rest waits in the driver.
    port_.setReadBufferSize(InputLimit);
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A read or write error, or a vanished device, while the port is open: the other end
        // hung up or the adapter was pulled. open() reports its own faults.
        if (!port_.isOpen())
            return;
        if (error == QSerialPort::ReadError)
            lose(PortText::lost(device_, PortText::PortLoss::Read));
        else if (error == QSerialPort::WriteError)
            lose(PortText::lost(device_, PortText::PortLoss::Write));
        else if (error == QSerialPort::ResourceError)
            lose(PortText::lost(device_, PortText::PortLoss::Removed));
    });
}

QSerialLink::~QSerialLink() {
    port_.close();
}

PortCheck QSerialLink::open(const QString& portSetting, const ProtocolProfile& protocol) {
    lost_ = false;
    const PortCheck check = openProgrammingPort(port_, portSetting, protocol);
    device_ = check.device;
    return check;
}

Result<std::unique_ptr<SerialLink>> QSerialLink::openLink(const QString& portSetting,
                                                          const ProtocolProfile& protocol) {
    auto link = std::make_unique<QSerialLink>();
    const PortCheck check = link->open(portSetting, protocol);
    if (!check.ok)
        return Failure{check.detail};
    return Result<std::unique_ptr<SerialLink>>(std::move(link));
}

// A hung-up line stays readable, so the port would report the same error in a busy loop until
// it is closed. It is closed as soon as the port has returned from reporting the error (closing
// inside the report would pull the buffer from under the port), and the loss reported once.
void QSerialLink::lose(const QString& reason) {
    if (lost_)
        return;
    lost_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            close();
            emit failed(reason);
        },
        Qt::QueuedConnection);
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
