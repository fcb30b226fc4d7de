/*
 * Builds the user-facing texts about the programming port. These are the one-line reasons
 * port_check stores in PortCheck::detail, the open-error and empty-entry messages, and the
 * status-bar label. Each device reason begins with the device, then what went wrong.
 */
#include "transfer/port_text.h"

#include "models/model_profile.h"

namespace PortText {

PortError openError(const ModelProfile& profile, const PortCheck& check) {
    // The fixed heading and the program's title make the message, and the check's reason travels
    // beside it as a separate detail.
    return {{QStringLiteral("Error Opening Com Port"), profile.appTitle, MessageIcon::None},
            check.detail};
}

QString noSuchPortNumber(const QString& portSetting) {
    return QStringLiteral("Port %1: no such serial port on this computer").arg(portSetting);
}

QString invalidLineSettings(const QString& device, const QString& lineSettings) {
    return QStringLiteral("%1: line settings \"%2\" not valid").arg(device, lineSettings);
}

QString cannotApply(const QString& device, const QString& lineSettings, const QString& why) {
    return QStringLiteral("%1: cannot apply %2: %3").arg(device, lineSettings, why);
}

QString permissionDenied(const QString& device, const QString& owningGroup) {
    // With no group name, because the lookup failed or this is not Linux, the hint names a common
    // group as an example.
    if (owningGroup.isEmpty())
        return QStringLiteral("%1: permission denied; the user may need to be in the group that "
                              "owns the device (e.g. dialout)")
            .arg(device);
    return QStringLiteral("%1: permission denied; the user may need to be in the group \"%2\" "
                          "that owns the device (then log in again)")
        .arg(device, owningGroup);
}

QString noSuchDevice(const QString& device) {
    return QStringLiteral("%1: no such device").arg(device);
}

QString inUse(const QString& device) {
    return QStringLiteral("%1: already open or in use by another program").arg(device);
}

QString failedBecause(const QString& device, const QString& why) {
    return QStringLiteral("%1: %2").arg(device, why);
}

// Each way a port can be lost during a transfer gets its own reason. A PortLoss value outside the
// switch gives just the device.
QString lost(const QString& device, PortLoss how) {
    switch (how) {
    case PortLoss::Read:
        return QStringLiteral("%1: no more data: the line was hung up or the cable unplugged")
            .arg(device);
    case PortLoss::Write:
        return QStringLiteral("%1: cannot send: the line was hung up or the cable unplugged")
            .arg(device);
    case PortLoss::Removed:
        return QStringLiteral("%1: the device is gone: the adapter was unplugged").arg(device);
    }
    return device;
}

QString noSuchPort() {
    return QStringLiteral("no such port");
}

QString notPresent(const QString& device) {
    return QStringLiteral("%1 (not present)").arg(device);
}

Message emptyEntry() {
    // The second field is left empty, unlike the other messages here, which fill it.
    return {joinLines({QStringLiteral("No Com Port Selected!"),
                       QStringLiteral("Choose a port from 1 to 8 or type a device name.")}),
            {},
            MessageIcon::None};
}

// When the description begins with the setting, the setting is shown once: "ttyUSB0" described as
// "ttyUSB0 (not present)" gives "Port ttyUSB0 (not present)". A number shows both, so "1" with
// "/dev/ttyUSB0" gives "Port 1: /dev/ttyUSB0". An empty setting fails the first test and gives
// "Port : no such port".
QString statusText(const QString& portSetting, const QString& described) {
    const QString setting = portSetting.trimmed();
    if (!setting.isEmpty() && described.startsWith(setting))
        return QStringLiteral("Port ") + described;
    return QStringLiteral("Port %1: %2").arg(setting, described);
}

} // namespace PortText
