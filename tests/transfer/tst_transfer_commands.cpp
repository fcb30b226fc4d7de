#include "analog/analog_channel_record.h"
#include "image/config_file.h"
#include "models/app_settings.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "radio_sim_process.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "shell/transfer_commands.h"
#include "image/conversions.h"
#include "kits/program_kits.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

#include <QAction>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

// The transfers as the programs wire them: menu commands of the main window, commands that
// are disabled while a transfer runs, and a close that asks before it stops one.
class TestTransferCommands : public QObject {
    Q_OBJECT

    TestEnvironment dir_; // settings, backups and test files
    ScriptedPrompter prompter_;

    // parts: the program's own (with the check), or the transfers alone.
    std::unique_ptr<MainWindow> makeWindow(const ModelProfile& profile, const QString& device,
                                           const ProgramParts* programParts = nullptr) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, profile.settingsApplication,
                    profile.settingsApplication);
        s.clear();
        s.setValue(QStringLiteral("ComPort/Port"), device);
        s.sync();
        ProgramParts parts;
        if (programParts)
            parts = *programParts;
        else
            addTransferCommands(parts);
        auto window = std::make_unique<MainWindow>(
            profile, parts, prompter_, ShellEnvironment{dir_.path(), [](const QString&) {
                                                            PortCheck check;
                                                            check.ok = true;
                                                            return check;
                                                        }});
        window->show();
        window->startUp();
        prompter_ = ScriptedPrompter();
        return window;
    }
    static bool enabled(MainWindow& w, const char* item) {
        return w.commands().menuAction(QLatin1String(item))->isEnabled();
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void readFromTheMenu() {
        // A full-duplex 900 MHz radio: the read brings its image, its band and its build.
        Document radio(analogKit().profile);
        buildStartupImage(radio, 8);
        radio.image.set(ImageOffset::OpFlags, 0x23);
        radio.image.set(ImageOffset::NumChannels, 5);
        radio.image.storeChecksum();
        const QString memory = dir_.filePath(QStringLiteral("radio.L47"));
        QVERIFY(ConfigFile::write(memory, radio.image).ok());
        RadioSimProcess sim({"--duplex", "--memory", memory});
        QVERIFY(!sim.device().isEmpty());

        auto window = makeWindow(analogKit().profile, sim.device());
        QVERIFY(window->commands().menuAction(QStringLiteral("mnuUpload")));
        window->commands().menuAction(QStringLiteral("mnuUpload"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(
            prompter_.texts().contains(QStringLiteral("Receive Data Successful")), 10000);
        QTRY_VERIFY(enabled(*window, "mnuOpen"));
        QCOMPARE(window->document().image.radioBytes(), radio.image.radioBytes());
        QCOMPARE(window->document().band.bandIndex, 8);
        QVERIFY(window->document().fullDuplex);
        QCOMPARE(window->document().channelCount, 5);
        QVERIFY(window->document().dataSaved); // a read leaves it as it was
        QCOMPARE(AppSettings(analogKit().profile).band(), 8);
        QCOMPARE(prompter_.messages.first().title, QStringLiteral("Receive Data"));
        // The start-up data is no loss: the cable question keeps OK as its default.
        QCOMPARE(prompter_.messages.first().defaultAnswer, std::nullopt);

        // The data just read is in no file, though DataSaved still holds: the next read's cable
        // question keeps it on Return, and no command reaches the radio.
        prompter_.clear();
        window->commands().menuAction(QStringLiteral("mnuUpload"))->trigger();
        QTRY_VERIFY(enabled(*window, "mnuOpen"));
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages.first().defaultAnswer, std::optional<Answer>(Answer::Cancel));
        QCOMPARE(sim.log().count(QStringLiteral("read command")), 1);
    }

    void commandsBlockedAndCloseAsksWhileRunning() {
        // A paced write takes well over a second: long enough to look at the window meanwhile.
        RadioSimProcess sim({"--model", "lmdd470", "--pace"});
        QVERIFY(!sim.device().isEmpty());
        auto window = makeWindow(p25Kit().profile, sim.device());
        window->commands().menuAction(QStringLiteral("mnuDownload"))->trigger();
        QTRY_VERIFY(!enabled(*window, "mnuOpen"));
        for (const char* item : {"mnuSave", "mnuUpload", "mnuDownload", "mnuCommport"})
            QVERIFY2(!enabled(*window, item), item);
        for (const char* item : {"mnuHelp2", "mnuSupport", "mnuExit"})
            QVERIFY2(enabled(*window, item), item);

        // The service gestures wait as the menu commands do.
        window->serviceGesture(ServiceGesture::MemoryView);
        QVERIFY(!window->childForms().form("Sram"));

        // No: the transfer goes on and the program stays open.
        prompter_.clear();
        prompter_.answers = {Answer::No};
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages.last().icon, MessageIcon::Exclamation);
        QCOMPARE(prompter_.lastText(), QStringLiteral("A transfer with the LMD-D470 is running."
                                                      "\r\nStop it and quit anyway?"));
        QVERIFY(!enabled(*window, "mnuOpen"));

        // Yes: one question, then the transfer ends with the port closed and the program ends.
        prompter_.clear();
        prompter_.answers = {Answer::Yes};
        QVERIFY(window->close());
        QCOMPARE(prompter_.messages.size(), 1);
        QSerialPort port(sim.device());
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    }

    // File > Exit with unsaved data during a write asks one question; No leaves the transfer
    // running and the program open, and a later close asks again.
    void exitDuringTransferAsksOnce() {
        RadioSimProcess sim({"--model", "lmd470", "--pace"});
        QVERIFY(!sim.device().isEmpty());
        auto window = makeWindow(analogKit().profile, sim.device());
        window->document().markImageChanged();
        window->commands().menuAction(QStringLiteral("mnuDownload"))->trigger();
        QTRY_VERIFY(!enabled(*window, "mnuOpen"));
        prompter_.clear();
        prompter_.answers = {Answer::No};
        window->commands().menuAction(QStringLiteral("mnuExit"))->trigger();
        QCOMPARE(prompter_.texts(),
                 QStringList{"Current data not saved!\r\nA transfer with the LMD-470 is "
                             "running.\r\nStop it and quit anyway?"});
        QVERIFY(window->isVisible());
        // The write runs to its end and reports it.
        QTRY_VERIFY_WITH_TIMEOUT(prompter_.texts().contains(QStringLiteral("Send Data Successful")),
                                 10000);
        QTRY_VERIFY(enabled(*window, "mnuOpen"));

        // The refused exit left nothing confirmed: the next close asks about the data.
        prompter_.clear();
        prompter_.answers = {Answer::No};
        QVERIFY(!window->close());
        QCOMPARE(prompter_.texts(), QStringList{"Current data not saved!\r\nQuit program anyway?"});
    }

    // Send Upload runs the check first: with an error it asks before the cable question, No
    // (the default) sends nothing; Yes goes on as described. Warnings alone ask nothing more.
    void writeWithErrorsAsksFirst() {
        const QString memory = dir_.filePath(QStringLiteral("checked.L47"));
        QFile::remove(memory);
        RadioSimProcess sim({"--model", "lmd470", "--memory", memory});
        QVERIFY(!sim.device().isEmpty());
        const ProgramParts parts = programParts(analogKit());
        auto window = makeWindow(analogKit().profile, sim.device(), &parts);
        Document& doc = window->document();
        {
            // Channel 1 transmits on 10 MHz, outside every band.
            AnalogChannelRecord rec(doc.image, 0);
            rec.setTxCount(freqToCount(10e6, rec.refDivider()));
        }
        const QString error = analogKit().check(doc).problems.first().line();
        QVERIFY2(error.startsWith(QStringLiteral("error: ch1.tx: 010.00000: Data must be in the "
                                                 "range of ")),
                 qPrintable(error));

        prompter_.clear();
        prompter_.answers = {Answer::No};
        window->commands().menuAction(QStringLiteral("mnuDownload"))->trigger();
        QTRY_VERIFY(enabled(*window, "mnuOpen"));
        QCOMPARE(prompter_.messages.size(), 1);
        const MessageRequest& question = prompter_.messages.first();
        QCOMPARE(question.buttons, MessageButtons::YesNo);
        QCOMPARE(question.defaultAnswer, std::optional<Answer>(Answer::No));
        QVERIFY2(question.text.startsWith(QStringLiteral("This configuration has 1 error that the "
                                                         "editors refuse:\r\nCh 1, Tx "
                                                         "Frequency, 010.00000: Data must be")),
                 qPrintable(question.text));
        QVERIFY(question.text.endsWith(QStringLiteral("\r\n\r\nSend it anyway?")));
        QTest::qWait(200);
        QVERIFY2(!sim.log().contains(QStringLiteral("command")), qPrintable(sim.log()));
        QVERIFY(!QFile::exists(memory));

        // Yes: the cable question as described, then the data as it is.
        prompter_.clear();
        prompter_.answers = {Answer::Yes};
        window->commands().menuAction(QStringLiteral("mnuDownload"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(prompter_.texts().contains(QStringLiteral("Send Data Successful")),
                                 10000);
        QCOMPARE(prompter_.messages.size(), 3);
        QCOMPARE(prompter_.messages[1].title, QStringLiteral("Send Data To LMD-470"));
        QTRY_COMPARE(ConfigFile::read(memory).value(), doc.image.radioBytes());

        // A warning alone asks nothing more than the cable question.
        {
            AnalogChannelRecord rec(doc.image, 0);
            rec.setTxCount(AnalogChannelRecord(doc.image, 1).txCount());
            rec.setPlEncode(true);
            rec.setTxCode(rec.rx1Code());
        }
        QVERIFY(!analogKit().check(doc).hasErrors());
        QVERIFY(analogKit().check(doc).warnings() > 0);
        QTRY_VERIFY(enabled(*window, "mnuOpen"));
        prompter_.clear();
        window->commands().menuAction(QStringLiteral("mnuDownload"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(prompter_.texts().contains(QStringLiteral("Send Data Successful")),
                                 10000);
        QCOMPARE(prompter_.messages.first().title, QStringLiteral("Send Data To LMD-470"));
    }

    // A read says in the status bar what the check finds in the radio's data.
    void readNotesTheCheck() {
        Document radio(analogKit().profile);
        buildStartupImage(radio, 3);
        AnalogChannelRecord(radio.image, 0).setTxCount(freqToCount(440e6, 1024));
        radio.image.storeChecksum();
        const QString memory = dir_.filePath(QStringLiteral("noted.L47"));
        QVERIFY(ConfigFile::write(memory, radio.image).ok());
        RadioSimProcess sim({"--memory", memory});
        QVERIFY(!sim.device().isEmpty());
        const ProgramParts parts = programParts(analogKit());
        auto window = makeWindow(analogKit().profile, sim.device(), &parts);
        window->commands().menuAction(QStringLiteral("mnuUpload"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(
            prompter_.texts().contains(QStringLiteral("Receive Data Successful")), 10000);
        QTRY_COMPARE(prompter_.notes,
                     QStringList{"Configuration check: 1 error (Data > Check Configuration)"});
    }

    void writeSendsTheImage() {
        const QString memory = dir_.filePath(QStringLiteral("written.D47"));
        RadioSimProcess sim({"--model", "lmdd470", "--memory", memory});
        auto window = makeWindow(p25Kit().profile, sim.device());
        window->document().image.set(ImageOffset::NumChannels, 7);
        window->commands().menuAction(QStringLiteral("mnuDownload"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(prompter_.texts().contains(QStringLiteral("Send Data Successful")),
                                 10000);
        QCOMPARE(prompter_.messages.first().title, QStringLiteral("Send Data To LMD-D470"));
        // The checksum was refreshed before sending, and the radio holds exactly the image.
        QCOMPARE(window->document().image.at(383), window->document().image.checksum());
        QTRY_COMPARE(ConfigFile::read(memory).value(), window->document().image.radioBytes());
    }
};

QTEST_MAIN(TestTransferCommands)
#include "tst_transfer_commands.moc"
