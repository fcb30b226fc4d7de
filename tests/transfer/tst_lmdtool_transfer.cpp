// lmdtool read / write against the simulated radio: exit status, the exact messages, and the
// output file written only after a good read.
#include "radio_sim_process.h"

#include "image/config_file.h"
#include "image/programming_image.h"
#include "models/model_profile.h"
#include "transfer/backups.h"

#include "support/kits.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun lmdtool(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(qEnvironmentVariable("LMD_BIN_DIR") + QStringLiteral("/lmdtool"), args);
    p.waitForStarted(5000);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(15000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// lmdtool run as its own child, so that the kernel reports the most memory it ever held
// (its peak resident set, in KiB). No input; the output goes through files.
struct MeasuredRun {
    ToolRun run;
    long maxRssKiB = -1;
};

MeasuredRun measuredLmdtool(const QStringList& args, const QString& folder) {
    const QByteArray program = qEnvironmentVariable("LMD_BIN_DIR").toLocal8Bit() + "/lmdtool";
    QList<QByteArray> argBytes{program};
    for (const QString& a : args)
        argBytes << a.toLocal8Bit();
    QVector<char*> argv;
    for (QByteArray& a : argBytes)
        argv << a.data();
    argv << nullptr;
    const QByteArray outPath = QDir(folder).filePath("measured.out").toLocal8Bit();
    const QByteArray errPath = QDir(folder).filePath("measured.err").toLocal8Bit();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    MeasuredRun result;
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    QFile out(QString::fromLocal8Bit(outPath));
    QFile err(QString::fromLocal8Bit(errPath));
    out.open(QIODevice::ReadOnly);
    err.open(QIODevice::ReadOnly);
    result.run = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(out.readAll()),
                  QString::fromUtf8(err.readAll())};
    result.maxRssKiB = usage.ru_maxrss;
    return result;
}

QStringList backupFiles(const ModelProfile& profile) {
    return QDir(Backups::folder(profile)).entryList(QDir::Files, QDir::Name);
}

// What a write says of the transfer itself: its stderr without the check's lines, which a
// sample of odd bytes has plenty of (it is sent with --force).
QString transferErr(const QString& err) {
    QStringList kept;
    for (const QString& line : err.split('\n')) {
        if (!line.startsWith("error: ") && !line.startsWith("warning: ") &&
            !line.endsWith("; sent anyway (--force)"))
            kept << line;
    }
    return kept.join('\n');
}

// Bytes of every value, which no editor would make: the transfers must carry them as they are.
QByteArray sampleBytes(uint8_t opFlags) {
    ProgrammingImage image;
    for (int i = 0; i < ProgrammingImage::RadioBytes; ++i)
        image.set(i, static_cast<uint8_t>(i * 13 + 1));
    image.set(ImageOffset::OpFlags, opFlags);
    image.set(ImageOffset::Checksum, 0x00); // stale in the file: the write recomputes it
    return image.radioBytes();
}
} // namespace

class LmdtoolTransferTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void roundTrip_data();
    void roundTrip();
    void failures_data();
    void failures();
    void usageErrors();
    void writeChecksFirst();
    void backupsOfTheTool();
    void floodFromTheRadio();
    void radioEndsAfterItsLastAnswer_data();
    void radioEndsAfterItsLastAnswer();
    void compareWithTheRadio();
    void compareTrouble_data();
    void compareTrouble();

private:
    TestEnvironment dir_; // settings, backups and test files
};

void LmdtoolTransferTest::roundTrip_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("ext");
    QTest::newRow("LMD-470") << "lmd470"
                             << "L47";
    QTest::newRow("LMD-D470") << "lmdd470"
                              << "D47";
}

void LmdtoolTransferTest::roundTrip() {
    QFETCH(QString, model);
    QFETCH(QString, ext);
    const QString memory = dir_.filePath("radio." + ext);
    QFile::remove(memory);
    // At line speed: the radio refuses write blocks whose halves come too close.
    RadioSimProcess radio({"--model", model, "--memory", memory, "--pace"});
    QVERIFY(!radio.device().isEmpty());

    const QString source = dir_.filePath("source." + ext);
    QVERIFY(ConfigFile::writeBytes(source, sampleBytes(0x03)).ok());
    const ModelProfile& profile = ModelKits::byCliName(model)->profile;
    const QStringList before = backupFiles(profile);
    ToolRun w = lmdtool({"write", "--port", radio.device(), "--yes", "--force", source});
    QCOMPARE(transferErr(w.err), QString());
    QCOMPARE(w.out, QStringLiteral("Send Data Successful\n"));
    QCOMPARE(w.exitCode, 0);
    ProgrammingImage sent;
    sent.loadBytes(sampleBytes(0x03));
    sent.storeChecksum();
    QCOMPARE(ConfigFile::read(memory).value(), sent.radioBytes());
    QCOMPARE(ConfigFile::read(source).value(), sampleBytes(0x03)); // the file is not changed

    const QString target = dir_.filePath("read." + ext);
    ToolRun r = lmdtool({"read", "--model", model, "--port", radio.device(), "-o", target},
                        "\n"); // Enter at the cable question
    QVERIFY2(r.err.contains("Make Sure Programming Cable is Connected"), qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("Receive Data Successful\n"));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(ConfigFile::read(target).value(), sent.radioBytes());

    // One backup of each transfer, in the programs' folder: what was sent, what was read.
    QStringList added;
    for (const QString& name : backupFiles(profile)) {
        if (!before.contains(name))
            added << name;
    }
    QCOMPARE(added.size(), 2);
    QCOMPARE(added.filter(" write").size(), 1);
    QCOMPARE(added.filter(" read").size(), 1);
    for (const QString& name : added)
        QCOMPARE(ConfigFile::read(QDir(Backups::folder(profile)).filePath(name)).value(),
                 sent.radioBytes());
}

// --no-backup keeps none; a backups folder that cannot be made fails nothing, and says so once
// after the transfer's own message.
void LmdtoolTransferTest::backupsOfTheTool() {
    const ModelProfile& profile = analogKit().profile;
    RadioSimProcess radio({"--model", "lmd470"});
    QVERIFY(!radio.device().isEmpty());
    const QString source = dir_.filePath("backup.L47");
    QVERIFY(ConfigFile::writeBytes(source, sampleBytes(0x03)).ok());
    const QStringList before = backupFiles(profile);
    ToolRun w =
        lmdtool({"write", "--port", radio.device(), "--yes", "--no-backup", "--force", source});
    QCOMPARE(w.exitCode, 0);
    QCOMPARE(backupFiles(profile), before);

    const QByteArray home = qgetenv("XDG_DATA_HOME");
    const QString blocked = dir_.filePath("blocked");
    QVERIFY(QDir().mkpath(blocked));
    QFile blocker(blocked + "/LMD470"); // a file where the program's folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", blocked.toLocal8Bit());
    ToolRun r = lmdtool({"read", "--model", "lmd470", "--port", radio.device(), "--yes", "-o",
                         dir_.filePath("r.L47")});
    w = lmdtool({"write", "--port", radio.device(), "--yes", "--force", source});
    qputenv("XDG_DATA_HOME", home);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("Receive Data Successful\n"));
    QVERIFY2(r.err.startsWith("lmdtool: The backup of the data was not written: " + blocked),
             qPrintable(r.err));
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(QFile::exists(dir_.filePath("r.L47")));
    QCOMPARE(w.exitCode, 0);
    QCOMPARE(w.out, QStringLiteral("Send Data Successful\n"));
    QCOMPARE(transferErr(w.err).count('\n'), 1);
}

void LmdtoolTransferTest::failures_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("radioArgs");
    QTest::addColumn<QString>("message");
    QTest::newRow("read: no answer") << "read" << QStringList{"--silence"} << "LMD-470 Time Out!";
    QTest::newRow("read: checksum")
        << "read" << QStringList{"--bad-checksum"} << "Check Sum Error!";
    QTest::newRow("read: data stops")
        << "read" << QStringList{"--stop-at", "10"} << "LMD-470 Time Out Error!";
    QTest::newRow("write: refused") << "write" << QStringList{"--duplex"}
                                    << "You are attempting to Program an LMD-472 as Simplex! "
                                       "Simplex Operation Requires Different Firmware and Hardware";
    QTest::newRow("write: block not accepted")
        << "write" << QStringList{"--block-nak", "0"} << "Error Sending Data To LMD-470!";
    // The port's failure is lmdtool's own: prefixed, with the device and the reason.
    QTest::newRow("port") << "read" << QStringList()
                          << "lmdtool: Error Opening Com Port: /dev/lmd-no-such-port: no such "
                             "device";
    QTest::newRow("cable question cancelled") << "write" << QStringList() << "Cancelled";
    QTest::newRow("read: radio hangs up")
        << "read" << QStringList{"--hang-up-after", "100"}
        << "Connection to LMD-470 Lost! (@: no more data: the line was hung up or the cable "
           "unplugged)";
    QTest::newRow("write: radio hangs up")
        << "write" << QStringList{"--hang-up-after", "100"}
        << "Error Sending Data To LMD-470! Connection to LMD-470 Lost! (@: no more data: the "
           "line was hung up or the cable unplugged)";
}

void LmdtoolTransferTest::failures() {
    QFETCH(QString, command);
    QFETCH(QStringList, radioArgs);
    QFETCH(QString, message);
    RadioSimProcess radio(QStringList{"--model", "lmd470"} + radioArgs);
    QVERIFY(!radio.device().isEmpty());
    const QString port =
        message.contains("Error Opening") ? "/dev/lmd-no-such-port" : radio.device();
    const bool ask = message == QLatin1String("Cancelled");
    const QString file = dir_.filePath("existing.L47");
    QVERIFY(ConfigFile::writeBytes(file, sampleBytes(0x03)).ok());

    QStringList args{command, "--port", port};
    if (!ask)
        args << "--yes";
    args << (command == "read" ? QStringList{"--model", "lmd470", "-o", file}
                               : QStringList{"--force", file});
    const ToolRun run = lmdtool(args, ask ? "c\n" : "");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.split('\n', Qt::SkipEmptyParts).last(),
             QString(message).replace('@', radio.device()));
    // A failed read leaves an existing file exactly as it was.
    QCOMPARE(ConfigFile::read(file).value(), sampleBytes(0x03));
    if (ask)
        QVERIFY(!radio.log().contains("command"));
}

// A radio that answers a block with accept bytes without end: the write ends with the write's
// wrong-answer message as soon as the port holds more than a transfer can, and lmdtool's memory
// stays as it is in a good write (it grew by hundreds of MB when the port kept everything).
void LmdtoolTransferTest::floodFromTheRadio() {
    const QString file = dir_.filePath("flood.L47");
    QVERIFY(ConfigFile::writeBytes(file, sampleBytes(0x03)).ok());
    const QStringList write{"write", "--yes", "--no-backup", "--force", "--port"};

    RadioSimProcess good({"--model", "lmd470"});
    const MeasuredRun normal =
        measuredLmdtool(write + QStringList{good.device(), file}, dir_.path());
    QCOMPARE(normal.run.out, QStringLiteral("Send Data Successful\n"));

    RadioSimProcess radio({"--model", "lmd470", "--block-flood", "1"});
    QVERIFY(!radio.device().isEmpty());
    const MeasuredRun flooded =
        measuredLmdtool(write + QStringList{radio.device(), file}, dir_.path());
    QCOMPARE(flooded.run.exitCode, 1);
    QCOMPARE(transferErr(flooded.run.err), QStringLiteral("Error Sending Data To LMD-470! (the radio sent 1024 "
                                             "bytes or more that the transfer cannot take)\n"));
    QTRY_VERIFY(radio.log().contains("flood ended"));
    QVERIFY2(flooded.maxRssKiB < normal.maxRssKiB + 16 * 1024,
             qPrintable(QStringLiteral("%1 KiB at most in a good write, %2 KiB under the flood")
                            .arg(normal.maxRssKiB)
                            .arg(flooded.maxRssKiB)));
}

// --exit-after: the radio ends only once the program has all of its last answer (the whole
// read, the final bytes of a write) and has let go of the port.
void LmdtoolTransferTest::radioEndsAfterItsLastAnswer_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("read") << "read";
    QTest::newRow("write") << "write";
}

void LmdtoolTransferTest::radioEndsAfterItsLastAnswer() {
    QFETCH(QString, command);
    const QString file = dir_.filePath("last.L47");
    QVERIFY(ConfigFile::writeBytes(file, sampleBytes(0x03)).ok());
    RadioSimProcess radio({"--model", "lmd470", "--exit-after", "1"});
    QVERIFY(!radio.device().isEmpty());
    QStringList args{command, "--yes", "--no-backup", "--port", radio.device()};
    args << (command == "read" ? QStringList{"--model", "lmd470", "-o", file}
                               : QStringList{"--force", file});
    const ToolRun run = lmdtool(args);
    QCOMPARE(transferErr(run.err), QString());
    QCOMPARE(run.out, command == "read" ? QStringLiteral("Receive Data Successful\n")
                                        : QStringLiteral("Send Data Successful\n"));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(radio.endsWithin(10000));
}

void LmdtoolTransferTest::usageErrors() {
    QCOMPARE(lmdtool({"read", "--model", "lmd470"}).exitCode, 2);
    // A P25 image under the analog extension would open as analog data in the programs.
    const ToolRun wrongModel = lmdtool({"read", "--model", "lmdd470", "--port",
                                        "/dev/lmd-no-such-port", "-o", dir_.filePath("x.L47")});
    QCOMPARE(wrongModel.exitCode, 2);
    QVERIFY2(wrongModel.err.startsWith("lmdtool: ") && wrongModel.err.contains(".D47"),
             qPrintable(wrongModel.err));
    QVERIFY(!QFile::exists(dir_.filePath("x.L47")));
    QCOMPARE(lmdtool({"read", "--model", "LMD470", "--port", "/dev/lmd-no-such-port", "-o",
                      dir_.filePath("x.l47")})
                 .exitCode,
             1); // the model matches; only the port is missing
    QCOMPARE(lmdtool({"read", "--model", "x", "-o", dir_.filePath("a.L47")}).exitCode, 2);
    QCOMPARE(lmdtool({"write"}).exitCode, 2);
    QCOMPARE(lmdtool({"write", dir_.filePath("a.txt")}).exitCode, 2);
}

// A file the editors would refuse is not sent without --force: the problems on stderr, exit 1,
// and the radio hears nothing. A file without an error goes, its warnings said on the way.
void LmdtoolTransferTest::writeChecksFirst() {
    const QString memory = dir_.filePath("checked-radio.L47");
    QFile::remove(memory);
    RadioSimProcess radio({"--model", "lmd470", "--memory", memory});
    QVERIFY(!radio.device().isEmpty());

    const QString bad = dir_.filePath("band3-tx440.L47");
    QCOMPARE(lmdtool({"new", "--model", "lmd470", "--band", "3", "-o", bad}).exitCode, 0);
    QByteArray bytes = ConfigFile::read(bad).value();
    // Channel 1 transmits on 440 MHz: count 35200 on the 12.5 kHz step of the band.
    const int tx = ImageOffset::ChannelTable + 3;
    bytes[tx] = char(35200 >> 16);
    bytes[tx + 1] = char((35200 >> 8) & 0xFF);
    bytes[tx + 2] = char(35200 & 0xFF);
    QVERIFY(ConfigFile::writeBytes(bad, bytes).ok());

    const ToolRun refused = lmdtool({"write", "--port", radio.device(), "--yes", bad});
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
    QCOMPARE(refused.err,
             QStringLiteral("error: ch1.tx: 440.00000: Data must be in the range of  450- 490\n"
                            "lmdtool: %1: 1 error; not sent (--force sends it anyway)\n")
                 .arg(bad));
    QVERIFY2(!radio.log().contains("command"), qPrintable(radio.log()));
    QVERIFY(!QFile::exists(memory));

    const QString good = dir_.filePath("band3.L47");
    QCOMPARE(lmdtool({"new", "--model", "lmd470", "--band", "3", "-o", good}).exitCode, 0);
    const ToolRun sent = lmdtool({"write", "--port", radio.device(), "--yes", good});
    QCOMPARE(sent.err, QString());
    QCOMPARE(sent.out, QStringLiteral("Send Data Successful\n"));
    QCOMPARE(sent.exitCode, 0);

    const ToolRun forced = lmdtool({"write", "--port", radio.device(), "--yes", "--force", bad});
    QCOMPARE(forced.exitCode, 0);
    QVERIFY2(forced.err.endsWith(QStringLiteral("%1: 1 error; sent anyway (--force)\n").arg(bad)),
             qPrintable(forced.err));
    QCOMPARE(ConfigFile::read(memory).value().mid(tx, 3), bytes.mid(tx, 3));
}

// compare: the radio read as 'read' reads it (one backup), then diff's lines with FILE as A and
// the radio as B on stdout, the read's messages on stderr; FILE and the radio stay as they were.
void LmdtoolTransferTest::compareWithTheRadio() {
    const ModelProfile& profile = analogKit().profile;
    const QString file = dir_.filePath("compared.L47");
    QVERIFY(ConfigFile::writeBytes(file, sampleBytes(0x03)).ok());
    const QString memory = dir_.filePath("compared-radio.L47");
    ProgrammingImage radioImage;
    radioImage.loadBytes(sampleBytes(0x03));
    radioImage.storeChecksum();
    QVERIFY(ConfigFile::write(memory, radioImage).ok());
    RadioSimProcess radio({"--model", "lmd470", "--memory", memory});
    QVERIFY(!radio.device().isEmpty());

    // FILE holds what the radio holds, but for a checksum that its edits left stale: as the
    // write would send FILE with its checksum refreshed, the two are equal.
    const QStringList before = backupFiles(profile);
    ToolRun run = lmdtool({"compare", "--port", radio.device(), file}, "\n");
    QVERIFY2(run.err.contains("Make Sure Programming Cable is Connected"), qPrintable(run.err));
    QVERIFY(run.err.endsWith("Receive Data Successful\n"));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(backupFiles(profile).size(), before.size() + 1);
    run = lmdtool({"compare", "--port", radio.device(), "--yes", "--no-backup", file});
    QCOMPARE(run.err, QStringLiteral("Receive Data Successful\n"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(backupFiles(profile).size(), before.size() + 1);
    QCOMPARE(ConfigFile::read(file).value(), sampleBytes(0x03));
    QVERIFY(ConfigFile::write(file, radioImage).ok());

    // The radio changed in a value, the name and a bit no value shows: diff's very lines, FILE
    // as A and the radio as B.
    ProgrammingImage changed = radioImage;
    changed.set(ImageOffset::TimeOutTime, 60);
    changed.setRadioNameText(QStringLiteral("EAST GATE"));
    changed.set(20, changed.at(20) ^ 0x10);
    changed.storeChecksum();
    const QString changedFile = dir_.filePath("changed-radio.L47");
    QVERIFY(ConfigFile::write(changedFile, changed).ok());
    RadioSimProcess other({"--model", "lmd470", "--memory", changedFile});
    const ToolRun diff = lmdtool({"diff", file, changedFile});
    QCOMPARE(diff.exitCode, 1);
    QCOMPARE(diff.out.count('\n'), 3);
    run = lmdtool({"compare", "--port", other.device(), "--yes", "--no-backup", file});
    QCOMPARE(run.out, diff.out);
    QCOMPARE(run.exitCode, 1);
    run = lmdtool({"compare", "--json", "--port", other.device(), "--yes", "--no-backup", file});
    QCOMPARE(run.exitCode, 1);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(json.value("equal").toBool(true), false);
    QCOMPARE(json.value("fields").toArray().size(), 2);
    QCOMPARE(json.value("bytes").toArray().size(), 1);
    QCOMPARE(json.value("a").toString(), file);
    QCOMPARE(json.value("b").toString(), "radio on " + other.device());
    QCOMPARE(ConfigFile::read(file).value(), radioImage.radioBytes());
    QCOMPARE(ConfigFile::read(changedFile).value(), changed.radioBytes());
}

// Trouble is exit status 2, with the read's own message where the read failed.
void LmdtoolTransferTest::compareTrouble_data() {
    QTest::addColumn<QStringList>("radioArgs");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("checksum") << QStringList{"--bad-checksum"} << QStringList{"--yes", "@"} << ""
                              << "Check Sum Error!";
    QTest::newRow("no answer") << QStringList{"--silence"} << QStringList{"--yes", "@"} << ""
                               << "LMD-470 Time Out!";
    QTest::newRow("cancelled") << QStringList() << QStringList{"@"} << "c\n" << "Cancelled";
    QTest::newRow("port") << QStringList() << QStringList{"--yes", "--port", "/dev/lmd-no-such", "@"}
                          << "" << "lmdtool: Error Opening Com Port: /dev/lmd-no-such: no such device";
    QTest::newRow("missing file") << QStringList() << QStringList{"--yes", "@none"} << ""
                                  << "lmdtool: ";
    QTest::newRow("no file") << QStringList() << QStringList{"--yes"} << "" << "give exactly one FILE";
}

void LmdtoolTransferTest::compareTrouble() {
    QFETCH(QStringList, radioArgs);
    QFETCH(QStringList, args);
    QFETCH(QString, input);
    QFETCH(QString, message);
    RadioSimProcess radio(QStringList{"--model", "lmd470"} + radioArgs);
    QVERIFY(!radio.device().isEmpty());
    const QString file = dir_.filePath("trouble.L47");
    QVERIFY(ConfigFile::writeBytes(file, sampleBytes(0x03)).ok());
    QStringList line{"compare"};
    if (!args.contains("--port"))
        line << "--port" << radio.device();
    for (const QString& a : args)
        line << (a == "@" ? file : a == "@none" ? dir_.filePath("none.L47") : a);
    const ToolRun run = lmdtool(line, input.toUtf8());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(ConfigFile::read(file).value(), sampleBytes(0x03));
    if (message == "Cancelled" || message.startsWith("lmdtool"))
        QVERIFY(!radio.log().contains("command"));
}

QTEST_GUILESS_MAIN(LmdtoolTransferTest)
#include "tst_lmdtool_transfer.moc"
