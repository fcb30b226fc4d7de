// Read and write end to end: the real QSerialPort path against the simulated radio on a
// pseudo-terminal, through the controller the programs use, with the radio's own time limits.
#include "radio_sim_process.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"
#include "support/test_names.h"

#include "image/config_file.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "support/kits.h"
#include "transfer/backups.h"
#include "transfer/port_check.h"
#include "transfer/qserial_link.h"
#include "transfer/read_session.h"
#include "transfer/transfer_controller.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWidgets>

namespace {
// What a failure row sets up beyond the simulated radio's own fault.
enum class Setup { Plain, NoPort, CancelCable, DuplexData };
} // namespace
Q_DECLARE_METATYPE(Setup)

namespace {

struct ProgressSeen {
    bool shown = false;
    QString caption;
    int maxValue = -1;
};

// One program instance: the document, the scripted prompts and the controller.
struct Program {
    explicit Program(const ModelProfile& profile)
        : doc(profile), controller(doc, prompter, &window) {
        buildStartupImage(doc, profile.defaultBand);
        AppSettings(profile).keepBandOf(doc); // the program keeps the band its data settles on
        window.resize(640, 480);
        window.show();
    }

    // Runs a command to its end (bounded) and watches the progress window meanwhile.
    bool run(const std::function<void()>& command) {
        QSignalSpy finished(&controller, &TransferController::finished);
        command();
        QElapsedTimer clock;
        clock.start();
        QPointer<QProgressBar> watched;
        while (finished.isEmpty() && clock.elapsed() < 15000) {
            if (auto* w = window.findChild<QWidget*>(QStringLiteral("frmProgressBar"))) {
                auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
                if (w->isVisible() && bar && bar != watched) {
                    progress.shown = true;
                    progress.caption = w->windowTitle();
                    progress.maxValue = std::max(progress.maxValue, bar->value());
                    // Every value, however briefly it stands.
                    QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int v) {
                        progress.maxValue = std::max(progress.maxValue, v);
                    });
                    watched = bar;
                }
            }
            QTest::qWait(5);
        }
        return !finished.isEmpty();
    }

    QWidget window;
    Document doc;
    ScriptedPrompter prompter;
    TransferController controller;
    ProgressSeen progress;
};

// A radio memory that differs from every start-up image.
QByteArray radioMemory(const ModelProfile& profile, int band, bool duplex) {
    Document doc(profile);
    buildStartupImage(doc, band);
    doc.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, duplex);
    doc.image.setRadioNameText(QStringLiteral("SITE 7 REPEATER"));
    doc.image.set(ImageOffset::UnitId, 0x42);
    doc.image.set(ImageOffset::HomeChannel, 3);
    doc.image.storeChecksum();
    return doc.image.radioBytes();
}

// The backups of a model, oldest first (their names begin with the date and time).
QStringList backupFiles(const ModelProfile& profile) {
    return QDir(Backups::folder(profile)).entryList(QDir::Files, QDir::Name);
}

// The backups made since before was taken (a name may sort before older ones: " (2)").
QStringList newBackups(const ModelProfile& profile, const QStringList& before) {
    QStringList added;
    for (const QString& name : backupFiles(profile)) {
        if (!before.contains(name))
            added << name;
    }
    return added;
}

QByteArray backupBytes(const ModelProfile& profile, const QString& name) {
    QFile file(QDir(Backups::folder(profile)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool portIsFree(const QString& device, const ModelProfile& profile) {
    return testProgrammingPort(device, profile.protocol).ok;
}

} // namespace

class TransferRadioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readRoundTrip_data();
    void readRoundTrip();
    void writeRoundTrip_data();
    void writeRoundTrip();
    void failures_data();
    void failures();
    void timeLimits_data();
    void timeLimits();
    void radioRefusesHalvesTooClose();
    void radioHearsOnlyItsLineSpeed();
    void hungUpLineClosesThePortOnce();
    void closingDuringReadEndsCleanly();
    void backupThatCannotBeWritten();
    void closingProgressWindowAsks_data();
    void closingProgressWindowAsks();

private:
    TestEnvironment dir_; // settings, backups and test files
};

void TransferRadioTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Settings of the programs go to the test's folder, never to the developer's own.
    QVERIFY(
        QFile::exists(qEnvironmentVariable("LMD_BIN_DIR") + QStringLiteral("/lmd470-radiosim")));
}

void TransferRadioTest::readRoundTrip_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("radioBand");
    QTest::newRow("LMD-470") << "lmd470" << Build::Simplex << 0;
    QTest::newRow("LMD-472") << "lmd470" << Build::Duplex << 1;
    QTest::newRow("LMD-D470") << "lmdd470" << Build::Simplex << 2;
}

void TransferRadioTest::readRoundTrip() {
    QFETCH(QString, model);
    QFETCH(Build, build);
    const bool duplex = build == Build::Duplex;
    QFETCH(int, radioBand);
    const ModelProfile& profile = ModelKits::byCliName(model)->profile;
    const QString memoryFile =
        dir_.filePath(model + QStringLiteral("-read.") + profile.fileExtension);
    const QByteArray memory = radioMemory(profile, radioBand, duplex);
    QVERIFY(ConfigFile::writeBytes(memoryFile, memory).ok());

    // At line speed, as a radio sends, so the progress window is there long enough to see.
    QStringList args{"--model", model, "--memory", memoryFile, "--pace"};
    if (duplex)
        args << "--duplex";
    RadioSimProcess radio(args);
    QVERIFY(!radio.device().isEmpty());

    Program program(profile);
    program.doc.dataSaved = false;
    program.doc.image.set(ProgrammingImage::Size - 1, 0x77);
    const QStringList backupsBefore = backupFiles(profile);
    QSignalSpy started(&program.controller, &TransferController::started);
    program.prompter.answers = {Answer::Ok};
    QVERIFY(program.run([&] { program.controller.startRead(radio.device()); }));

    QCOMPARE(started.count(), 1);
    QCOMPARE(program.prompter.messages.size(), 2);
    const MessageRequest& cable = program.prompter.messages[0];
    QCOMPARE(cable.text, "Make Sure Programming Cable is Connected to Programming Port On " +
                             profile.radioName);
    QCOMPARE(cable.title, QStringLiteral("Receive Data"));
    QCOMPARE(cable.buttons, MessageButtons::OkCancel);
    // The read replaces data that is not saved: Return keeps it.
    QCOMPARE(cable.defaultAnswer, std::optional<Answer>(Answer::Cancel));
    QCOMPARE(program.prompter.messages[1].text, QStringLiteral("Receive Data Successful"));
    QCOMPARE(program.prompter.messages[1].title, QStringLiteral("Receive Data"));

    QCOMPARE(program.doc.image.radioBytes(), memory);
    QCOMPARE(program.doc.image.at(ProgrammingImage::Size - 1), uint8_t(0x77));
    QCOMPARE(program.doc.band.bandIndex, radioBand);
    QCOMPARE(program.doc.fullDuplex, duplex);
    QCOMPARE(AppSettings(profile).band(), radioBand);
    QVERIFY(!program.doc.dataSaved); // a read leaves DataSaved alone

    // One new backup: the bytes read, named by the time, the direction and the radio.
    const QStringList backups = newBackups(profile, backupsBefore);
    QCOMPARE(backups.size(), 1);
    QVERIFY2(backups[0].contains(QRegularExpression(" read SITE 7 REPEATER( \\(\\d+\\))?\\." +
                                                    profile.fileExtension + "$")),
             qPrintable(backups[0]));
    QCOMPARE(backupBytes(profile, backups[0]), memory);

    QVERIFY(program.progress.shown);
    QCOMPARE(program.progress.caption, "Receiving Data from " + profile.radioName);
    QCOMPARE(program.progress.maxValue, 12);
    QVERIFY(!program.window.findChild<QWidget*>(QStringLiteral("frmProgressBar")));
    QVERIFY(portIsFree(radio.device(), profile));
}

void TransferRadioTest::writeRoundTrip_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<Build>("build");
    QTest::newRow("LMD-470 simplex") << "lmd470" << Build::Simplex;
    QTest::newRow("LMD-472 full duplex") << "lmd470" << Build::Duplex;
    QTest::newRow("LMD-D470") << "lmdd470" << Build::Simplex;
}

void TransferRadioTest::writeRoundTrip() {
    QFETCH(QString, model);
    QFETCH(Build, build);
    const bool duplex = build == Build::Duplex;
    const ModelProfile& profile = ModelKits::byCliName(model)->profile;
    const QString memoryFile =
        dir_.filePath(model + QStringLiteral("-write.") + profile.fileExtension);
    QFile::remove(memoryFile);
    // At line speed: the radio times the quiet line between the halves of each block.
    QStringList args{"--model", model, "--memory", memoryFile, "--pace"};
    if (duplex)
        args << "--duplex";
    RadioSimProcess radio(args);
    QVERIFY(!radio.device().isEmpty());

    Program program(profile);
    program.doc.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, duplex);
    program.doc.image.setRadioNameText(QStringLiteral("NORTH RIDGE 2"));
    program.doc.image.set(ImageOffset::Checksum, 0x00); // stale: recomputed before sending
    program.doc.dataSaved = false;
    const BandVariables band = program.doc.band;
    const QStringList backupsBefore = backupFiles(profile);
    QVERIFY(program.run([&] { program.controller.startWrite(radio.device()); }));

    QCOMPARE(program.prompter.messages.size(), 2);
    QCOMPARE(program.prompter.messages[0].title, "Send Data To " + profile.radioName);
    QVERIFY2(program.prompter.messages[1].text == QStringLiteral("Send Data Successful"),
             qPrintable(radio.log()));
    QCOMPARE(program.prompter.messages[1].title, QStringLiteral("Send Data"));
    QCOMPARE(program.doc.image.at(ImageOffset::Checksum), program.doc.image.checksum());

    const Result<QByteArray> stored = ConfigFile::read(memoryFile);
    QVERIFY2(stored.ok(), qPrintable(stored.error()));
    QCOMPARE(stored.value(), program.doc.image.radioBytes());
    // One new backup, byte for byte what the radio received.
    const QStringList backups = newBackups(profile, backupsBefore);
    QCOMPARE(backups.size(), 1);
    QVERIFY2(backups[0].contains(QRegularExpression(" write NORTH RIDGE 2( \\(\\d+\\))?\\." +
                                                    profile.fileExtension + "$")),
             qPrintable(backups[0]));
    QCOMPARE(backupBytes(profile, backups[0]), stored.value());
    QVERIFY(!program.doc.dataSaved);
    QVERIFY(program.doc.band == band);
    QVERIFY(program.progress.shown);
    QCOMPARE(program.progress.caption, "Sending Data to " + profile.radioName);
    QCOMPARE(program.progress.maxValue, 12);

    // Every block's second half came 200 ms or more after its first half had left the line.
    const QRegularExpression gapLine(QStringLiteral("block (\\d): second half ([0-9.]+) ms"));
    QList<double> gaps;
    for (auto m = gapLine.globalMatch(radio.log()); m.hasNext();)
        gaps << m.next().captured(2).toDouble();
    QCOMPARE(gaps.size(), 6);
    for (double gap : gaps)
        QVERIFY2(gap >= 200.0, qPrintable(radio.log()));
    QVERIFY(!program.window.findChild<QWidget*>(QStringLiteral("frmProgressBar")));
    QVERIFY(portIsFree(radio.device(), profile));
}

namespace {
QString forModel(QString text, const ModelProfile& profile) {
    return text.replace(QStringLiteral("LMD-470"), profile.radioName);
}

// The failures before the data phase: the same rows for a read and a write.
template <typename Row> void addCommandPhaseRows(Row row) {
    const int none = int(MessageIcon::None);
    *row("port cannot be opened") << QStringList() << Setup::NoPort << "Error Opening Com Port"
                                  << none << Shown::No;
    *row("cancel at the cable prompt")
        << QStringList() << Setup::CancelCable << QString() << none << Shown::No;
    *row("wrong answer") << QStringList{"--wrong-answer"} << Setup::Plain
                         << "LMD-470 Not Responding!" << none << Shown::No;
    *row("no answer") << QStringList{"--silence"} << Setup::Plain << "LMD-470 Time Out!" << none
                      << Shown::No;
    *row("stray bytes before the answer")
        << QStringList{"--stray"} << Setup::Plain << "LMD-470 Not Responding!" << none << Shown::No;
}
} // namespace

// Every way a read or a write can fail, one row each: the one message, the image untouched
// (a write stores only its checksum, once the cable was confirmed), the port closed and free.
void TransferRadioTest::failures_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QStringList>("radioArgs");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message"); // "LMD-470" is replaced by the model's name
    QTest::addColumn<int>("icon");
    QTest::addColumn<Shown>("progress");

    const int none = int(MessageIcon::None);
    const int critical = int(MessageIcon::Critical);
    for (const QString model : {"lmd470", "lmdd470"}) {
        for (const Direction direction : {Direction::Read, Direction::Write}) {
            const bool write = direction == Direction::Write;
            auto row = [&](const char* name) {
                const QString tag =
                    model + (write ? QStringLiteral(" write: ") : QStringLiteral(" read: ")) + name;
                return &(QTest::newRow(qPrintable(tag)) << model << direction);
            };
            addCommandPhaseRows(row);
            if (!write) {
                *row("data byte late")
                    << QStringList{"--late-byte", "100", "--late-ms", "700"} << Setup::Plain
                    << "LMD-470 Time Out Error!" << none << Shown::Yes;
                *row("data stops") << QStringList{"--stop-at", "383"} << Setup::Plain
                                   << "LMD-470 Time Out Error!" << none << Shown::Yes;
                *row("checksum mismatch") << QStringList{"--bad-checksum", "--pace"} << Setup::Plain
                                          << "Check Sum Error!" << critical << Shown::Yes;
                *row("radio hangs up")
                    << QStringList{"--hang-up-after", "100", "--pace"} << Setup::Plain
                    << "Connection to LMD-470 Lost!" << none << Shown::Yes;
            } else {
                *row("block 2 not accepted") << QStringList{"--block-silent", "2"} << Setup::Plain
                                             << "LMD-470 Time Out!" << none << Shown::Yes;
                *row("block 4 answered 0x15")
                    << QStringList{"--block-nak", "4"} << Setup::Plain
                    << "Error Sending Data To LMD-470!" << none << Shown::Yes;
                *row("one final byte") << QStringList{"--final-short"} << Setup::Plain
                                       << "LMD-470 Time Out!" << none << Shown::Yes;
                *row("checksum mismatch") << QStringList{"--bad-checksum"} << Setup::Plain
                                          << "Check Sum Error!" << critical << Shown::Yes;
                *row("radio hangs up")
                    << QStringList{"--hang-up-after", "100", "--pace"} << Setup::Plain
                    << "Error Sending Data To LMD-470!\r\nConnection to LMD-470 Lost!" << none
                    << Shown::Yes;
            }
        }
    }
    QTest::newRow("lmd470 write: simplex data to an LMD-472")
        << "lmd470" << Direction::Write << QStringList{"--duplex"} << Setup::Plain
        << "You are attempting to Program\r\nan LMD-472 as Simplex!\r\nSimplex Operation "
           "Requires Different\r\nFirmware and Hardware"
        << none << Shown::No;
    QTest::newRow("lmd470 write: full-duplex data to an LMD-470")
        << "lmd470" << Direction::Write << QStringList() << Setup::DuplexData
        << "You are attempting to Program\r\nan LMD-470 as Full Duplex!\r\nDuplex Operation "
           "Requires Different\r\nFirmware and Hardware"
        << none << Shown::No;
}

void TransferRadioTest::failures() {
    QFETCH(QString, model);
    QFETCH(Direction, direction);
    const bool write = direction == Direction::Write;
    QFETCH(QStringList, radioArgs);
    QFETCH(Setup, setup);
    const bool noPort = setup == Setup::NoPort;
    const bool cancelCable = setup == Setup::CancelCable;
    const bool duplexData = setup == Setup::DuplexData;
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(Shown, progress);
    const bool progressShown = progress == Shown::Yes;
    const ModelProfile& profile = ModelKits::byCliName(model)->profile;
    RadioSimProcess radio(QStringList{"--model", model} + radioArgs);
    QVERIFY(!radio.device().isEmpty());
    const QString port = noPort ? QStringLiteral("/dev/lmd-no-such-port") : radio.device();

    Program program(profile);
    program.doc.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, duplexData);
    program.doc.image.set(ImageOffset::Checksum, 0x00);
    program.doc.dataSaved = false;
    program.doc.band.bandIndex = 3; // as if the user had chosen another band meanwhile
    AppSettings(profile).setBand(3);
    const ProgrammingImage image = program.doc.image;
    const BandVariables band = program.doc.band;
    // The data is not saved: the read's cable question would keep it by default.
    if (!noPort)
        program.prompter.answers.push_back(cancelCable ? Answer::Cancel : Answer::Ok);
    const QStringList backupsBefore = backupFiles(profile);
    QVERIFY(program.run([&] {
        if (write)
            program.controller.startWrite(port);
        else
            program.controller.startRead(port);
    }));
    QCOMPARE(backupFiles(profile), backupsBefore); // a failed transfer keeps no backup

    const QVector<MessageRequest>& shown = program.prompter.messages;
    if (message.isEmpty()) {
        QCOMPARE(shown.size(), 1); // only the cable question
    } else {
        QCOMPARE(shown.last().text, forModel(message, profile));
        QCOMPARE(shown.last().title, profile.appTitle);
        QCOMPARE(int(shown.last().icon), icon);
        QCOMPARE(shown.last().buttons, MessageButtons::Ok);
    }
    // The port's failures say which device and why.
    if (noPort) {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.last().detail.contains(port), qPrintable(shown.last().detail));
    }
    if (radioArgs.contains("--hang-up-after"))
        QVERIFY2(shown.last().detail.startsWith(port + ": "), qPrintable(shown.last().detail));
    ProgrammingImage expected = image;
    if (write && !noPort && !cancelCable)
        expected.storeChecksum();
    QVERIFY(program.doc.image == expected);
    QVERIFY(program.doc.band == band);
    QVERIFY(!program.doc.dataSaved);
    QCOMPARE(AppSettings(profile).band(), 3);
    QCOMPARE(program.progress.shown, progressShown);
    QVERIFY(!program.window.findChild<QWidget*>(QStringLiteral("frmProgressBar")));
    if (!radioArgs.contains("--hang-up-after"))
        QVERIFY(portIsFree(radio.device(), profile));
    if (noPort || cancelCable)
        QVERIFY2(!radio.log().contains(QStringLiteral("command")), qPrintable(radio.log()));
}

// The radio's limits, each met at 0.9 times and missed at 1.1 times, against a radio at line
// speed: the answer to a command, a data byte of a read (its limit restarts for each byte), a
// block's accept and the final bytes of a write.
void TransferRadioTest::timeLimits_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<QString>("failure"); // "LMD-470" is replaced by the model's name

    const TransferTimings t;
    QTest::newRow("read: command answer")
        << "lmd470" << Direction::Read << QStringList{"--late-answer"} << t.answerMs
        << "LMD-470 Time Out!";
    QTest::newRow("read: data byte 200")
        << "lmd470" << Direction::Read << QStringList{"--late-byte", "200"} << t.readByteMs
        << "LMD-470 Time Out Error!";
    QTest::newRow("P25 read: data byte 383")
        << "lmdd470" << Direction::Read << QStringList{"--late-byte", "383"} << t.readByteMs
        << "LMD-470 Time Out Error!";
    QTest::newRow("write: command answer")
        << "lmd470" << Direction::Write << QStringList{"--late-answer"} << t.answerMs
        << "LMD-470 Time Out!";
    QTest::newRow("write: accept of block 3")
        << "lmd470" << Direction::Write << QStringList{"--late-accept", "3"} << t.blockAcceptMs
        << "LMD-470 Time Out!";
    QTest::newRow("write: final bytes")
        << "lmd470" << Direction::Write << QStringList{"--late-final"} << t.finalAnswerMs
        << "LMD-470 Time Out!";
}

void TransferRadioTest::timeLimits() {
    QFETCH(QString, model);
    QFETCH(Direction, direction);
    const bool write = direction == Direction::Write;
    QFETCH(QStringList, fault);
    QFETCH(int, limitMs);
    QFETCH(QString, failure);
    const ModelProfile& profile = ModelKits::byCliName(model)->profile;
    for (const int percent : {90, 110}) {
        const int lateMs = limitMs * percent / 100;
        RadioSimProcess radio(
            QStringList{"--model", model, "--pace", "--late-ms", QString::number(lateMs)} + fault);
        QVERIFY(!radio.device().isEmpty());
        Program program(profile);
        QVERIFY(program.run([&] {
            if (write)
                program.controller.startWrite(radio.device());
            else
                program.controller.startRead(radio.device());
        }));
        const QString expected = percent < 100 ? (write ? QStringLiteral("Send Data Successful")
                                                        : QStringLiteral("Receive Data Successful"))
                                               : forModel(failure, profile);
        QVERIFY2(program.prompter.lastText() == expected,
                 qPrintable(QStringLiteral("%1 ms late: %2\n%3")
                                .arg(lateMs)
                                .arg(program.prompter.lastText(), radio.log())));
        // Beyond the limit the program has given up before the radio answers.
        if (percent < 100)
            QVERIFY2(radio.log().contains(QStringLiteral(" late")), qPrintable(radio.log()));
    }
}

// The radio needs 200 ms of quiet line between the halves of a block; a program that pauses
// less gets the block refused.
void TransferRadioTest::radioRefusesHalvesTooClose() {
    RadioSimProcess radio({"--model", "lmd470", "--pace"});
    Program program(analogKit().profile);
    TransferTimings hurried;
    hurried.halfPauseMs = 150;
    program.controller.setTimings(hurried);
    QVERIFY(program.run([&] { program.controller.startWrite(radio.device()); }));
    QCOMPARE(program.prompter.lastText(), QStringLiteral("Error Sending Data To LMD-470!"));
    QVERIFY2(radio.log().contains(QStringLiteral("block 0 refused")), qPrintable(radio.log()));
}

// A radio at 9600 bit/s hears a program at 19200 as noise and never answers.
void TransferRadioTest::radioHearsOnlyItsLineSpeed() {
    RadioSimProcess radio({"--model", "lmd470"});
    ModelProfile tooFast = analogKit().profile;
    tooFast.protocol.lineSettings = QStringLiteral("19200,N,8,1");
    QSerialLink link;
    QVERIFY(link.open(radio.device(), tooFast.protocol).ok);
    ReadSession session(link, tooFast);
    QSignalSpy done(&session, &TransferSession::finished);
    session.start();
    QVERIFY(done.wait(5000));
    QCOMPARE(session.result().message.text, QStringLiteral("LMD-470 Time Out!"));
    QVERIFY2(radio.log().contains(QStringLiteral("the radio listens at 9600")),
             qPrintable(radio.log()));
}

// A line that hangs up mid-read is reported once, the port is closed at once, and the read
// ends with the connection-lost message instead of running on into its time limit.
void TransferRadioTest::hungUpLineClosesThePortOnce() {
    RadioSimProcess radio({"--model", "lmd470", "--pace", "--hang-up-after", "100"});
    QSerialLink link;
    QVERIFY(link.open(radio.device(), analogKit().profile.protocol).ok);
    QSignalSpy lost(&link, &SerialLink::failed);
    ReadSession session(link, analogKit().profile);
    QSignalSpy done(&session, &TransferSession::finished);
    session.start();
    QVERIFY(done.wait(5000));
    QCOMPARE(session.result().message.text, QStringLiteral("Connection to LMD-470 Lost!"));
    QVERIFY(session.result().detail.startsWith(radio.device()));
    QVERIFY(!link.isOpen());
    QTest::qWait(100);
    QCOMPARE(lost.count(), 1);
}

void TransferRadioTest::closingDuringReadEndsCleanly() {
    const ModelProfile& profile = analogKit().profile;
    RadioSimProcess radio({"--model", "lmd470", "--pace"});
    Program program(profile);
    const ProgrammingImage image = program.doc.image;
    QSignalSpy finished(&program.controller, &TransferController::finished);
    program.controller.startRead(radio.device());
    QTRY_VERIFY_WITH_TIMEOUT(program.window.findChild<QWidget*>(QStringLiteral("frmProgressBar")),
                             5000);
    QVERIFY(program.controller.isRunning());
    program.controller.cancel();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(!program.controller.isRunning());
    QVERIFY(!program.window.findChild<QWidget*>(QStringLiteral("frmProgressBar")));
    QVERIFY(portIsFree(radio.device(), profile));
    QTest::qWait(700); // no late time-out message
    QCOMPARE(program.prompter.messages.size(), 1);
    QVERIFY(program.doc.image == image);
}

// The window manager may close the progress window; that asks whether to stop the transfer.
// No: the window stays and the transfer runs to its end. Yes: it ends at once, port closed.
void TransferRadioTest::closingProgressWindowAsks_data() {
    QTest::addColumn<bool>("stop");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void TransferRadioTest::closingProgressWindowAsks() {
    QFETCH(bool, stop);
    RadioSimProcess radio({"--model", "lmd470", "--pace"});
    Program program(analogKit().profile);
    QSignalSpy finished(&program.controller, &TransferController::finished);
    program.controller.startWrite(radio.device());
    QTRY_VERIFY_WITH_TIMEOUT(program.window.findChild<QWidget*>(QStringLiteral("frmProgressBar")),
                             5000);
    QWidget* progress = program.window.findChild<QWidget*>(QStringLiteral("frmProgressBar"));
    program.prompter.answers = {stop ? Answer::Yes : Answer::No};
    QVERIFY(!progress->close());
    QTRY_COMPARE(program.prompter.messages.size(), 2);
    const MessageRequest& question = program.prompter.messages.last();
    QCOMPARE(question.text, QStringLiteral("A transfer with the LMD-470 is running.\r\nStop it?"));
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.defaultAnswer, std::optional<Answer>(Answer::No));
    if (stop) {
        QCOMPARE(finished.count(), 1);
        QVERIFY(!program.window.findChild<QWidget*>(QStringLiteral("frmProgressBar")));
        QVERIFY(portIsFree(radio.device(), analogKit().profile));
        QTest::qWait(1200); // no late time-out message
        QCOMPARE(program.prompter.messages.size(), 2);
    } else {
        QVERIFY(progress->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(program.prompter.lastText(), QStringLiteral("Send Data Successful"));
    }
}

// A backups folder that cannot be made: the read succeeds and puts the data in, and one message
// after the transfer's own says why there is no backup. Switched off, no backup is tried.
void TransferRadioTest::backupThatCannotBeWritten() {
    const ModelProfile& profile = p25Kit().profile;
    const QString memoryFile = dir_.filePath(QStringLiteral("unwritable.D47"));
    const QByteArray memory = radioMemory(profile, 1, false);
    QVERIFY(ConfigFile::writeBytes(memoryFile, memory).ok());
    const QString folder = Backups::folder(profile);
    QDir().mkpath(QFileInfo(folder).path());
    QDir(folder).removeRecursively();
    {
        QFile blocker(folder); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    RadioSimProcess radio({"--model", "lmdd470", "--memory", memoryFile});
    QVERIFY(!radio.device().isEmpty());
    Program program(profile);
    QVERIFY(program.run([&] { program.controller.startRead(radio.device()); }));
    QCOMPARE(program.doc.image.radioBytes(), memory);
    QCOMPARE(program.prompter.messages.size(), 3);
    QCOMPARE(program.prompter.messages[1].text, QStringLiteral("Receive Data Successful"));
    const MessageRequest& backup = program.prompter.messages[2];
    QCOMPARE(backup.title, QStringLiteral("Backup"));
    QVERIFY2(backup.text.startsWith("The backup of the data was not written:\r\n" +
                                    QDir::toNativeSeparators(folder)),
             qPrintable(backup.text));
    QVERIFY(QFileInfo(folder).isFile());

    QVERIFY(QFile::remove(folder));
    AppSettings(profile).setBackupsEnabled(false);
    Program quiet(profile);
    QVERIFY(quiet.run([&] { quiet.controller.startRead(radio.device()); }));
    QCOMPARE(quiet.prompter.messages.size(), 2);
    QVERIFY(!QFileInfo::exists(folder));
    AppSettings(profile).setBackupsEnabled(true);
}

QTEST_MAIN(TransferRadioTest)
#include "tst_transfer_radio.moc"
