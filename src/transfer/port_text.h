#pragma once

#include "image/message.h"
#include "models/line_settings.h"

struct ModelProfile;

// Result of configuring and opening the programming port.
struct PortCheck {
    bool ok = false;
    QString device; // resolved device path, may be empty
    bool permissionDenied = false;
    // One line: which device failed and why. On Linux, when permission is denied, also that the
    // user may need to be in the group that owns the device (named when it can be read).
    QString detail;
    // What the port was asked for once it was configured: speed, framing and DTR.
    LineSettings line;
};

// Every text about the programming port, so the programs and lmdtool say the same words.
namespace PortText {

// "Error Opening Com Port" and why: the one message of a port that failed, wherever it failed.
struct PortError {
    Message message;
    QString detail; // the device, the reason and, for a denied permission, the hint
};
PortError openError(const ModelProfile& profile, const PortCheck& check);

// The reasons, each naming the device or port number.
QString noSuchPortNumber(const QString& portSetting);
QString invalidLineSettings(const QString& device, const QString& lineSettings);
QString cannotApply(const QString& device, const QString& lineSettings, const QString& why);
QString permissionDenied(const QString& device, const QString& owningGroup);
QString noSuchDevice(const QString& device);
QString inUse(const QString& device);
QString failedBecause(const QString& device, const QString& why);

// Why an open port stopped working during a transfer. The system's own error text is not
// used: a hung-up line reads as an end of file, which leaves no error of its own.
enum class PortLoss { Read, Write, Removed };
QString lost(const QString& device, PortLoss how);

// What the port dialog shows beside the entry.
QString noSuchPort();                      // a number beyond the machine's ports
QString notPresent(const QString& device); // a device name that is not there
Message emptyEntry();                      // OK with nothing entered

// The port in the main window's status bar: the setting and, for a number, the device it means
// as the port dialog shows it ("Port 1: /dev/ttyUSB0", "Port 3: no such port",
// "Port /dev/pts/3").
QString statusText(const QString& portSetting, const QString& described);

} // namespace PortText
