#include "qserial_link.h"

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// QSerialPort watches the port with a read notifier of its own and offers no call to pause it;
// the notifier is its child. Null when this QSerialPort is built differently.
QSocketNotifier* portReadNotifier(QSerialPort& port) {
    const auto notifiers = port.findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly);
    for (QSocketNotifier* n : notifiers) {
        if (n->type() == QSocketNotifier::Read && n->isEnabled() && n->socket() == port.handle())
            return n;
    }
    return nullptr;
}
} // namespace
#endif

QSerialLink::QSerialLink(QObject* parent) : SerialLink(parent) {
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        if (!polled_)
            emit readyRead();
    });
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
    setPolledInput(false);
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

qint64 QSerialLink::bytesWaiting() const {
    qint64 count = port_.bytesAvailable();
#ifdef Q_OS_UNIX
    int queued = 0;
    if (polled_ && ::ioctl(port_.handle(), FIONREAD, &queued) == 0)
        count += queued;
#endif
    return count;
}

QByteArray QSerialLink::receive(qint64 maxBytes) {
    if (!polled_)
        return port_.read(maxBytes);
#ifdef Q_OS_UNIX
    QByteArray bytes;
    if (port_.bytesAvailable() > 0) {
        // What QSerialPort read before polling began comes first. Taking it makes QSerialPort
        // watch the port again.
        bytes = port_.read(maxBytes);
        if (readNotifier_)
            readNotifier_->setEnabled(false);
    }
    const qint64 want = maxBytes - bytes.size();
    if (want > 0) {
        const qsizetype held = bytes.size();
        bytes.resize(held + want);
        ssize_t got = -1;
        do
            got = ::read(port_.handle(), bytes.data() + held, static_cast<size_t>(want));
        while (got < 0 && errno == EINTR);
        // Nothing waiting, or a broken port: both read as no bytes; the session's time-out
        // tells the radio went quiet.
        bytes.resize(held + std::max<ssize_t>(got, 0));
    }
    return bytes;
#else
    return port_.read(maxBytes);
#endif
}

void QSerialLink::setPolledInput(bool on) {
#ifdef Q_OS_UNIX
    if (on == polled_ || (on && !port_.isOpen()))
        return;
    if (on) {
        // Without the notifier nothing is held back: the port keeps signalling each arrival.
        readNotifier_ = portReadNotifier(port_);
        if (!readNotifier_)
            return;
    }
    polled_ = on;
    // While the notifier is off the program is not woken for arriving bytes; they wait in the
    // driver, where receive() reads them directly.
    if (readNotifier_)
        readNotifier_->setEnabled(!on);
#else
    Q_UNUSED(on);
#endif
}

void QSerialLink::close() {
    setPolledInput(false);
    if (port_.isOpen())
        port_.close();
}
