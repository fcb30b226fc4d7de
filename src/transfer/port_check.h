#pragma once

#include "transfer/port_text.h"

#include <QString>
#include <QStringList>

class QSerialPort;
struct ProtocolProfile;

// The stored port is a number "1".."8" or a device name. On Windows a number means COMn;
// elsewhere the n-th serial device of the machine: USB adapters first (ttyUSB*), then ACM
// modems (ttyACM*), then every other port, each group in natural name order (ttyS2 < ttyS10),
// so that port 1 is the technician's USB cable. A device name is used as it is. Empty when the
// number maps to nothing.
QString resolvePortDevice(const QString& portSetting);
// The same mapping over a given list of device paths (for example "/dev/ttyS0").
QString resolvePortDevice(const QString& portSetting, const QStringList& devices);
// The devices in the order the port numbers count them.
QStringList orderSerialDevices(const QStringList& devices);
// The machine's serial devices (full paths) in port-number order.
QStringList availableSerialDevices();

// Short text for the user interface: the device a setting means, e.g. "/dev/ttyUSB0", or
// "no such port".
QString describePort(const QString& portSetting);

// Configures the port with the model's line settings, opens it and asserts DTR (a
// pseudo-terminal has no modem lines: that alone is not a failure). On success the port is left
// open; on failure it is closed and the result says why. The result records the line settings
// the port was asked for.
PortCheck openProgrammingPort(QSerialPort& port, const QString& portSetting,
                              const ProtocolProfile& protocol);

// The start-up and port-dialog test: configure, assert DTR, open, close.
PortCheck testProgrammingPort(const QString& portSetting, const ProtocolProfile& protocol);
