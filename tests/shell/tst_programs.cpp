// The two programs as built: a second copy ends at once and silently, a crashed copy does not
// block the next start, and the two programs do not block each other; --version and a wrong
// option need no display; a file on the command line opens after the start, and a second start
// hands its file to the copy that runs.
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "shell/file_handover.h"
#include "shell/single_instance.h"
#include "support/kits.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

class TestPrograms : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // offscreen: in the environment; else the environment names no display at all.
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments = {},
                                    const QString& workingDir = {}, bool offscreen = true) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = withoutDisplay();
        if (offscreen)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(workingDir);
        process->start(QDir(qEnvironmentVariable("LMD_BIN_DIR")).filePath(program), arguments);
        return process;
    }
    QString settingsFile(const QString& app) const {
        return dir_.filePath(QString("config/%1/%1.ini").arg(app));
    }
    QVariant setting(const QString& app, const QString& key) const {
        return QSettings(settingsFile(app), QSettings::IniFormat).value(key);
    }
    QStringList recentFiles(const QString& app) const {
        QStringList list;
        for (int i = 1; i <= 4; ++i) {
            const QString path = setting(app, QString("RecentFiles/File%1").arg(i)).toString();
            if (!path.isEmpty())
                list << path;
        }
        return list;
    }
    // A port that opens, so the start-up port test shows no message. Returns the master side,
    // which the caller keeps open while the program runs.
    int usePseudoTerminalPort() {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return -1;
        QSettings(settingsFile("LMD470"), QSettings::IniFormat)
            .setValue("ComPort/Port", QString::fromLocal8Bit(ptsname(master)));
        return master;
    }
    static void writeConfiguration(const QString& path, int band) {
        Document doc(analogKit().profile);
        buildStartupImage(doc, band);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(doc.image.radioBytes());
    }
    static QProcessEnvironment withoutDisplay() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        return env;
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

    void versionAndUsageWithoutDisplay() {
        const QList<QPair<QString, QString>> programs = {{"LMD470CPS", "LMD470CPS 1.0.11\n"},
                                                         {"LMDD470CPS", "LMDD470CPS 1.0.9\n"}};
        for (const auto& [program, version] : programs) {
            for (const QString option : {"--version", "--help"}) {
                QProcess process;
                process.setProcessEnvironment(withoutDisplay());
                process.start(QDir(qEnvironmentVariable("LMD_BIN_DIR")).filePath(program),
                              {option});
                QVERIFY(process.waitForFinished(10000));
                QCOMPARE(process.exitStatus(), QProcess::NormalExit);
                QCOMPARE(process.exitCode(), 0);
                const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
                if (option == QLatin1String("--version")) {
                    QCOMPARE(out, version);
                } else {
                    QVERIFY2(out.startsWith("Usage: " + program + " [FILE]\n"), qPrintable(out));
                    const QString help = program == "LMD470CPS" ? "LMD470.HLP" : "LMDD470.HLP";
                    QVERIFY2(out.contains("Help file: " +
                                          QDir(qEnvironmentVariable("LMD_BIN_DIR")).filePath(help) +
                                          "\n"),
                             qPrintable(out));
                }
            }
        }
    }

    // A mistake on the command line is reported before the toolkit would need a display (which
    // it cannot find here), and Qt's own options are not mistakes.
    void wrongOptionsWithoutDisplay_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown") << "LMD470CPS" << QStringList{"--bogus"}
                                 << "LMD470CPS: unknown option '--bogus'\n"
                                    "Try 'LMD470CPS --help'.\n";
        QTest::newRow("after Qt's options")
            << "LMDD470CPS" << QStringList{"-platform", "offscreen", "-reverse", "a.D47", "-x"}
            << "LMDD470CPS: unknown option '-x'\nTry 'LMDD470CPS --help'.\n";
        QTest::newRow("two files") << "LMD470CPS" << QStringList{"a.L47", "b.L47"}
                                   << "LMD470CPS: only one file can be opened at a time\n"
                                      "Try 'LMD470CPS --help'.\n";
        QTest::newRow("Qt option without value")
            << "LMD470CPS" << QStringList{"-platform"}
            << "LMD470CPS: option '-platform' needs a value\nTry 'LMD470CPS --help'.\n";
    }
    void wrongOptionsWithoutDisplay() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        process.start(QDir(qEnvironmentVariable("LMD_BIN_DIR")).filePath(program), arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), error);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }

    void openFromCommandLineAndHandOver() {
        const int master = usePseudoTerminalPort();
        QVERIFY(master >= 0);
        const QString files = dir_.filePath("files");
        QDir().mkpath(files);
        const QString first = QDir(files).filePath("first.L47");
        const QString second = QDir(files).filePath("second.L47");
        writeConfiguration(first, 0);
        writeConfiguration(second, 5);

        // Qt's platform option on the command line is the toolkit's, not a second file.
        auto running = start("LMD470CPS", {"-platform", "offscreen", first}, {}, false);
        QTRY_COMPARE_WITH_TIMEOUT(recentFiles("LMD470"), QStringList{first}, 15000);
        QCOMPARE(setting("LMD470", "FreqBand/Band").toString(), QString("0"));

        // A second start with a file (named relative to its own folder) hands it over and ends.
        auto handing = start("LMD470CPS", {"second.L47"}, files);
        QVERIFY(handing->waitForFinished(10000));
        QCOMPARE(handing->exitStatus(), QProcess::NormalExit);
        QCOMPARE(handing->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(recentFiles("LMD470"), (QStringList{second, first}), 10000);
        QCOMPARE(setting("LMD470", "FreqBand/Band").toString(), QString("5"));

        // Anything but one absolute path is refused, and the program runs on.
        QLocalSocket socket;
        socket.connectToServer(FileHandover::socketPath("LMD470"));
        QVERIFY(socket.waitForConnected(3000));
        socket.write("first.L47\n");
        QVERIFY(socket.waitForReadyRead(3000));
        QCOMPARE(socket.readAll(), QByteArray("NO\n"));
        QVERIFY(keepsRunning(*running));
        QCOMPARE(recentFiles("LMD470"), (QStringList{second, first}));

        running->kill();
        running->waitForFinished();
        ::close(master);
    }

    // A second start hands over a name that is not valid UTF-8 as the file system has it, and
    // the running copy opens that file; a named pipe handed over is refused without waiting for
    // a writer, so the running copy goes on answering.
    void handOverTakesNamesAsTheyAreAndNeverWaits() {
        const int master = usePseudoTerminalPort();
        QVERIFY(master >= 0);
        const QString files = dir_.filePath("odd");
        QDir().mkpath(files);
        const QString first = QDir(files).filePath("first.L47");
        writeConfiguration(first, 0);
        const QByteArray latin1 = QFile::encodeName(files) + "/caf\xe9.L47";
        {
            Document doc(analogKit().profile);
            buildStartupImage(doc, 6);
            const QByteArray bytes = doc.image.radioBytes();
            const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
            ::close(fd);
        }
        const QString pipe = QDir(files).filePath("pipe.L47");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        auto running = start("LMD470CPS", {first});
        QTRY_COMPARE_WITH_TIMEOUT(recentFiles("LMD470").value(0), first, 15000);

        // The shell passes the name's bytes as they are.
        QProcess handing;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
        env.insert("PROGRAM", QDir(qEnvironmentVariable("LMD_BIN_DIR")).filePath("LMD470CPS"));
        handing.setProcessEnvironment(env);
        handing.setWorkingDirectory(files);
        handing.start("/bin/sh", {"-c", "exec \"$PROGRAM\" \"$(printf 'caf\\351.L47')\""});
        QVERIFY(handing.waitForFinished(10000));
        QCOMPARE(handing.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(setting("LMD470", "FreqBand/Band").toString(), QString("6"),
                                  10000);

        const auto answer = [](const QByteArray& message) {
            QLocalSocket socket;
            socket.connectToServer(FileHandover::socketPath("LMD470"));
            if (!socket.waitForConnected(3000))
                return QByteArray("not connected");
            socket.write(message);
            return socket.waitForReadyRead(3000) ? socket.readAll() : QByteArray("no answer");
        };
        QCOMPARE(answer(QFile::encodeName(pipe) + "\n"), QByteArray("OK\n"));
        // Opening it ends in a message, not in a wait: the copy still answers.
        QTest::qWait(500);
        QCOMPARE(answer("relative.L47\n"), QByteArray("NO\n"));
        QVERIFY(keepsRunning(*running));
        QCOMPARE(setting("LMD470", "FreqBand/Band").toString(), QString("6"));

        running->kill();
        running->waitForFinished();
        ::close(master);
    }

    // A copy that is ending holds the lock but takes no files: the second start waits for the
    // lock, becomes the running copy and opens its file itself.
    void secondStartTakesOverFromACopyThatEnds() {
        const int master = usePseudoTerminalPort();
        QVERIFY(master >= 0);
        const QString file = dir_.filePath("files/takeover.L47");
        QDir().mkpath(dir_.filePath("files"));
        writeConfiguration(file, 2);

        auto ending = std::make_unique<SingleInstance>("LMD470");
        QVERIFY(ending->acquire());
        auto second = start("LMD470CPS", {file});
        QVERIFY(keepsRunning(*second));
        QVERIFY(!recentFiles("LMD470").contains(file));
        ending.reset();
        QTRY_COMPARE_WITH_TIMEOUT(recentFiles("LMD470").value(0), file, 15000);
        QVERIFY(keepsRunning(*second));
        second->kill();
        second->waitForFinished();
        ::close(master);
    }
};

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
