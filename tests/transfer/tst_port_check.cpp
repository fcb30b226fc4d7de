// Port numbers map to the machine's serial devices: USB adapters first, then ACM devices, then
// the rest, each group in natural order; a device name is taken as it is.
#include "models/model_profile.h"
#include "transfer/port_check.h"

#include <QtTest>

class PortCheckTest : public QObject {
    Q_OBJECT
private slots:
    void mapping_data();
    void mapping();
    void missingDeviceSaysWhich();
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
    QTest::newRow("4 ttyS2 before ttyS10") << "4"
                                           << "/dev/ttyS2";
    QTest::newRow("5") << "5"
                       << "/dev/ttyS10";
    QTest::newRow("6 beyond the list") << "6"
                                       << "";
    QTest::newRow("device name as it is") << "/dev/pts/3"
                                          << "/dev/pts/3";
    QTest::newRow("blanks around a number") << " 3 "
                                            << "/dev/ttyACM0";
}

void PortCheckTest::mapping() {
    QFETCH(QString, setting);
    QFETCH(QString, device);
    const QStringList machine{"/dev/ttyS10", "/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyS2",
                              "/dev/ttyUSB0"};
    QCOMPARE(resolvePortDevice(setting, machine), device);
}

void PortCheckTest::missingDeviceSaysWhich() {
    const PortCheck check = testProgrammingPort(QStringLiteral("/dev/lmd-no-such-port"),
                                                ModelProfile::lmd470().protocol);
    QVERIFY(!check.ok);
    QVERIFY(!check.permissionDenied);
    QVERIFY2(check.detail.startsWith(QLatin1String("/dev/lmd-no-such-port: ")),
             qPrintable(check.detail));
    QCOMPARE(describePort(QStringLiteral("/dev/lmd-no-such-port")),
             QStringLiteral("/dev/lmd-no-such-port (not present)"));
    QCOMPARE(describePort(QStringLiteral("99")), QStringLiteral("no such port"));
}

QTEST_GUILESS_MAIN(PortCheckTest)
#include "tst_port_check.moc"
