// File > Export Channels…, Import Channels… and Open Backup… in the real main window, wired as
// the programs' main() wires them, with scripted dialogs and messages.
#include "analog/analog_channel_form.h"
#include "exchange/channel_csv_commands.h"
#include "exchange/channel_table.h"
#include "image/config_file.h"
#include "kits/program_kits.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "p25/p25_channel_form.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "support/fixture_files.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"
#include "transfer/backups.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Each slot builds its own MainWindow through makeWindow and opens a copied fixture through File >
// Open. It then fills the shared prompter_ with file answers and message answers, triggers a menu
// action, and checks what the prompter recorded and what the document holds afterwards.
class TestChannelCsvCommands : public QObject {
    Q_OBJECT

    TestEnvironment env_;
    // Every window is built on this one prompter, and the prompter is only ever reassigned, never
    // replaced, so each window sees the answers scripted here. Tests fill fileAnswers and answers
    // before a trigger, and read fileDialogs and messages after it.
    ScriptedPrompter prompter_;
    // This is the folder made in initTestCase that holds the two help files; each window receives
    // it through portOpensEnvironment.
    QString programDir_;

    // The ProgramParts built here keep only the channel-data editor and the Export and Import
    // commands from the model's full parts. Open, Open Backup, Save and Exit still appear in the
    // File menu (menuPlaces checks them), so the window provides those itself.
    std::unique_ptr<MainWindow> makeWindow(const ModelProfile& profile) {
        const ProgramParts all = programParts(ModelKits::of(profile));
        ProgramParts parts;
        parts.editors.channelData = all.editors.channelData;
        for (ShellCommand command : {ShellCommand::ExportChannels, ShellCommand::ImportChannels})
            parts.commands[command] = all.commands.at(command);
        auto window = std::make_unique<MainWindow>(profile, parts, prompter_,
                                                   portOpensEnvironment(programDir_));
        window->show();
        window->startUp();
        // Resetting after startUp throws away whatever start-up recorded, so a test counts only
        // the dialogs and messages of the commands it triggers.
        prompter_ = ScriptedPrompter();
        return window;
    }

    // Opens a fixture through File > Open, as a technician would.
    void open(MainWindow& window, const QString& fixture) {
        // Each open copies the fixture into the test folder. The old copy is removed first because
        // QFile::copy fails when the target already exists, which would fail a second open of the
        // same fixture.
        const QString path = env_.filePath(fixture);
        QFile::remove(path);
        QVERIFY(QFile::copy(fixturePath(fixture), path));
        // The single file answer is what the Open dialog returns; the comparison below confirms
        // that the document took that path.
        prompter_.fileAnswers = {path};
        window.commands().menuAction("mnuOpen")->trigger();
        QCOMPARE(window.document().filePath, path);
        prompter_.clear();
    }

    // Returns the texts of the named menu's actions in menu order, skipping separators. The menu
    // is found by its object name.
    static QStringList menuTexts(MainWindow& window, const char* menu) {
        QStringList out;
        for (QAction* a : window.findChild<QMenu*>(QLatin1String(menu))->actions()) {
            if (!a->isSeparator())
                out << a->text();
        }
        return out;
    }

private slots:
    void initTestCase() {
        // Writes both help files with a short fixed body into the program folder, once for the
        // whole run.
        programDir_ = env_.filePath(QStringLiteral("program"));
        QDir().mkpath(programDir_);
        for (const char* name : {"LMD470.HLP", "LMDD470.HLP"}) {
            QFile help(QDir(programDir_).filePath(QLatin1String(name)));
            QVERIFY(help.open(QIODevice::WriteOnly));
            help.write("~ABOUT\nabout\n");
        }
    }
    void init() {
        // Clears the stored settings of both profiles before every slot, so a setting one slot
        // changes, such as Keep Backups in menuPlaces, cannot carry over into the next.
        TestEnvironment::clearSettings(analogKit().profile);
        TestEnvironment::clearSettings(p25Kit().profile);
        prompter_ = ScriptedPrompter();
    }

    // The commands sit in their places of the File and Transfer menus.
    void menuPlaces() {
        // The File menu lists exactly these six entries, in this order, with separators skipped.
        auto window = makeWindow(p25Kit().profile);
        QCOMPARE(menuTexts(*window, "mnuFile"),
                 (QStringList{"&Open", "Open &Backup\u2026", "&Save", "&Export Channels\u2026",
                              "&Import Channels\u2026", "E&xit"}));
        // With the settings cleared, Keep Backups starts checked. Triggering it turns
        // backupsEnabled off in AppSettings.
        QAction* keep = window->commands().menuAction("mnuKeepBackups");
        QVERIFY(menuTexts(*window, "mnuTransfer").contains("Keep &Backups"));
        QVERIFY(keep->isCheckable());
        QVERIFY(keep->isChecked());
        keep->trigger();
        QVERIFY(!AppSettings(p25Kit().profile).backupsEnabled());
        // A second window reads the stored value, so the unchecked state persists across windows;
        // triggering it again stores it as enabled.
        auto again = makeWindow(p25Kit().profile);
        QVERIFY(!again->commands().menuAction("mnuKeepBackups")->isChecked());
        again->commands().menuAction("mnuKeepBackups")->trigger();
        QVERIFY(AppSettings(p25Kit().profile).backupsEnabled());
    }

    // Export: a .csv named after the radio beside the open file; an existing one is replaced
    // only after the question.
    void exportWritesTheTable() {
        // Export writes the exporter's bytes unchanged, records no undo step and leaves dataSaved
        // true.
        auto window = makeWindow(analogKit().profile);
        open(*window, "edited.L47");
        const QString target = env_.filePath("NORTH RIDGE 2.csv");
        QFile::remove(target);
        // The save dialog opens at a full file path named after the radio ("NORTH RIDGE 2"), in
        // the folder of the open file.
        prompter_.fileAnswers = {target};
        window->commands().menuAction("mnuExportChannels")->trigger();
        QCOMPARE(prompter_.fileDialogs.size(), 1);
        QVERIFY(prompter_.fileDialogs[0].save);
        QCOMPARE(prompter_.fileDialogs[0].initialPath, target);
        QVERIFY(prompter_.messages.isEmpty());
        // The expected bytes come from the same exporter run on the current document, so the
        // comparison below checks that the command writes exactly them.
        const QByteArray table = exportChannelTable(window->document(), analogKit().channelTable());
        QVERIFY(!window->commands().menuAction("mnuUndo")->isEnabled()); // nothing changed
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), table);
        QVERIFY(window->document().dataSaved);

        // Writing "older" over the export makes the next export meet an existing file.
        QVERIFY(ConfigFile::writeBytes(target, "older").ok());
        prompter_.clear();
        prompter_.fileAnswers = {target};
        // Answering Cancel to the overwrite question leaves the file alone; the second round
        // answers Yes and the table replaces it.
        prompter_.answers = {Answer::Cancel};
        window->commands().menuAction("mnuExportChannels")->trigger();
        QCOMPARE(prompter_.texts(), QStringList{"File Exists...Overwrite it?"});
        QCOMPARE(ConfigFile::read(target).value().size(), 0);
        prompter_.clear();
        prompter_.fileAnswers = {target};
        prompter_.answers = {Answer::Yes};
        window->commands().menuAction("mnuExportChannels")->trigger();
        QFile again(target);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), table);
    }

    // Errors: one critical message lists them all; nothing changes, the open form included.
    void importErrorsInOneMessage() {
        // Two values are made invalid: the NAC code F7G on channel 2, and an Rx frequency of
        // 790.61250 on channel 3. Both must be reported together.
        auto window = makeWindow(p25Kit().profile);
        open(*window, "edited.D47");
        QByteArray table = exportChannelTable(window->document(), p25Kit().channelTable());
        table.replace("2,807.02500,852.02500,NAC,F7E,", "2,807.02500,852.02500,NAC,F7G,");
        table.replace("3,770.61250,770.61250,CTCSS,", "3,790.61250,770.61250,CTCSS,");
        const QString csv = env_.filePath("bad.csv");
        QVERIFY(ConfigFile::writeBytes(csv, table).ok());
        // A snapshot of the whole document state, compared after the refused import.
        const DocumentState before = window->document().state();
        prompter_.fileAnswers = {csv};
        window->commands().menuAction("mnuImportChannels")->trigger();
        QCOMPARE(prompter_.fileDialogs.size(), 1);
        // Import's dialog starts in the folder of the open file, not at a file path as Export's
        // does.
        QCOMPARE(prompter_.fileDialogs[0].initialPath, env_.path());
        QCOMPARE(prompter_.messages.size(), 1);
        const MessageRequest& m = prompter_.messages[0];
        QCOMPARE(m.title, QStringLiteral("Import Channels"));
        QCOMPARE(m.icon, MessageIcon::Critical);
        // The heading is followed by one line per error, each written as Ch n, column, quoted
        // value and reason, and joined by CRLF. Both errors appear, so every row is checked before
        // the import is refused.
        QCOMPARE(m.text,
                 QStringLiteral("The channels were not imported; nothing was changed.\r\n\r\n"
                                "Ch 2, Rx Code, \"F7G\": Illegal NAC Code...Must be 0-9,A-F   \r\n"
                                "Ch 3, Rx Frequency, \"790.61250\": Data must be in the range of "
                                "764-776MHz or 850-870MHz"));
        QVERIFY(window->document().state() == before);
        QVERIFY(window->document().dataSaved);
    }

    // Success: the rows are in, the child windows were closed first, one message says how
    // many with the warnings; the data is no longer saved.
    void importApplies() {
        // A successful import replaces all channels, records one undo step and clears dataSaved.
        auto window = makeWindow(analogKit().profile);
        open(*window, "edited.L47");
        // Opens the channel editor so the test can check that the import closes it.
        window->showChannelData();
        QVERIFY(window->childForms().bringToFront("ChanData"));
        QByteArray table = exportChannelTable(window->document(), analogKit().channelTable());
        // Making channel 1's Tx code equal to its first Rx code (67.0) produces a warning, not an
        // error, so the import still goes ahead.
        table.replace("1,460.01250,465.01250,CTCSS,67.0,69.3,71.9,",
                      "1,460.01250,465.01250,CTCSS,67.0,69.3,67.0,");
        // lines.mid(0, 6) is the heading line plus the first five channel rows, so the file holds
        // five channels and the count drops from 12 to 5.
        const QList<QByteArray> lines = table.split('\n');
        const QString csv = env_.filePath("five.csv");
        QVERIFY(ConfigFile::writeBytes(csv, lines.mid(0, 6).join('\n')).ok());
        prompter_.clear();
        prompter_.fileAnswers = {csv};
        window->commands().menuAction("mnuImportChannels")->trigger();
        QVERIFY(!window->childForms().bringToFront("ChanData"));
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(
            prompter_.messages[0].text,
            QStringLiteral("5 channels imported.\r\n\r\nCh 1, Tx Code, \"67.0\": TX and RX1 codes "
                           "should not be the same!"));
        QCOMPARE(prompter_.messages[0].icon, MessageIcon::Exclamation);
        const Document& doc = window->document();
        QCOMPARE(doc.channelCount, 5);
        QVERIFY(!doc.dataSaved);
        // Re-exporting gives the written file plus a final '\n': join leaves the last line bare,
        // while the exporter ends every line with '\n'.
        QCOMPARE(exportChannelTable(doc, analogKit().channelTable()),
                 lines.mid(0, 6).join('\n') + '\n');

        // One step of the history: Edit > Undo puts back the file's data as it was opened, and
        // with it the data as changed, as opening the channel editor had marked it.
        QAction* undo = window->commands().menuAction("mnuUndo");
        // The undo entry carries the command's name.
        QCOMPARE(undo->text(), QStringLiteral("&Undo Channel Import"));
        undo->trigger();
        QCOMPARE(doc.image.radioBytes(), fixtureBytes("edited.L47"));
        QCOMPARE(doc.channelCount, 12);
        QVERIFY(!doc.dataSaved);
        // The import was a single history step, so after one undo nothing is left to undo.
        QVERIFY(!undo->isEnabled());
    }

    // A table file is a regular file of at most 1 MiB: a pipe, a device or a larger file is
    // refused at once with one message, and nothing changes.
    void importRefusesWhatIsNoTable_data() {
        // The pipe and device rows need mkfifo and /dev/zero and exist only on Unix; the size row
        // runs everywhere.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        const QString notRegular = "not a regular file";
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << "pipe.csv" << notRegular;
        QTest::newRow("device") << "zero.csv" << notRegular;
#endif
        QTest::newRow("over 1 MiB")
            << "big.csv" << QString("larger than 1 MiB, which no channel table is");
    }
    void importRefusesWhatIsNoTable() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        auto window = makeWindow(analogKit().profile);
        open(*window, "edited.L47");
        const QString path = env_.filePath(name);
        QFile::remove(path);
#ifdef Q_OS_UNIX
        // Creates a FIFO, with mode 0600, at the path the dialog will return.
        if (name == "pipe.csv")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // A symbolic link to /dev/zero, so the chosen path resolves to a character device.
        if (name == "zero.csv")
            QVERIFY(QFile::link("/dev/zero", path));
#endif
        // A valid table followed by 1 << 20 = 1,048,576 newline bytes, which puts the file over 1
        // MiB by the table's length. Size alone is the reason for the refusal.
        if (name == "big.csv")
            QVERIFY(ConfigFile::writeBytes(
                        path, exportChannelTable(window->document(), analogKit().channelTable()) +
                                  QByteArray(1 << 20, '\n'))
                        .ok());
        const DocumentState before = window->document().state();
        prompter_.fileAnswers = {path};
        window->commands().menuAction("mnuImportChannels")->trigger();
        // Whole-file refusals use one line: heading, the path with native separators, then the
        // reason. This differs from the per-cell list used for bad values.
        QCOMPARE(prompter_.texts(), QStringList{"The channels were not imported:\r\n" +
                                                QDir::toNativeSeparators(path) + ": " + reason});
        QVERIFY(window->document().state() == before);
        // Removes the pipe, link or large file so none is left in the test folder.
        QFile::remove(path);
    }

    // A value that holds line breaks or is very long is quoted short on one line of the list.
    void importMessageQuotesValuesShort() {
        // Both bad values are in Rx Code cells and fail with "not in the list"; the check is how
        // they are quoted in the message.
        auto window = makeWindow(analogKit().profile);
        open(*window, "edited.L47");
        QByteArray table = exportChannelTable(window->document(), analogKit().channelTable());
        // A quoted CSV field holding CRLF stays one value; the message shows its line break
        // escaped as \r\n.
        table.replace("2,460.02500,465.02500,DCS,043,",
                      "2,460.02500,465.02500,DCS,\"two\r\nlines\",");
        // A 100000-character value is shown as its first 40 characters, an ellipsis and its length
        // in characters.
        table.replace("3,460.03750,465.03750,INV DCS,754,",
                      "3,460.03750,465.03750,INV DCS," + QByteArray(100000, '7') + ",");
        const QString csv = env_.filePath("odd.csv");
        QVERIFY(ConfigFile::writeBytes(csv, table).ok());
        prompter_.fileAnswers = {csv};
        window->commands().menuAction("mnuImportChannels")->trigger();
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages[0].text,
                 QStringLiteral("The channels were not imported; nothing was changed.\r\n\r\n"
                                "Ch 2, Rx Code, \"two\\r\\nlines\": not in the list\r\n"
                                "Ch 3, Rx Code, \"") +
                     QString(40, '7') +
                     QStringLiteral("\u2026\" (100000 characters): not in the list"));
    }

    // Open Backup… is Open, starting in the backups folder (made when there is none yet).
    void openBackupStartsInTheBackupsFolder() {
        // Open Backup starts its dialog in the backups folder and otherwise loads the file as Open
        // does.
        auto window = makeWindow(analogKit().profile);
        const QString folder = Backups::folder(analogKit().profile);
        // Deleting the folder makes Backups::save create it again.
        QDir(folder).removeRecursively();
        // The backup's name holds the direction (" read "), the radio name and the .L47 extension.
        // The folder lies inside the test environment.
        const Result<QString> saved = Backups::save(
            folder, analogKit().profile, TransferDirection::Read, fixtureBytes("edited.L47"));
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QVERIFY(QFileInfo(saved.value()).fileName().contains(" read NORTH RIDGE 2.L47"));
        QVERIFY(saved.value().startsWith(env_.path()));
        prompter_.fileAnswers = {saved.value()};
        window->commands().menuAction("mnuOpenBackup")->trigger();
        QCOMPARE(prompter_.fileDialogs.size(), 1);
        QCOMPARE(prompter_.fileDialogs[0].initialPath, folder);
        QCOMPARE(window->document().image.radioBytes(), fixtureBytes("edited.L47"));
        QCOMPARE(window->document().filePath, saved.value());

        // A second backup of the same second never replaces the first.
        const QDateTime when = QDateTime::currentDateTime();
        QByteArray a = fixtureBytes("edited.L47");
        QByteArray b = a;
        // Changing the first byte makes the two backups' contents tell apart.
        b[0] = 3;
        const Result<QString> first =
            Backups::save(folder, analogKit().profile, TransferDirection::Write, a, when);
        const Result<QString> second =
            Backups::save(folder, analogKit().profile, TransferDirection::Write, b, when);
        QVERIFY(first.ok() && second.ok());
        QCOMPARE(QFileInfo(second.value()).fileName(),
                 QFileInfo(first.value()).completeBaseName() + " (2).L47");
        QCOMPARE(ConfigFile::read(first.value()).value(), a);
        QCOMPARE(ConfigFile::read(second.value()).value(), b);
    }
};

QTEST_MAIN(TestChannelCsvCommands)
#include "tst_channel_csv_commands.moc"
