// The two programs as built: a second copy ends at once and silently, a crashed copy does not
// block the next start, and the two programs do not block each other.
#include "shell/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestPrograms : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    std::unique_ptr<QProcess> start(const QString& program) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
        process->setProcessEnvironment(env);
        process->start(QDir(qEnvironmentVariable("LMD_BIN_DIR")).filePath(program));
        return process;
    }
    // Still running after a while: it got past the single-instance test.
    static bool keepsRunning(QProcess& process) {
        return process.waitForStarted(5000) && !process.waitForFinished(1500);
    }

private slots:
    void initTestCase() {
        QVERIFY(QFileInfo(qEnvironmentVariable("LMD_BIN_DIR") + "/LMD470CPS").isExecutable());
        QDir(dir_.path()).mkpath("runtime");
        QFile::setPermissions(dir_.filePath("runtime"), QFileDevice::ReadOwner |
                                                            QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir_.filePath("runtime").toLocal8Bit());
    }

    void secondInstanceEndsAtOnce() {
        auto first = start("LMD470CPS");
        QVERIFY(keepsRunning(*first));
        QVERIFY(QFileInfo::exists(SingleInstance::lockPath("LMD470")));

        auto second = start("LMD470CPS");
        QVERIFY(second->waitForFinished(5000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        // The other program is not a second instance of this one.
        auto other = start("LMDD470CPS");
        QVERIFY(keepsRunning(*other));
        other->kill();
        other->waitForFinished();

        // A copy that crashed leaves no lock behind that blocks the next start.
        first->kill();
        QVERIFY(first->waitForFinished());
        auto afterCrash = start("LMD470CPS");
        QVERIFY(keepsRunning(*afterCrash));
        afterCrash->kill();
        afterCrash->waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
