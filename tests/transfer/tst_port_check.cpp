// Port numbers map to the machine's serial devices: USB adapters first, then ACM devices, then
// the rest, each group in natural order; a device name is taken as it is.
#include "models/model_profile.h"
#include "support/kits.h"
#include "transfer/port_check.h"

#include <QSerialPort>
#include <QtTest>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// Each data slot feeds rows to the test slot of the same name, and every slot runs without a GUI.
class PortCheckTest : public QObject {
    Q_OBJECT
private slots:
    void mapping_data();
    void mapping();
    void missingDeviceSaysWhich();
    void eachModelOpensWithItsLine_data();
    void eachModelOpensWithItsLine();
};

void PortCheckTest::mapping_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("device");
    QTest::newRow("1 is the USB adapter") << "1"
                                          << "/dev/ttyUSB0";
    QTest::newRow("2 second adapter") << "2"
                                      << "/dev/ttyUSB1";
    QTest::newRow("3 ACM") << "3"
                           << "/dev/ttyACM0";
    // Natural order compares the digits as numbers, so ttyS2 comes before ttyS10, though plain
    // text order would put ttyS10 first.
    QTest::newRow("4 ttyS2 before ttyS10") << "4"
                                           << "/dev/ttyS2";
    QTest::newRow("5") << "5"
                       << "/dev/ttyS10";
    // The machine list has five devices, so number 6 maps to no device and yields the empty
    // string.
    QTest::newRow("6 beyond the list") << "6"
                                       << "";
    QTest::newRow("device name as it is") << "/dev/pts/3"
                                          << "/dev/pts/3";
    // Surrounding blanks are trimmed before the number is read, so this maps like "3".
    QTest::newRow("blanks around a number") << " 3 "
                                            << "/dev/ttyACM0";
}

void PortCheckTest::mapping() {
    QFETCH(QString, setting);
    QFETCH(QString, device);
    // The list is unsorted, so each row depends on the grouping and sorting: USB first, then ACM,
    // then the rest, giving 1 to 5 as ttyUSB0, ttyUSB1, ttyACM0, ttyS2, ttyS10.
    const QStringList machine{"/dev/ttyS10", "/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyS2",
                              "/dev/ttyUSB0"};
    QCOMPARE(resolvePortDevice(setting, machine), device);
}

// A missing path must fail as absent, not as a permission problem, and its detail must start with
// the path itself.
void PortCheckTest::missingDeviceSaysWhich() {
    const PortCheck check =
        testProgrammingPort(QStringLiteral("/dev/lmd-no-such-port"), analogKit().profile.protocol);
    QVERIFY(!check.ok);
    QVERIFY(!check.permissionDenied);
    QVERIFY2(check.detail.startsWith(QLatin1String("/dev/lmd-no-such-port: ")),
             qPrintable(check.detail));
    QCOMPARE(describePort(QStringLiteral("/dev/lmd-no-such-port")),
             QStringLiteral("/dev/lmd-no-such-port (not present)"));
    // A number that maps to no device on this machine is described without any path.
    QCOMPARE(describePort(QStringLiteral("99")), QStringLiteral("no such port"));
}

void PortCheckTest::eachModelOpensWithItsLine_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("baud");
    QTest::newRow("LMD-470") << "lmd470" << 9600;
    QTest::newRow("LMD-D470") << "lmdd470" << 19200;
}

// What the port was asked for (DTR included, which a pseudo-terminal cannot show) and what it
// reports back once open.
void PortCheckTest::eachModelOpensWithItsLine() {
    QFETCH(QString, model);
    QFETCH(int, baud);
    const ModelProfile& profile = ModelKits::byCliName(model)->profile;
    // A pseudo-terminal pair gives openProgrammingPort a real terminal to configure without any
    // serial hardware.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // grantpt and unlockpt must succeed before the slave named by ptsname can be opened.
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString pty = QString::fromLocal8Bit(ptsname(master));

    QSerialPort port;
    const PortCheck check = openProgrammingPort(port, pty, profile.protocol);
    QVERIFY2(check.ok, qPrintable(check.detail));
    LineSettings expected;
    expected.baud = baud;
    expected.parity = 'N';
    expected.dataBits = 8;
    expected.stopBits = 1;
    expected.dtr = true;
    QVERIFY(check.line == expected);
    // These read the settings back from the opened terminal, confirming it took them and that no
    // flow control is set.
    QCOMPARE(port.baudRate(), baud);
    QCOMPARE(port.parity(), QSerialPort::NoParity);
    QCOMPARE(port.dataBits(), QSerialPort::Data8);
    QCOMPARE(port.stopBits(), QSerialPort::OneStop);
    QCOMPARE(port.flowControl(), QSerialPort::NoFlowControl);
    // The port closes before the master, so the slave stays a live terminal for as long as the
    // port uses it.
    port.close();
    ::close(master);
}

QTEST_GUILESS_MAIN(PortCheckTest)
#include "tst_port_check.moc"
