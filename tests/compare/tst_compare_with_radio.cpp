// Transfer > Compare with Radio against the simulated radio: the radio read as Receive Download
// reads it, and a window that lists exactly what differs, while the current data, its history,
// DataSaved and the stored band stay as they were.
#include "compare/comparison_window.h"
#include "forms/masked_edit.h"
#include "image/config_file.h"
#include "kits/program_kits.h"
#include "models/app_settings.h"
#include "models/channel_rules.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "transfer/backups.h"
#include "transfer/radio_sim_process.h"

#include "support/fixture_files.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// The column of row k whose control shows key there (a list, or the NAC box in its place).
int shownColumn(const ChannelRules& rules, int k, const char* key) {
    const ChannelRow row = rules.openedRow(k);
    for (int c = 0; c < rules.columns().size(); ++c) {
        if (QLatin1String(rules.columns()[c].key) == QLatin1String(key) && row[c].visible)
            return c;
    }
    return -1;
}

QStringList listedLines(const ComparisonWindow& window) {
    QStringList lines;
    const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("lstCompare"));
    if (!list)
        return lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QString line = QStringLiteral("%1: %2 -> %3")
                           .arg(item->text(0), item->text(1), item->text(2));
        if (list->columnCount() > 3 && !item->text(3).isEmpty())
            line += QStringLiteral(" (%1)").arg(item->text(3));
        lines << line;
    }
    return lines;
}

QStringList backups(const ModelProfile& profile) {
    return QDir(Backups::folder(profile)).entryList(QDir::Files, QDir::Name);
}
} // namespace

class TestCompareWithRadio : public QObject {
    Q_OBJECT

    TestEnvironment dir_;
    ScriptedPrompter prompter_;

    std::unique_ptr<MainWindow> makeWindow(const ModelKit& kit, const QString& device) {
        TestEnvironment::clearSettings(kit.profile);
        TestEnvironment::storeSetting(kit.profile, QStringLiteral("ComPort/Port"), device);
        auto window = std::make_unique<MainWindow>(
            kit.profile, programParts(kit), prompter_,
            ShellEnvironment{dir_.path(), [](const QString&) {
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
    void plantedDifferences_data();
    void plantedDifferences();
    void noDifferences();
    void readThatFails_data();
    void readThatFails();
    void typedEntryComesFirst();
};

void TestCompareWithRadio::plantedDifferences_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("freqRow");
    QTest::addColumn<QString>("freq");
    QTest::addColumn<int>("codeRow");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("LMD-470") << Model::Lmd470 << "edited.L47" << 2 << "460.10000" << 0 << "100.0"
                             << QStringList{"common.name: NORTH RIDGE 2 -> SOUTH RIDGE 9",
                                            "common.timeOut: 45 Sec -> 60 Sec",
                                            "common.prioritySampling: Yes -> No",
                                            "ch1.rxCode: 67.0 -> 100.0",
                                            "ch3.rx: 460.03750 -> 460.10000",
                                            "byte 20: 0x00 -> 0x04"};
    QTest::newRow("LMD-D470") << Model::Lmdd470 << "edited.D47" << 4 << "860.20000" << 2
                              << "100.0"
                              << QStringList{"common.name: SITE 7 P25 -> SOUTH RIDGE 9",
                                             "common.timeOut: 60 Sec -> 30 Sec",
                                             "common.prioritySampling: Yes -> No",
                                             "ch3.rxCode: 67.0 -> 100.0",
                                             "ch5.rx: 860.10000 -> 860.20000",
                                             "byte 20: 0x00 -> 0x04"};
}

// A frequency, a code, a common-data option, the name and a bit no control owns differ between
// the radio and the current data, which holds an edit of its own (an undo step, not saved).
void TestCompareWithRadio::plantedDifferences() {
    QFETCH(Model, model);
    QFETCH(QString, fixture);
    QFETCH(int, freqRow);
    QFETCH(QString, freq);
    QFETCH(int, codeRow);
    QFETCH(QString, code);
    QFETCH(QStringList, lines);
    const ModelKit& kit = kitOf(model);
    const QString file = dir_.filePath(fixture);
    QFile::remove(file);
    QVERIFY(QFile::copy(fixturePath(fixture), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

    // The radio: the data as the program will hold it, with the planted differences.
    const Result<std::unique_ptr<Document>> opened = openConfiguration(kit.profile, file);
    QVERIFY(opened.ok());
    Document& radio = *opened.value();
    radio.image.set(ImageOffset::HomeChannel, 3);
    {
        const std::unique_ptr<ChannelRules> rules = kit.channelRules(radio);
        QVERIFY(rules->enter(freqRow, shownColumn(*rules, freqRow, "rx"), freq).letsGo());
        QVERIFY(rules->enter(codeRow, shownColumn(*rules, codeRow, "rxCode"), code).letsGo());
    }
    radio.image.set(ImageOffset::TimeOutTime,
                    radio.image.at(ImageOffset::TimeOutTime) == 60 ? 30 : 60);
    radio.image.setBit(ImageOffset::OpFlags, OpFlag::PrioritySampling, false);
    radio.image.setRadioNameText(QStringLiteral("SOUTH RIDGE 9"));
    radio.image.set(20, radio.image.at(20) ^ 0x04);
    radio.image.storeChecksum();
    const QString memory = dir_.filePath(QStringLiteral("radio.") + kit.profile.fileExtension);
    QVERIFY(ConfigFile::write(memory, radio.image).ok());
    RadioSimProcess sim({"--model", kit.profile.cliName.toLower(), "--memory", memory, "--pace"});
    QVERIFY(!sim.device().isEmpty());

    // The current data: the file with an edit of its own (an undo step, not saved).
    auto window = makeWindow(kit, sim.device());
    window->openFilePath(file);
    Document& doc = window->document();
    QCOMPARE(doc.filePath, file);
    {
        EditScope edit(doc, QStringLiteral("Home Channel"));
        doc.image.set(ImageOffset::HomeChannel, 3);
        doc.markImageChanged();
    }
    QCOMPARE(window->history().undoCount(), 1);
    QVERIFY(!doc.dataSaved);

    AppSettings(kit.profile).setBand(7); // no band the read could store
    const DocumentState before = doc.state();
    const QStringList backupsBefore = backups(kit.profile);

    window->commands().menuAction(QStringLiteral("mnuCompareRadio"))->trigger();
    // The read runs as a transfer: nothing else may use the port or replace the data meanwhile.
    for (const char* item : {"mnuOpen", "mnuUpload", "mnuDownload", "mnuCompareRadio"})
        QVERIFY2(!enabled(*window, item), item);
    ComparisonWindow* shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (shown = window->findChild<ComparisonWindow*>()) != nullptr, 10000);
    QVERIFY(enabled(*window, "mnuCompareRadio"));

    QCOMPARE(listedLines(*shown), lines);
    // Which side is which: the file the data came from, the port and time of the read.
    const QString heading = shown->findChild<QLabel*>(QStringLiteral("lblCompareHeading"))->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^Current data: %1 \\(changed since saved\\)\n"
                                               "Radio: read at \\d\\d:\\d\\d:\\d\\d on Port %2$")
                                    .arg(QRegularExpression::escape(fixture),
                                         QRegularExpression::escape(sim.device())))
                 .match(heading)
                 .hasMatch(),
             qPrintable(heading));
    QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("lblCompareSummary"))->text(),
             QStringLiteral("5 values differ; 1 byte differs in bits no value shows."));

    // Read exactly as Receive Download reads, with OK as the cable question's default (nothing
    // is replaced, though the data is in no file), and a backup of the data read.
    QCOMPARE(prompter_.texts(),
             (QStringList{"Make Sure Programming Cable is Connected to Programming Port On " +
                              kit.profile.appTitle,
                          "Receive Data Successful"}));
    QCOMPARE(prompter_.messages.first().title, QStringLiteral("Receive Data"));
    QCOMPARE(prompter_.messages.first().defaultAnswer, std::nullopt);
    const QStringList backupsAfter = backups(kit.profile);
    QCOMPARE(backupsAfter.size(), backupsBefore.size() + 1);
    QVERIFY(backupsAfter.filter(" read ").size() > backupsBefore.filter(" read ").size());

    // Nothing of the current data moved: the image and its variables, DataSaved, the history,
    // the file it came from, and the band kept for the next start.
    QCOMPARE(doc.state(), before);
    QVERIFY(!doc.dataSaved);
    QCOMPARE(doc.filePath, file);
    QCOMPARE(window->history().undoCount(), 1);
    QCOMPARE(window->history().undoLabel(), QStringLiteral("Home Channel"));
    QCOMPARE(AppSettings(kit.profile).band(), 7);
    // Help > Help and F1 show how to read the window.
    QCOMPARE(doc.helpTopic, QStringLiteral("~TRANSFER"));

    // Copy: the heading, then the lines as lmdtool prints them.
    QApplication::clipboard()->clear();
    QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("btnCopy")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             heading + '\n' +
                 lines.join('\n') + '\n');
    QVERIFY(shown->isVisible());
    // Escape closes it.
    QPointer<ComparisonWindow> guard(shown);
    shown->activateWindow();
    QTest::keyClick(shown, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
}

// The radio holds the current data (as Send Upload would send it): the window says so plainly,
// shows no list, and Close closes it. A second comparison takes the place of the first.
void TestCompareWithRadio::noDifferences() {
    const ModelKit& kit = p25Kit();
    Document radio(kit.profile);
    buildStartupImage(radio, kit.profile.defaultBand);
    radio.image.storeChecksum();
    const QString memory = dir_.filePath(QStringLiteral("same.D47"));
    QVERIFY(ConfigFile::write(memory, radio.image).ok());
    RadioSimProcess sim({"--model", "lmdd470", "--memory", memory});
    QVERIFY(!sim.device().isEmpty());
    auto window = makeWindow(kit, sim.device());
    QCOMPARE(window->document().image.radioBytes(), radio.image.radioBytes());
    // A checksum byte left stale (as channel edits leave it) is none: Send Upload refreshes it.
    Document& doc = window->document();
    doc.image.set(ImageOffset::Checksum, uint8_t(doc.image.checksum() + 1));

    for (int run = 0; run < 2; ++run) {
        window->commands().menuAction(QStringLiteral("mnuCompareRadio"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(enabled(*window, "mnuCompareRadio") &&
                                     window->findChildren<ComparisonWindow*>().size() == 1 &&
                                     window->findChild<ComparisonWindow*>()->isVisible(),
                                 10000);
    }
    QCOMPARE(sim.log().count(QStringLiteral("read command")), 2);
    ComparisonWindow* shown = window->findChild<ComparisonWindow*>();
    QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("lblCompareSummary"))->text(),
             QStringLiteral("No differences: the radio holds the current data."));
    QVERIFY(shown->findChild<QLabel*>(QStringLiteral("lblCompareHeading"))
                ->text()
                .startsWith(QStringLiteral("Current data: No file\nRadio: read at ")));
    QVERIFY(!shown->findChild<QTreeWidget*>());
    QVERIFY(shown->text().endsWith(
        QStringLiteral("\nNo differences: the radio holds the current data.\n")));
    QPointer<ComparisonWindow> guard(shown);
    QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    QTRY_VERIFY(!guard);
}

void TestCompareWithRadio::readThatFails_data() {
    QTest::addColumn<QStringList>("radioArgs");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("messages");
    const QString cable =
        QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On LMD-470");
    QTest::newRow("checksum") << QStringList{"--bad-checksum"} << false
                              << QStringList{cable, "Check Sum Error!"};
    QTest::newRow("data stops") << QStringList{"--stop-at", "10"} << false
                                << QStringList{cable, "LMD-470 Time Out Error!"};
    QTest::newRow("cancelled") << QStringList() << true << QStringList{cable};
}

// A read that fails says what Receive Download says, and no window comes; the data stays.
void TestCompareWithRadio::readThatFails() {
    QFETCH(QStringList, radioArgs);
    QFETCH(bool, cancel);
    QFETCH(QStringList, messages);
    RadioSimProcess sim(QStringList{"--model", "lmd470"} + radioArgs);
    QVERIFY(!sim.device().isEmpty());
    auto window = makeWindow(analogKit(), sim.device());
    const DocumentState before = window->document().state();
    if (cancel)
        prompter_.answers = {Answer::Cancel};
    window->commands().menuAction(QStringLiteral("mnuCompareRadio"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(enabled(*window, "mnuCompareRadio"), 10000);
    QCOMPARE(prompter_.texts(), messages);
    QVERIFY(!window->findChild<ComparisonWindow*>());
    QCOMPARE(window->document().state(), before);
    QVERIFY(window->document().dataSaved);
    if (cancel)
        QVERIFY(!sim.log().contains(QStringLiteral("command")));
}

// An entry still being typed is part of the current data: the compare first closes the forms,
// with the question about a refused entry. No keeps the box and reads nothing; Yes discards it
// and the compare runs.
void TestCompareWithRadio::typedEntryComesFirst() {
    const ModelKit& kit = analogKit();
    Document radio(kit.profile);
    buildStartupImage(radio, kit.profile.defaultBand);
    radio.image.storeChecksum();
    const QString memory = dir_.filePath(QStringLiteral("typed.L47"));
    QVERIFY(ConfigFile::write(memory, radio.image).ok());
    RadioSimProcess sim({"--model", "lmd470", "--memory", memory});
    QVERIFY(!sim.device().isEmpty());
    auto window = makeWindow(kit, sim.device());
    window->showChannelData();
    auto* rx = window->findChild<MaskedEdit*>(QStringLiteral("mbRxChan_0"));
    QVERIFY(rx);
    QTRY_VERIFY_WITH_TIMEOUT(rx->hasFocus(), 5000);
    const QString stored = rx->text();
    QTest::keyClicks(rx, "100");

    prompter_.clear();
    prompter_.answers = {Answer::No};
    window->commands().menuAction(QStringLiteral("mnuCompareRadio"))->trigger();
    QCOMPARE(prompter_.texts(),
             QStringList{"Ch 1 Rx Frequency: \"100.00000\" cannot be stored.\r\n"
                         "Data must be in the range of  136- 174\r\n"
                         "Discard this entry and keep \"" +
                         stored + "\"?"});
    QVERIFY(rx->hasFocus());
    QTest::qWait(200);
    QVERIFY(!sim.log().contains(QStringLiteral("command")));
    QVERIFY(!window->findChild<ComparisonWindow*>());

    prompter_.clear();
    prompter_.answers = {Answer::Yes};
    window->commands().menuAction(QStringLiteral("mnuCompareRadio"))->trigger();
    ComparisonWindow* shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shown = window->findChild<ComparisonWindow*>()) != nullptr, 10000);
    QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("lblCompareSummary"))->text(),
             QStringLiteral("No differences: the radio holds the current data."));
    QCOMPARE(sim.log().count(QStringLiteral("read command")), 1);
}

QTEST_MAIN(TestCompareWithRadio)
#include "tst_compare_with_radio.moc"
