#pragma once

#include "image/result.h"
#include "transfer/port_check.h"
#include "transfer/serial_link.h"

#include <QSerialPort>
#include <memory>

struct ProtocolProfile;

// The programming port over QSerialPort.
class QSerialLink : public SerialLink {
    Q_OBJECT
public:
    explicit QSerialLink(QObject* parent = nullptr);
    ~QSerialLink() override;

    // Configures and opens the port (see openProgrammingPort); says which device failed and why.
    PortCheck open(const QString& portSetting, const ProtocolProfile& protocol);
    // The programming port of a transfer (a LinkOpener): the open link, or which device failed
    // and why.
    static Result<std::unique_ptr<SerialLink>> openLink(const QString& portSetting,
                                                        const ProtocolProfile& protocol);

    bool isOpen() const override { return port_.isOpen(); }
    qint32 baudRate() const override { return port_.baudRate(); }
    void clearInput() override;
    bool send(const QByteArray& bytes) override;
    qint64 bytesWaiting() const override { return port_.bytesAvailable(); }
    QByteArray receive(qint64 maxBytes) override { return port_.read(maxBytes); }
    void close() override;

private:
    void lose(const QString& reason);

    QSerialPort port_;
    QString device_;
    bool lost_ = false;
};
