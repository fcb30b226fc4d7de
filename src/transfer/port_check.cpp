/*
 * Maps a stored port setting to a device, opens and configures a serial port with a model's line
 * settings, and turns each failure into a PortText reason. describePort, openProgrammingPort and
 * testProgrammingPort all resolve the setting through resolvePortDevice. Outside Windows the
 * ordering helpers decide which device each number means. openProgrammingPort fills one PortCheck
 * and returns at the first failing step.
 */
#include "transfer/port_check.h"

#include "models/model_profile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#endif

namespace {

// Port numbers count USB adapters first, then ACM devices, then the rest.
int deviceGroup(const QString& path) {
    // Only the last path part counts, so "/dev/ttyUSB0" and "ttyUSB0" fall in the same group.
    const QString name = path.section(QLatin1Char('/'), -1);
    if (name.startsWith(QLatin1String("ttyUSB")))
        return 0;
    if (name.startsWith(QLatin1String("ttyACM")))
        return 1;
    return 2;
}

// Natural order: digit runs compare by value, so ttyS2 sorts before ttyS10.
bool naturalLess(const QString& a, const QString& b) {
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i;
            int ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Leading zeros are dropped, so "007" equals "7". A longer digit run is then the
            // larger number: for "10" against "2" the sizes are 2 and 1, so "2" sorts first. Runs
            // of equal length compare as text, which matches their numeric order.
            const QString na = a.mid(i, ei - i).remove(QRegularExpression(QStringLiteral("^0+")));
            const QString nb = b.mid(j, ej - j).remove(QRegularExpression(QStringLiteral("^0+")));
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            // Equal numbers let the scan go on past both runs.
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one string runs out, the one with fewer characters left is less, so a prefix sorts
    // first. Equal remainders give false.
    return a.size() - i < b.size() - j;
}

// A positive decimal number, or 0 when the setting is a device name.
int portNumber(const QString& portSetting) {
    bool ok = false;
    // " 3 " counts as 3. Zero, negatives and anything not numeric give 0, which callers treat as a
    // device name.
    const int n = portSetting.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString devicePath(const QString& device) {
#ifdef Q_OS_UNIX
    // A bare name such as "ttyUSB0" gets "/dev/" so it can be checked and opened. Absolute paths
    // and empty strings are left as they are.
    if (!device.isEmpty() && !device.startsWith(QLatin1Char('/')))
        return QStringLiteral("/dev/") + device;
#endif
    return device;
}

QString permissionDetail(const QString& device) {
#ifdef Q_OS_LINUX
    // On Linux the device node's group is looked up so the message can name it. If stat or
    // getgrgid fails, the group stays empty and the generic hint is used.
    struct stat st {};
    const QByteArray path = QFile::encodeName(device);
    QString group;
    if (::stat(path.constData(), &st) == 0) {
        if (const struct group* g = ::getgrgid(st.st_gid))
            group = QString::fromLocal8Bit(g->gr_name);
    }
    return PortText::permissionDenied(device, group);
#else
    return PortText::failedBecause(device, QStringLiteral("permission denied"));
#endif
}

QString openErrorDetail(const QString& device, QSerialPort::SerialPortError error,
                        const QString& fallback) {
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return PortText::noSuchDevice(device);
    case QSerialPort::OpenError:
        return PortText::inUse(device);
    default:
        return PortText::failedBecause(device, fallback);
    }
}

QSerialPort::Parity parityOf(char letter) {
    switch (letter) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    default:
        return QSerialPort::NoParity;
    }
}

bool applyLine(QSerialPort& port, const LineSettings& line) {
    // && stops at the first setter that fails, so errorString belongs to it. Any parity letter but
    // E or O means none, and any stop-bit count but 2 means one.
    return port.setBaudRate(line.baud) && port.setParity(parityOf(line.parity)) &&
           port.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits)) &&
           port.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
           port.setFlowControl(QSerialPort::NoFlowControl);
}

} // namespace

QStringList orderSerialDevices(const QStringList& devices) {
    QStringList sorted = devices;
    // stable_sort keeps the input order of names the comparator finds equal.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        const int ga = deviceGroup(a);
        const int gb = deviceGroup(b);
        if (ga != gb)
            return ga < gb;
        return naturalLess(a.section(QLatin1Char('/'), -1), b.section(QLatin1Char('/'), -1));
    });
    return sorted;
}

QStringList availableSerialDevices() {
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    return orderSerialDevices(devices);
}

QString resolvePortDevice(const QString& portSetting, const QStringList& devices) {
    const int n = portNumber(portSetting);
    if (n == 0)
        return portSetting.trimmed();
    const QStringList ordered = orderSerialDevices(devices);
    // Numbers count from 1: setting "2" with ordered devices [/dev/ttyUSB0, /dev/ttyS0] gives
    // /dev/ttyS0. A number past the list gives empty.
    return n <= ordered.size() ? ordered.at(n - 1) : QString();
}

QString resolvePortDevice(const QString& portSetting) {
#ifdef Q_OS_WIN
    // A number n becomes "COMn" directly; whether that port exists is not checked.
    const int n = portNumber(portSetting);
    if (n > 0)
        return QStringLiteral("COM%1").arg(n);
    return portSetting.trimmed();
#else
    // A device name returns before the devices are listed, so only numbers cost an enumeration.
    if (portNumber(portSetting) == 0)
        return portSetting.trimmed();
    return resolvePortDevice(portSetting, availableSerialDevices());
#endif
}

QString describePort(const QString& portSetting) {
    const QString device = resolvePortDevice(portSetting);
    if (device.isEmpty())
        return PortText::noSuchPort();
#ifdef Q_OS_UNIX
    // A name whose device node is missing is still returned, marked "not present", not treated as
    // unknown.
    if (!QFileInfo::exists(devicePath(device)))
        return PortText::notPresent(device);
#endif
    return device;
}

PortCheck openProgrammingPort(QSerialPort& port, const QString& portSetting,
                              const ProtocolProfile& protocol) {
    PortCheck check;
    check.device = resolvePortDevice(portSetting);
    if (check.device.isEmpty()) {
        check.detail = PortText::noSuchPortNumber(portSetting.trimmed());
        return check;
    }
    const std::optional<LineSettings> line = LineSettings::parse(protocol.lineSettings);
    if (!line) {
        check.detail = PortText::invalidLineSettings(check.device, protocol.lineSettings);
        return check;
    }
    check.line = *line;
    // The port is closed first, so the new name and settings take effect on a fresh open.
    if (port.isOpen())
        port.close();
    port.setPortName(devicePath(check.device));
    // On a closed port Qt keeps these values for the open, so a failure here means a value was
    // refused outright.
    if (!applyLine(port, *line)) {
        check.detail =
            PortText::cannotApply(check.device, protocol.lineSettings, port.errorString());
        return check;
    }
    if (!port.open(QIODevice::ReadWrite)) {
        // The error is read before close, which could change it.
        const QSerialPort::SerialPortError error = port.error();
        if (error == QSerialPort::PermissionError) {
            check.permissionDenied = true;
            check.detail = permissionDetail(devicePath(check.device));
        } else {
            check.detail = openErrorDetail(check.device, error, port.errorString());
        }
        port.close();
        return check;
    }
    // Settings are applied again after opening: some drivers forget them on open.
    if (!applyLine(port, *line)) {
        check.detail =
            PortText::cannotApply(check.device, protocol.lineSettings, port.errorString());
        port.close();
        return check;
    }
    // The programming cable expects DTR asserted. A pseudo-terminal has no modem lines; its
    // refusal is not a fault of the port.
    port.setDataTerminalReady(line->dtr);
    // The result of the DTR call is ignored, and clearError drops any error it left, so later use
    // does not see a port fault.
    port.clearError();
    check.ok = true;
    return check;
}

PortCheck testProgrammingPort(const QString& portSetting, const ProtocolProfile& protocol) {
    QSerialPort port;
    PortCheck check = openProgrammingPort(port, portSetting, protocol);
    // On failure the port is already closed; closing again just makes both paths end the same.
    port.close();
    return check;
}
