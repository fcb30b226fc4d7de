// The main window offscreen with scripted prompts: start-up, menus and toolbar, exit and close,
// help, port dialog, hot-spot gestures, child windows, splash, recent files, files opened from
// the command line or handed over by a second start.
#include "forms/twips.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "shell/program_runner.h"
#include "shell/splash_window.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"
#include "support/test_names.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {
// A child form that holds an entry it cannot take yet: it refuses to close while told to.
class StubbornForm : public QLabel {
public:
    StubbornForm() : QLabel("stubborn") {}
    // While true, every close request is ignored. Tests set it to false to let the form close.
    bool refuse = true;
    // Counts every close request, whether refused or accepted, so a test can check how often
    // commands asked.
    int closeRequests = 0;

protected:
    // Ignoring the event leaves the form and its child window open, which makes the command that
    // asked stop.
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Topics start with a line beginning with ~ and run to the next topic. ~ABOUT has two lines (the
// second is blank), ~RX CODE has one, and helpWindow counts these lines.
const QByteArray HelpText = "~ABOUT\nabout line\n\n~RX CODE\nrx code line\n~LOAD FILE\nload\n";

// A port test that answers as scripted and remembers what it was asked.
struct FakePort {
    // Every port name asked about, in call order; tests compare its size to check how often the
    // port test ran.
    QStringList asked;
    // Controls every later answer. When false, the answer reports permission denied with a detail
    // naming the dialout group.
    bool ok = true;
    PortCheck operator()(const QString& port) {
        asked << port;
        PortCheck check;
        check.ok = ok;
        check.device = "/dev/ttyUSB0";
        if (!ok) {
            check.permissionDenied = true;
            check.detail = "/dev/ttyUSB0: permission denied; the user may need to be in the "
                           "group \"dialout\" that owns the device";
        }
        return check;
    }
};
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    TestEnvironment env_;
    QString programDir_;
    ScriptedPrompter prompter_;
    FakePort port_;

    // The port test forwards to port_, so each test's script and record apply. startUp runs the
    // help-file check and the port test, which is why the messages from those appear right after
    // this call.
    std::unique_ptr<MainWindow> makeWindow(const ModelProfile& profile, ProgramParts parts = {}) {
        auto window = std::make_unique<MainWindow>(
            profile, parts, prompter_,
            ShellEnvironment{programDir_, [this](const QString& p) { return port_(p); }});
        window->show();
        window->startUp();
        return window;
    }
    void writeHelp(const QString& name, const QByteArray& text) {
        // The window looks for its help file in programDir_, so tests change the help text by
        // rewriting or removing this file.
        QFile f(QDir(programDir_).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Twips to pixels at 1440 per inch, rounded up. At 96 dpi, (3700, 150) gives 3700 × 96 / 1440
    // = 246.67, so 247, and 150 × 96 / 1440 = 10, so the pixel lies at or past the twip point.
    static QPoint hotSpotPixel(QToolBar* bar, int xTwips, int yTwips) {
        return {int(std::ceil(xTwips * bar->logicalDpiX() / 1440.0)),
                int(std::ceil(yTwips * bar->logicalDpiY() / 1440.0))};
    }
    static void pressOnToolbar(QToolBar* bar, QPoint at, Qt::KeyboardModifiers modifiers,
                               Qt::MouseButton button = Qt::LeftButton) {
        // The press goes to the child under the point, such as a tool button, because that widget
        // would get a real click; the bar itself is used only over empty space.
        QWidget* target = bar->childAt(at);
        if (!target)
            target = bar;
        QTest::mousePress(target, button, modifiers, target->mapFrom(bar, at));
        QTest::mouseRelease(target, button, modifiers, target->mapFrom(bar, at));
    }

private slots:
    void initTestCase() {
        programDir_ = env_.filePath("program");
        QDir().mkpath(programDir_);
    }
    // Runs before every test. Settings for both models are cleared and both help files are
    // rewritten, so a test that removes one or stores a port cannot affect the next.
    void init() {
        TestEnvironment::clearSettings(analogKit().profile);
        TestEnvironment::clearSettings(p25Kit().profile);
        writeHelp("LMD470.HLP", HelpText);
        writeHelp("LMDD470.HLP", HelpText);
        prompter_ = ScriptedPrompter();
        port_ = FakePort();
    }

    void startUpDefaults_data();
    void startUpDefaults();
    void startUpWithoutHelpFile();
    void startUpPortFailure();
    void menusAndToolbar_data();
    void menusAndToolbar();
    void exitAndClose_data();
    void exitAndClose();
    void refusedCloseAsksAgain();
    void helpWindow();
    void portDialog();
    void portDialogRealDevices();
    void hotSpotGestures();
    void editorsAndCommandHook();
    void childFormsCloseInOrderAndCentre();
    void windowHoldsTheLargestForm_data();
    void windowHoldsTheLargestForm();
    void windowPlaceRemembered();
    void fileCommandsCloseChildWindows();
    void childFormRefusingToCloseStopsTheCommand();
    void splashPaths_data();
    void splashPaths();
    void recentFilesMenu();
    void startUpWithFile_data();
    void startUpWithFile();
    void handedOverFileWaitsForTheUser();
};

void TestMainWindow::startUpDefaults_data() {
    QTest::addColumn<bool>("p25");
    QTest::addColumn<QString>("storedBand");
    QTest::addColumn<QString>("storedPort");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("port");

    // The analog program defaults to band 1 and the P25 program to band 0. Both default to port
    // "1".
    QTest::newRow("analog, nothing stored") << false << QString() << QString() << 1 << "1";
    QTest::newRow("P25, nothing stored") << true << QString() << QString() << 0 << "1";
    QTest::newRow("analog, stored band and port") << false << "3"
                                                  << "/dev/ttyUSB1" << 3 << "/dev/ttyUSB1";
    QTest::newRow("P25, stored band") << true << "2"
                                      << "4" << 2 << "4";
    // A stored band that is not a number falls back to the model's default, while the stored port
    // is still used.
    QTest::newRow("analog, garbage band") << false << "x9"
                                          << "7" << 1 << "7";
    QTest::newRow("P25, garbage band") << true << "--" << QString() << 0 << "1";
}

void TestMainWindow::startUpDefaults() {
    QFETCH(bool, p25);
    QFETCH(QString, storedBand);
    QFETCH(QString, storedPort);
    QFETCH(int, band);
    QFETCH(QString, port);
    const ModelProfile& profile = p25 ? p25Kit().profile : analogKit().profile;
    // A null string means nothing is stored for that key.
    if (!storedBand.isNull())
        TestEnvironment::storeSetting(profile, "FreqBand/Band", storedBand);
    if (!storedPort.isNull())
        TestEnvironment::storeSetting(profile, "ComPort/Port", storedPort);

    auto window = makeWindow(profile);
    const Document& doc = window->document();
    QCOMPARE(window->windowTitle(), profile.mainCaption);
    QCOMPARE(window->comPortSetting(), port);
    // The port test runs exactly once at start-up, on the port resolved from settings or the
    // default.
    QCOMPARE(port_.asked, QStringList{port});
    QCOMPARE(doc.band.bandIndex, band);
    QCOMPARE(doc.image.radioNameText(), QString("TALVERN COMMS  "));
    // Byte 383, the last of the 384-byte image, holds the image's checksum.
    QCOMPARE(doc.image.at(383), doc.image.checksum());
    QVERIFY(doc.dataSaved);
    QCOMPARE(doc.channelCount, 1);
    QVERIFY(window->helpFilePresent());
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));
    QVERIFY(prompter_.messages.isEmpty());
}

void TestMainWindow::startUpWithoutHelpFile() {
    QFile::remove(QDir(programDir_).filePath("LMDD470.HLP"));
    auto window = makeWindow(p25Kit().profile);
    // The message names the file in lower-case .hlp, while its detail names the real LMDD470.HLP
    // path.
    QCOMPARE(prompter_.texts(), QStringList{"File: LMDD470.hlp not found!"});
    QCOMPARE(prompter_.messages[0].title, QString("LMD-D470"));
    QCOMPARE(prompter_.messages[0].icon, MessageIcon::None);
    QVERIFY(prompter_.messages[0].detail.contains("LMDD470.HLP"));
    QVERIFY(!window->helpFilePresent());
    QVERIFY(window->document().helpTopic.isEmpty());
    // The port test still runs after the message, and Help does nothing.
    QCOMPARE(port_.asked.size(), 1);
    // Neither the toolbar button nor showHelp opens a help window or shows a second message once
    // the file was missing.
    window->commands().toolbarAction("Help")->trigger();
    window->showHelp();
    QVERIFY(!window->childForms().form("Help"));
    QCOMPARE(prompter_.messages.size(), 1);
}

void TestMainWindow::startUpPortFailure() {
    port_.ok = false;
    auto window = makeWindow(analogKit().profile);
    // The failure is reported, but the window still opens.
    QCOMPARE(prompter_.texts(), QStringList{"Error Opening Com Port"});
    QCOMPARE(prompter_.messages[0].title, QString("LMD-470"));
    QVERIFY(prompter_.messages[0].detail.contains("/dev/ttyUSB0"));
    QVERIFY(prompter_.messages[0].detail.contains("dialout"));
    QVERIFY(window->isVisible());
}

void TestMainWindow::menusAndToolbar_data() {
    QTest::addColumn<bool>("p25");
    QTest::newRow("LMD-470") << false;
    QTest::newRow("LMD-D470") << true;
}

void TestMainWindow::menusAndToolbar() {
    QFETCH(bool, p25);
    const ModelProfile& profile = p25 ? p25Kit().profile : analogKit().profile;
    auto window = makeWindow(profile);

    QStringList menus;
    for (QAction* a : window->menuBar()->actions()) {
        if (a->isVisible())
            menus << a->text();
    }
    // No editors and no transfer yet: the Data menu is not shown.
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Transfer", "&Help"}));
    // Gives objectName=text=shortcut for each action of the menu found by object name; an action
    // without a shortcut ends in "=".
    auto items = [&](const char* menu) {
        QStringList list;
        for (QAction* a : window->findChild<QMenu*>(menu)->actions())
            list << a->objectName() + "=" + a->text() + "=" + a->shortcut().toString();
        return list;
    };
    QCOMPARE(items("mnuFile"),
             (QStringList{"mnuOpen=&Open=Ctrl+O", "mnuOpenBackup=Open &Backup\u2026=",
                          "mnuSave=&Save=Ctrl+S", "mnuExit=E&xit=Ctrl+X"}));
    QCOMPARE(items("mnuEdit"), (QStringList{"mnuUndo=&Undo=Ctrl+Z", "mnuRedo=&Redo=Ctrl+Y"}));
    QCOMPARE(items("mnuTransfer"),
             (QStringList{"mnuCommport=&Comm Port=", "mnuKeepBackups=Keep &Backups="}));
    QCOMPARE(items("mnuHelp"),
             (QStringList{"mnuHelp2=Help=", "mnuSupport=Remote Technical Support="}));

    QStringList toolbar;
    for (QAction* a : window->toolbar()->actions()) {
        toolbar << a->objectName() + "=" + a->toolTip();
        QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
    }
    QCOMPARE(toolbar, (QStringList{"Open=Open File", "Save=Save File", "Undo=Undo", "Redo=Redo",
                                   "Help=Help"}));
    QCOMPARE(window->toolbar()->objectName(), QString("Toolbar1"));

    // The transfer commands take their place and their model's tooltips once registered.
    window->addCommand(ShellCommand::ReadRadio, [](MainWindow&) {});
    window->addCommand(ShellCommand::Print, [](MainWindow&) {});
    window->addCommand(ShellCommand::WriteRadio, [](MainWindow&) {});
    window->addCommand(ShellCommand::ImportChannels, [](MainWindow&) {});
    window->addCommand(ShellCommand::ExportChannels, [](MainWindow&) {});
    toolbar.clear();
    for (QAction* a : window->toolbar()->actions())
        toolbar << a->objectName() + "=" + a->toolTip();
    const QString radio = p25 ? "LMD-420" : "LMD-470";
    QCOMPARE(toolbar, (QStringList{"Open=Open File", "Save=Save File", "Undo=Undo", "Redo=Redo",
                                   "Print=Print", "Upload=Read From " + radio,
                                   "Download=Send Data to " + radio, "Help=Help"}));
    QCOMPARE(items("mnuFile"),
             (QStringList{"mnuOpen=&Open=Ctrl+O",
                          "mnuOpenBackup=Open &Backup\u2026=", "mnuSave=&Save=Ctrl+S",
                          "mnuPrint=&Print=Ctrl+P", "mnuExportChannels=&Export Channels\u2026=",
                          "mnuImportChannels=&Import Channels\u2026=", "mnuExit=E&xit=Ctrl+X"}));
    // Names and texts are compared as they stand: mnuDownload reads "Send Upload" and mnuUpload
    // reads "Receive Download".
    QCOMPARE(items("mnuTransfer"),
             (QStringList{"mnuDownload=Send &Upload=Ctrl+U", "mnuUpload=Receive &Download=Ctrl+D",
                          "mnuCommport=&Comm Port=", "mnuKeepBackups=Keep &Backups="}));
}

void TestMainWindow::exitAndClose_data() {
    QTest::addColumn<Via>("via");
    QTest::addColumn<Data>("data");
    QTest::addColumn<int>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("question");

    // The plain question is asked when the data is saved, the unsaved-data question when it has
    // changed, whichever way out is taken.
    const QString sure = "  Are you sure you want to Quit?  ";
    const QString unsaved = "Current data not saved!\r\nQuit program anyway?";
    QTest::newRow("exit, unchanged, no")
        << Via::Exit << Data::Saved << int(Answer::No) << Outcome::StaysOpen << sure;
    QTest::newRow("exit, unchanged, yes")
        << Via::Exit << Data::Saved << int(Answer::Yes) << Outcome::Closes << sure;
    QTest::newRow("exit, changed, yes")
        << Via::Exit << Data::Changed << int(Answer::Yes) << Outcome::Closes << unsaved;
    QTest::newRow("exit, changed, no")
        << Via::Exit << Data::Changed << int(Answer::No) << Outcome::StaysOpen << unsaved;
    QTest::newRow("close box, changed, no")
        << Via::CloseBox << Data::Changed << int(Answer::No) << Outcome::StaysOpen << unsaved;
    QTest::newRow("close box, unchanged, yes")
        << Via::CloseBox << Data::Saved << int(Answer::Yes) << Outcome::Closes << sure;
}

void TestMainWindow::exitAndClose() {
    QFETCH(Via, via);
    QFETCH(Data, data);
    QFETCH(int, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QString, question);

    auto window = makeWindow(analogKit().profile);
    if (data == Data::Changed)
        window->document().markImageChanged();
    // Opens the memory-view child window so the test can check that both ways out close it before
    // asking.
    window->serviceGesture(ServiceGesture::MemoryView);
    // Two answers are queued though one question is expected; a second question would show up in
    // texts() and fail the comparison.
    prompter_.answers = {Answer(answer), Answer(answer)};
    if (via == Via::Exit)
        window->findChild<QAction*>("mnuExit")->trigger();
    else
        window->close();
    // Exactly one question on every path.
    QCOMPARE(prompter_.texts(), QStringList{question});
    QCOMPARE(window->isVisible(), outcome == Outcome::StaysOpen);
    // Closing never changes the saved state, whatever the answer.
    QCOMPARE(window->document().dataSaved, data == Data::Saved);
    // Both close the child windows before they ask.
    QVERIFY(!window->childForms().form("Sram"));
}

namespace {
// Something else refuses the close after the user agreed (as a form that will not close can).
struct CloseRefuser : QObject {
    // Handles only Close events, ignoring them so the window stays; every other event passes
    // through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};
} // namespace

// A close that did not happen leaves nothing confirmed: after new edits, the next close asks.
void TestMainWindow::refusedCloseAsksAgain() {
    auto window = makeWindow(analogKit().profile);
    window->document().markImageChanged();
    CloseRefuser refuser;
    window->installEventFilter(&refuser);
    // Yes is answered, but the filter then refuses the close, so the window stays visible.
    prompter_.answers = {Answer::Yes};
    window->findChild<QAction*>("mnuExit")->trigger();
    QVERIFY(window->isVisible());
    window->removeEventFilter(&refuser);

    prompter_.clear();
    prompter_.answers = {Answer::No};
    // close() returns false because this time the answer is No; the earlier Yes was not kept as a
    // standing confirmation.
    QVERIFY(!window->close());
    QCOMPARE(prompter_.texts(), QStringList{"Current data not saved!\r\nQuit program anyway?"});
    QVERIFY(window->isVisible());
}

void TestMainWindow::helpWindow() {
    auto window = makeWindow(analogKit().profile);
    window->document().helpTopic = "~RX CODE";
    window->commands().toolbarAction("Help")->trigger();
    auto* help = window->childForms().form("Help");
    QVERIFY(help);
    QCOMPARE(help->objectName(), QString("frmHelp"));
    // The caption drops the topic's leading ~ and puts three spaces after the colon.
    QCOMPARE(help->windowTitle(), QString("LMD-470 Help:   RX CODE"));
    auto* list = help->findChild<QListWidget*>("List1");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QString("rx code line"));
    // Fixed pitch, as the help texts' tables need: every character as wide as a digit.
    const QFontMetricsF metrics(list->font());
    // A fixed-pitch font is checked by comparing the advance of every character in the line with
    // that of the digit 0.
    for (QChar c : list->item(0)->text())
        QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('0')));

    // Asked again with another topic: brought to the front, not reloaded.
    window->document().helpTopic = "~ABOUT";
    window->findChild<QAction*>("mnuHelp2")->trigger();
    QCOMPARE(window->childForms().form("Help"), help);
    // The caption still shows RX CODE although the topic is now ~ABOUT, which proves the window
    // was only raised.
    QCOMPARE(help->windowTitle(), QString("LMD-470 Help:   RX CODE"));

    // Close, then the current topic; an unknown topic shows an empty list.
    help->findChild<QPushButton*>("btnClose")->click();
    // QTRY because the child window goes a moment after the form closes.
    QTRY_VERIFY(!window->childForms().form("Help"));
    window->showHelp();
    help = window->childForms().form("Help");
    QCOMPARE(help->windowTitle(), QString("LMD-470 Help:   ABOUT"));
    QCOMPARE(help->findChild<QListWidget*>("List1")->count(), 2);
    window->closeChildForms();
    // A topic missing from the help file still opens a window, with its name in the caption and an
    // empty list.
    window->document().helpTopic = "~NOWHERE";
    window->showHelp();
    help = window->childForms().form("Help");
    QCOMPARE(help->windowTitle(), QString("LMD-470 Help:   NOWHERE"));
    QCOMPARE(help->findChild<QListWidget*>("List1")->count(), 0);

    // The P25 program's caption.
    window->close();
    auto p25 = makeWindow(p25Kit().profile);
    p25->showHelp();
    QCOMPARE(p25->childForms().form("Help")->windowTitle(), QString("LMD-D470 Help:   ABOUT"));
}

void TestMainWindow::portDialog() {
    const ModelProfile& profile = analogKit().profile;
    // The stored value has surrounding blanks. The combo shows it trimmed, while Cancel leaves the
    // stored text exactly as it was.
    TestEnvironment::storeSetting(profile, "ComPort/Port", " 3 ");
    auto window = makeWindow(profile);
    window->findChild<QAction*>("mnuCommport")->trigger();
    QWidget* dialog = window->childForms().form("Com");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Com Port"));
    auto* combo = dialog->findChild<QComboBox*>("cmbPort");
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // Eight numbered entries; the box is editable so a device path can be typed instead.
    QCOMPARE(entries, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->currentText(), QString("3"));
    QVERIFY(!dialog->findChild<QLabel*>("lblDevice")->text().isEmpty());
    QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(), QString("Select Com Port"));

    // Cancel: nothing changes.
    combo->setCurrentText("5");
    dialog->findChild<QPushButton*>("btnCancel")->click();
    QTRY_VERIFY(!window->childForms().form("Com"));
    QCOMPARE(AppSettings(profile).port(), QString(" 3 "));
    QCOMPARE(window->comPortSetting(), QString(" 3 "));

    // A failing port: the message with its detail, the dialog stays, the choice is stored.
    window->showPortDialog();
    dialog = window->childForms().form("Com");
    combo = dialog->findChild<QComboBox*>("cmbPort");
    combo->setCurrentText("  /dev/ttyUSB7 ");
    port_.ok = false;
    prompter_.clear();
    dialog->findChild<QPushButton*>("btnOK")->click();
    QCOMPARE(prompter_.texts(), QStringList{"Error Opening Com Port"});
    QVERIFY(prompter_.messages[0].detail.contains("dialout"));
    QCOMPARE(window->childForms().form("Com"), dialog);
    // The trimmed choice is stored even though the port test failed, and the dialog stays open for
    // another try.
    QCOMPARE(AppSettings(profile).port(), QString("/dev/ttyUSB7"));
    QCOMPARE(window->comPortSetting(), QString("/dev/ttyUSB7"));

    // An empty entry names no port: refused before anything is stored or tested.
    port_.asked.clear();
    prompter_.clear();
    combo->setCurrentText("   ");
    dialog->findChild<QPushButton*>("btnOK")->click();
    QCOMPARE(prompter_.messages.size(), 1);
    // An entry of only blanks counts as empty. It is refused before the port test runs, and the
    // stored port is unchanged.
    QVERIFY(prompter_.lastText().startsWith("No Com Port Selected!"));
    QVERIFY(port_.asked.isEmpty());
    QCOMPARE(AppSettings(profile).port(), QString("/dev/ttyUSB7"));
    QCOMPARE(window->childForms().form("Com"), dialog);

    // A working port: stored, tested and the dialog closes; it survives a restart.
    port_.ok = true;
    combo->setCurrentText("2");
    dialog->findChild<QPushButton*>("btnOK")->click();
    // A successful OK tests the chosen port, then the dialog closes; the new window below reads it
    // back from settings.
    QCOMPARE(port_.asked.last(), QString("2"));
    QTRY_VERIFY(!window->childForms().form("Com"));
    window->close();
    prompter_.clear();
    auto again = makeWindow(profile);
    QCOMPARE(again->comPortSetting(), QString("2"));
}

// The real port test on a pseudo-terminal and on a device that is not there.
void TestMainWindow::portDialogRealDevices() {
    // Opens a pseudo-terminal master. grantpt and unlockpt must succeed before the path from
    // ptsname can be opened as a device.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString pty = QString::fromLocal8Bit(ptsname(master));

    // No port function is given and startUp is not called, so only the dialog's OK runs the
    // window's own port test, on real devices.
    MainWindow window(analogKit().profile, {}, prompter_, ShellEnvironment{programDir_, {}});
    window.show();
    window.showPortDialog();
    QWidget* dialog = window.childForms().form("Com");
    auto* combo = dialog->findChild<QComboBox*>("cmbPort");
    combo->setCurrentText(pty);
    // The device label shows the typed path as it is.
    QCOMPARE(dialog->findChild<QLabel*>("lblDevice")->text(), pty);
    dialog->findChild<QPushButton*>("btnOK")->click();
    QVERIFY2(prompter_.messages.isEmpty(), qPrintable(prompter_.lastText()));
    QTRY_VERIFY(!window.childForms().form("Com"));

    window.showPortDialog();
    dialog = window.childForms().form("Com");
    combo = dialog->findChild<QComboBox*>("cmbPort");
    combo->setCurrentText("/dev/ttyLMDNOSUCH");
    dialog->findChild<QPushButton*>("btnOK")->click();
    QCOMPARE(prompter_.texts(), QStringList{"Error Opening Com Port"});
    QVERIFY(prompter_.messages[0].detail.contains("/dev/ttyLMDNOSUCH"));
    // A device that does not exist fails with a detail naming the path, and the dialog stays open.
    QVERIFY(window.childForms().form("Com"));
    ::close(master);
}

void TestMainWindow::hotSpotGestures() {
    int offsetOpened = 0;
    ProgramParts parts;
    parts.editors.offsetDialog = [&](FormContext&) {
        ++offsetOpened;
        auto* w = new QWidget;
        w->setWindowTitle("Offset");
        return w;
    };
    auto window = makeWindow(analogKit().profile, parts);
    offsetOpened = 0; // the window measured the dialog when it opened
    QToolBar* bar = window->toolbar();
    // A point inside the hot spot, 3700 by 150 twips from the toolbar's corner.
    const QPoint inside = hotSpotPixel(bar, 3700, 150);

    // A plain click, Alt with the right button, and Alt with Shift each open nothing: only Alt
    // alone and Ctrl alone are gestures.
    pressOnToolbar(bar, inside, Qt::NoModifier);
    pressOnToolbar(bar, inside, Qt::AltModifier, Qt::RightButton);
    pressOnToolbar(bar, inside, Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(!window->childForms().form("Sram"));
    QCOMPARE(offsetOpened, 0);

    window->showHelp();
    // Alt-click opens the memory view titled Hexdump. Ctrl-click opens the offset dialog from the
    // ProgramParts factory.
    pressOnToolbar(bar, inside, Qt::AltModifier);
    QWidget* view = window->childForms().form("Sram");
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QString("Hexdump"));
    // Neither gesture closes other child windows.
    QVERIFY(window->childForms().form("Help"));
    pressOnToolbar(bar, inside, Qt::ControlModifier);
    QCOMPARE(offsetOpened, 1);
    QVERIFY(window->childForms().form("Offset"));
    QVERIFY(window->childForms().form("Sram"));
    // Again: brought to the front, not opened twice.
    pressOnToolbar(bar, inside, Qt::AltModifier);
    QCOMPARE(window->childForms().form("Sram"), view);

    // The left edge itself (x = 3585 twips) is outside, whatever pixel it falls on.
    window->closeChildForms();
    // Rounding down finds the pixel that holds the edge. At 96 dpi, 3585 × 96 / 1440 = 239
    // exactly; at 120 dpi, 298.75 gives 298. A press there must open nothing.
    const int edge = int(std::floor(3585 * bar->logicalDpiX() / 1440.0));
    pressOnToolbar(bar, QPoint(edge, inside.y()), Qt::AltModifier);
    QVERIFY(!window->childForms().form("Sram"));

    // While a transfer runs, neither gesture opens anything.
    window->closeChildForms();
    // While a transfer runs, both gestures are ignored, and the factory's count stays at 1.
    window->setTransferActive(true);
    pressOnToolbar(bar, inside, Qt::AltModifier);
    pressOnToolbar(bar, inside, Qt::ControlModifier);
    QVERIFY(!window->childForms().form("Sram"));
    QVERIFY(!window->childForms().form("Offset"));
    QCOMPARE(offsetOpened, 1);
    window->setTransferActive(false);

    // The P25 program has no offset dialog: Ctrl does nothing there.
    window->close();
    auto p25 = makeWindow(p25Kit().profile);
    // Without an offset dialog factory Ctrl opens nothing, while Alt still opens the memory view.
    pressOnToolbar(p25->toolbar(), inside, Qt::ControlModifier);
    QVERIFY(!p25->childForms().form("Offset"));
    pressOnToolbar(p25->toolbar(), inside, Qt::AltModifier);
    QVERIFY(p25->childForms().form("Sram"));
}

void TestMainWindow::editorsAndCommandHook() {
    ProgramParts parts;
    QStringList calls;
    parts.editors.commonData = [&](FormContext& ctx) {
        calls << "SysData:" + ctx.profile.appTitle;
        return new QLabel("common");
    };
    parts.editors.channelData = [&](FormContext&) {
        calls << "ChanData";
        return new QLabel("channels");
    };
    parts.commands[ShellCommand::WriteRadio] = [&](MainWindow& w) {
        // Records whether the help window was still open when the command ran, which shows the
        // command closed the child windows first.
        calls << QString("write, help open: %1").arg(w.childForms().form("Help") != nullptr);
    };
    auto window = makeWindow(analogKit().profile, parts);
    // The window measured each form when it opened, to open large enough for them.
    QCOMPARE(calls, (QStringList{"SysData:LMD-470", "ChanData"}));
    calls.clear();

    QStringList menus;
    for (QAction* a : window->menuBar()->actions()) {
        if (a->isVisible())
            menus << a->text();
    }
    // The Data menu appears once both editors are registered.
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Data", "&Transfer", "&Help"}));
    QStringList toolbar;
    for (QAction* a : window->toolbar()->actions())
        toolbar << a->objectName();
    QCOMPARE(toolbar, (QStringList{"Open", "Save", "Undo", "Redo", "Frequencies", "Common Data",
                                   "Download", "Help"}));

    window->findChild<QAction*>("mnuCommonData")->trigger();
    QVERIFY(window->childForms().form("SysData"));
    // Running the Frequencies key closes the open common-data editor before the channel editor
    // opens.
    window->commands().runToolbarKey("Frequencies");
    QVERIFY(!window->childForms().form("SysData"));
    QVERIFY(window->childForms().form("ChanData"));
    // An unknown key does nothing and raises no error.
    window->commands().runToolbarKey("No Such Key");
    window->showHelp();
    window->findChild<QAction*>("mnuDownload")->trigger();
    // The write command ran with no help window open and closed the channel editor as well.
    QCOMPARE(calls, (QStringList{"SysData:LMD-470", "ChanData", "write, help open: 0"}));
    QVERIFY(!window->childForms().form("ChanData"));

    // During a transfer the port and image commands wait; help and exit stay live.
    window->setTransferActive(true);
    // During a transfer the file, editor, download and port actions are disabled. Help, support
    // and exit stay enabled.
    for (const char* name :
         {"mnuOpen", "mnuSave", "mnuCommonData", "mnuChanData", "mnuDownload", "mnuCommport"})
        QVERIFY2(!window->findChild<QAction*>(name)->isEnabled(), name);
    for (const char* name : {"mnuHelp2", "mnuSupport", "mnuExit"})
        QVERIFY2(window->findChild<QAction*>(name)->isEnabled(), name);
    // A toolbar key is also refused during a transfer, so the call count stays at 3 until the
    // transfer ends.
    window->commands().runToolbarKey("Download");
    QCOMPARE(calls.size(), 3);
    window->setTransferActive(false);
    window->commands().runToolbarKey("Download");
    QCOMPARE(calls.size(), 4);
}

void TestMainWindow::childFormsCloseInOrderAndCentre() {
    // Declared before the window: the forms still open report to it when the window goes.
    QStringList closed;
    auto window = makeWindow(analogKit().profile);
    window->resize(1000, 800);
    QTest::qWait(10);
    ChildForms& forms = window->childForms();
    // Six fixed-size forms, each reporting its name to closed when destroyed.
    for (const QString name : {"Offset", "Sram", "SysData", "ChanData", "Com", "Help"}) {
        auto* w = new QLabel(name);
        w->setFixedSize(200, 100);
        connect(w, &QObject::destroyed, this, [&closed, name] { closed << name; });
        forms.show(name, w);
    }
    QMdiSubWindow* sub = forms.window("Help");
    const QSize client = window->findChild<QMdiArea*>()->viewport()->size();
    // A child window is centred horizontally and its middle placed at one third of the client
    // height: x = client width / 2 − window width / 2, y = client height / 3 − window height / 2.
    QCOMPARE(sub->x(), client.width() / 2 - sub->width() / 2);
    QCOMPARE(sub->y(), client.height() / 3 - sub->height() / 2);

    // Every child window except the named one closes. The destroy order here is the reverse of the
    // order they were shown in.
    window->closeChildForms("Sram");
    QTRY_COMPARE(closed, (QStringList{"Help", "Com", "ChanData", "SysData", "Offset"}));
    QVERIFY(forms.form("Sram"));

    // A child taller than the client area goes 500 twips from the top.
    auto* tall = new QLabel("tall");
    tall->setFixedSize(200, client.height() * 2);
    forms.show("Help", tall);
    // A window taller than the client area is placed 500 twips from the top, converted at the
    // window's vertical dpi.
    QCOMPARE(forms.window("Help")->y(), Twips::toPixels(500, window->logicalDpiY()));
    // A form that closes itself takes its child window with it.
    tall->close();
    QTRY_VERIFY(!forms.form("Help"));
}

void TestMainWindow::windowHoldsTheLargestForm_data() {
    QTest::addColumn<QSize>("form");
    QTest::addColumn<bool>("maximized");
    // The test screen is 800 x 800 pixels.
    QTest::newRow("fits the screen") << QSize(560, 620) << false;
    QTest::newRow("larger than the screen (the channel editor)") << QSize(1100, 840) << true;
}

// The main window opens large enough for the largest registered form, or maximized where the
// screen is too small; the form's caption and first fields are always inside the client area,
// and the area scrolls to the rest.
void TestMainWindow::windowHoldsTheLargestForm() {
    QFETCH(QSize, form);
    QFETCH(bool, maximized);
    ProgramParts parts;
    parts.editors.commonData = [](FormContext&) {
        auto* w = new QLabel("common");
        w->setFixedSize(300, 200);
        return w;
    };
    // A channel editor grows a row per channel: full size at 20 channels.
    parts.editors.channelData = [form](FormContext& context) {
        auto* w = new QLabel("channels");
        // Height grows with shownRowCount out of 20 rows. For 840 pixels at full size, 10 rows
        // give 840 × 10 / 20 = 420.
        w->setFixedSize(form.width(), form.height() * context.document.shownRowCount() / 20);
        return w;
    };
    auto window = makeWindow(analogKit().profile, parts);
    // Twenty channels so the editor opened below is at its full table size.
    window->document().image.set(ImageOffset::NumChannels, 20);
    deriveImageCopies(window->document());
    QCOMPARE(window->isMaximized(), maximized);
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(window->width() <= screen.width() && window->height() <= screen.height());
    auto* area = window->findChild<QMdiArea*>();
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    window->findChild<QAction*>("mnuChanData")->trigger();
    QMdiSubWindow* sub = window->childForms().window("ChanData");
    QVERIFY(sub);
    // A non-negative position keeps the form's caption and first fields inside the client area.
    QVERIFY(sub->x() >= 0 && sub->y() >= 0);
    const QRect client = area->viewport()->rect();
    if (!maximized) {
        QVERIFY2(client.contains(sub->geometry()), qPrintable(QString("%1x%2 in %3x%4")
                                                                  .arg(sub->width())
                                                                  .arg(sub->height())
                                                                  .arg(client.width())
                                                                  .arg(client.height())));
    } else {
        // In the maximized case the form is larger than the area, so a vertical scroll bar must
        // appear.
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    }
    // A form wider than the area starts at its left edge, not beyond it.
    auto* wide = new QLabel("wide");
    // 300 pixels wider than the client area, so centring would give a negative x; it is placed at
    // x = 0 instead.
    wide->setFixedSize(client.width() + 300, 100);
    window->childForms().show("Help", wide);
    QCOMPARE(window->childForms().window("Help")->x(), 0);
}

void TestMainWindow::windowPlaceRemembered() {
    auto window = makeWindow(analogKit().profile);
    window->setGeometry(40, 50, 700, 500);
    // Yes answers the quit question; the geometry stored on closing is restored by the next
    // window.
    prompter_.answers = {Answer::Yes};
    QVERIFY(window->close());
    auto again = makeWindow(analogKit().profile);
    QCOMPARE(again->geometry(), QRect(40, 50, 700, 500));
    QVERIFY(!again->isMaximized());
}

void TestMainWindow::fileCommandsCloseChildWindows() {
    auto window = makeWindow(analogKit().profile);
    window->showHelp();
    window->serviceGesture(ServiceGesture::MemoryView);
    // No file answer is queued, so the dialog returns nothing and Open stops after closing the
    // child windows.
    window->findChild<QAction*>("mnuOpen")->trigger(); // cancelled in the dialog
    QVERIFY(!window->childForms().form("Help"));
    QVERIFY(!window->childForms().form("Sram"));
    QCOMPARE(prompter_.fileDialogs.size(), 1);
    // The file dialog starts in the program directory.
    QCOMPARE(prompter_.fileDialogs[0].initialPath, programDir_);
    QCOMPARE(window->document().helpTopic, QString("~ABOUT"));

    const QString path = QDir(programDir_).filePath("saved.L47");
    prompter_.fileAnswers = {path};
    window->commands().runToolbarKey("Save");
    // Save writes the 384-byte image to the chosen path.
    QCOMPARE(QFileInfo(path).size(), qint64(384));
    window->document().markImageChanged();
    prompter_.fileAnswers = {path};
    // Open asks about the changed data. Yes lets the saved file load, which leaves the data marked
    // saved.
    prompter_.answers = {Answer::Yes};
    window->commands().runToolbarKey("Open");
    QVERIFY(window->document().dataSaved);
}

void TestMainWindow::childFormRefusingToCloseStopsTheCommand() {
    int printed = 0;
    int opened = 0;
    ProgramParts parts;
    parts.commands[ShellCommand::Print] = [&](MainWindow&) { ++printed; };
    parts.editors.commonData = [&](FormContext&) {
        ++opened;
        return new QLabel("common");
    };
    auto window = makeWindow(analogKit().profile, parts);
    opened = 0; // the window measured the form when it opened
    // Shown as ChanData, before Help, so Help closes before the refusal stops the closing.
    auto* form = new StubbornForm;
    window->childForms().show("ChanData", form);
    window->showHelp();
    prompter_.clear();

    // Every command that closes the child windows stops at the refusal, and asks nothing.
    QVERIFY(!window->closeChildForms());
    for (const char* item :
         {"mnuOpen", "mnuSave", "mnuPrint", "mnuCommonData", "mnuCommport", "mnuExit"})
        window->findChild<QAction*>(item)->trigger();
    window->close();
    // A file from a second start or the recent files waits for the form as well.
    const QString file = QDir(programDir_).filePath("waiting.L47");
    // An empty file, so the file exists for the two open paths below.
    QFile(file).open(QIODevice::WriteOnly);
    window->document().markImageChanged();
    window->openFilePath(file);
    window->openRecentFile(file);
    QTest::qWait(20); // a queued close of the child window would come now
    QVERIFY(window->isVisible());
    QCOMPARE(window->childForms().form("ChanData"), form);
    // One request each: closeChildForms, the six actions, close(), openFilePath and openRecentFile
    // make 10.
    QCOMPARE(form->closeRequests, 10); // once per command: a refusal is not asked again
    // Neither Print nor the common-data editor ran, so both counts stay at 0.
    QCOMPARE(printed + opened, 0);
    QVERIFY(prompter_.messages.isEmpty() && prompter_.fileDialogs.isEmpty());
    QVERIFY(!window->document().dataSaved);
    // The windows before it in the closing order are closed, those after it stay.
    QVERIFY(!window->childForms().form("Help"));

    // Once the form lets go, the command runs.
    form->refuse = false;
    // With the form letting go, the command closes ChanData and then opens the common-data editor,
    // so opened becomes 1.
    window->findChild<QAction*>("mnuCommonData")->trigger();
    QTRY_VERIFY(!window->childForms().form("ChanData"));
    QCOMPARE(opened, 1);
}

void TestMainWindow::splashPaths_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("timer") << "timer";
    QTest::newRow("key press") << "key";
    QTest::newRow("double-click") << "double-click";
}

void TestMainWindow::splashPaths() {
    QFETCH(QString, how);
    ProgramStarter starter(
        analogKit().profile, {}, prompter_,
        ShellEnvironment{programDir_, [this](const QString& p) { return port_(p); }});
    QSignalSpy shown(&starter, &ProgramStarter::mainWindowShown);
    starter.start();
    SplashWindow* splash = starter.splash();
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->findChild<QLabel*>("lblProductName")->text(), QString("LMD-470"));
    QCOMPARE(splash->findChild<QLabel*>("lblVersion")->text(), QString("Version 1.0.11"));
    QVERIFY(!starter.mainWindow());

    if (how == "timer") {
        // At 1.5 s the splash is still up; the main window then appears within 2 s more.
        QTest::qWait(1500);
        QVERIFY(!starter.mainWindow());
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 2000);
    } else if (how == "key") {
        QTest::keyClick(splash, Qt::Key_Space);
        // Space dismisses the splash and shows the main window at once. The Return that follows
        // must not show another.
        QCOMPARE(shown.size(), 1);
        QTest::keyClick(splash, Qt::Key_Return);
    } else {
        QTest::mouseDClick(splash, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
    }
    QVERIFY(!splash->isVisible());
    QVERIFY(starter.mainWindow()->isVisible());
    QCOMPARE(starter.mainWindow()->document().helpTopic, QString("~ABOUT"));
    // The timer running out later does not show a second main window.
    QTest::qWait(SplashWindow::DisplayMs + 300);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(port_.asked.size(), 1);
    starter.mainWindow()->close();

    const ModelProfile& p25 = p25Kit().profile;
    // Built directly from the P25 profile to check its product name and version labels.
    SplashWindow p25Splash(p25.appTitle, p25.version);
    QCOMPARE(p25Splash.findChild<QLabel*>("lblProductName")->text(), QString("LMD-D470"));
    QCOMPARE(p25Splash.findChild<QLabel*>("lblVersion")->text(), QString("Version 1.0.9"));
}

void TestMainWindow::recentFilesMenu() {
    auto window = makeWindow(analogKit().profile);
    window->addCommand(ShellCommand::Print, [](MainWindow&) {});
    QMenu* file = window->findChild<QMenu*>("mnuFile");
    auto items = [file] {
        // Emitting aboutToShow rebuilds the recent-file entries, as opening the menu would.
        emit file->aboutToShow();
        QStringList list;
        for (QAction* a : file->actions())
            list << (a->isSeparator() ? "-" : a->text());
        return list;
    };
    QCOMPARE(items(), (QStringList{"&Open", "Open &Backup\u2026", "&Save", "&Print", "E&xit"}));

    const QString first = QDir(programDir_).filePath("A&B.L47");
    const QString second = QDir(programDir_).filePath("second.L47");
    QFile::remove(first);
    QFile::remove(second);
    // saveFile and the toolbar Save each ask for a path, so the two queued answers give two saved
    // files.
    prompter_.fileAnswers = {first, second};
    window->saveFile();
    window->commands().runToolbarKey("Save");
    // The most recent file comes first, numbered &1. The & in A&B.L47 is doubled so it shows
    // literally instead of marking a mnemonic, and separators frame the list.
    QCOMPARE(items(), (QStringList{"&Open", "Open &Backup\u2026", "&Save", "&Print", "-",
                                   "&1 second.L47", "&2 A&&B.L47", "-", "E&xit"}));
    QAction* entry0 = window->findChild<QAction*>("mnuRecent_0");
    QAction* entry1 = window->findChild<QAction*>("mnuRecent_1");
    // The tooltip carries the full native path, while the entry text shows only the file name.
    QCOMPARE(entry1->toolTip(), QDir::toNativeSeparators(first));

    // Choosing an entry is Open: child windows close, unsaved data is asked about.
    window->showHelp();
    window->document().markImageChanged();
    prompter_.answers = {Answer::Yes};
    entry1->trigger();
    QVERIFY(!window->childForms().form("Help"));
    QCOMPARE(prompter_.texts(), QStringList{"Current Data Not Saved!\r\nLoad New Data Anyway?"});
    QVERIFY(window->document().dataSaved);
    // The opened file moves to the top of the list.
    QCOMPARE(items(), (QStringList{"&Open", "Open &Backup\u2026", "&Save", "&Print", "-",
                                   "&1 A&&B.L47", "&2 second.L47", "-", "E&xit"}));

    // A file that is gone leaves the list, with a message.
    prompter_.clear();
    QFile::remove(second);
    // Object names follow list positions, so mnuRecent_1 now points at second.L47. It was deleted,
    // so the entry is reported and dropped.
    entry1->trigger();
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(
        prompter_.lastText().startsWith("File Not Found!\r\n" + QDir::toNativeSeparators(second)));
    QCOMPARE(items(), (QStringList{"&Open", "Open &Backup\u2026", "&Save", "&Print", "-",
                                   "&1 A&&B.L47", "-", "E&xit"}));

    // Like Open, the entries wait while a transfer runs.
    window->setTransferActive(true);
    items();
    // Entries are enabled when the menu is rebuilt; during a transfer they are disabled, and
    // triggering one shows nothing.
    QVERIFY(!entry0->isEnabled());
    prompter_.clear();
    entry0->trigger();
    QVERIFY(prompter_.messages.isEmpty());
    window->setTransferActive(false);
    items();
    QVERIFY(entry0->isEnabled());
}

void TestMainWindow::startUpWithFile_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("helpFile");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("good file") << 384 << true << QStringList{};
    // Without the help file its message comes first, then the file opens.
    QTest::newRow("after the start-up messages")
        << 384 << false << QStringList{"File: LMD470.hlp not found!"};
    QTest::newRow("short file") << 200 << true << QStringList{"File Not Loaded!"};
    QTest::newRow("missing file") << -1 << true << QStringList{"File Not Found!"};
}

// A file named on the command line opens once the start-up steps are done, with Open's checks.
void TestMainWindow::startUpWithFile() {
    QFETCH(int, size);
    QFETCH(bool, helpFile);
    QFETCH(QStringList, messages);

    const ModelProfile& profile = analogKit().profile;
    Document source(profile);
    // The image is built for band 6, so a successful open shows band index 6; otherwise the
    // default band 1 remains.
    buildStartupImage(source, 6);
    const QString path = env_.filePath("startup.L47");
    QFile::remove(path);
    if (size >= 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // left(size) writes the whole 384 bytes or a truncated 200; a negative size writes no file
        // at all.
        f.write(source.image.radioBytes().left(size));
    }
    if (!helpFile)
        QFile::remove(QDir(programDir_).filePath("LMD470.HLP"));

    ProgramStarter starter(
        profile, {}, prompter_,
        ShellEnvironment{programDir_, [this](const QString& p) { return port_(p); }});
    // Requested before start(), so the file waits until the main window exists and its start-up
    // steps are done.
    starter.openWhenReady(path);
    starter.start();
    QVERIFY(!starter.mainWindow());
    // Space dismisses the splash, which shows the main window and runs the queued open.
    QTest::keyClick(starter.splash(), Qt::Key_Space);
    MainWindow* window = starter.mainWindow();
    QVERIFY(window && window->isVisible());

    QCOMPARE(prompter_.texts().size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(prompter_.texts()[i].startsWith(messages[i]), qPrintable(prompter_.texts()[i]));
    QVERIFY(prompter_.fileDialogs.isEmpty());
    // The open uses the given path without a file dialog, and the port test still runs once.
    QCOMPARE(port_.asked.size(), 1);
    const bool opened = size == 384;
    QCOMPARE(window->document().image.radioBytes() == source.image.radioBytes(), opened);
    QCOMPARE(window->document().band.bandIndex, opened ? 6 : 1);
    // Only a successful open adds the file to the recent files.
    QCOMPARE(window->settings().recentFiles(), opened ? QStringList{path} : QStringList{});
    window->close();
}

// A file handed over by a second start waits while the user answers a question, works in a
// dialog or runs a transfer, and then opens as Open would.
void TestMainWindow::handedOverFileWaitsForTheUser() {
    const ModelProfile& profile = analogKit().profile;
    Document source(profile);
    buildStartupImage(source, 0);
    const QString path = env_.filePath("handed.L47");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(source.image.radioBytes());
    f.close();

    ProgramStarter starter(
        profile, {}, prompter_,
        ShellEnvironment{programDir_, [this](const QString& p) { return port_(p); }});
    starter.start();
    QTest::keyClick(starter.splash(), Qt::Key_Space);
    MainWindow* window = starter.mainWindow();
    // Marking the data changed makes the open ask the unsaved-data question, which shows when the
    // open actually runs.
    window->document().markImageChanged();
    const QByteArray before = window->document().image.radioBytes();

    // A modal dialog is open when the file arrives, so nothing is asked while it is up.
    QDialog dialog(window);
    dialog.setModal(true);
    dialog.show();
    starter.openWhenReady(path);
    QTest::qWait(600);
    QVERIFY(prompter_.messages.isEmpty());
    // The transfer starts before the dialog closes, so the file goes on waiting and the image
    // stays unchanged.
    window->setTransferActive(true);
    dialog.close();
    QTest::qWait(600);
    QVERIFY(prompter_.messages.isEmpty());
    QCOMPARE(window->document().image.radioBytes(), before);

    prompter_.answers = {Answer::No};
    // When the transfer ends, the waiting open runs and asks. No keeps the current image.
    window->setTransferActive(false);
    QTRY_COMPARE(prompter_.texts(),
                 QStringList{"Current Data Not Saved!\r\nLoad New Data Anyway?"});
    QCOMPARE(window->document().image.radioBytes(), before);

    prompter_.clear();
    prompter_.answers = {Answer::Yes};
    // With nothing in the way the open runs at once (plain QCOMPARE, no wait), and Yes loads the
    // file.
    starter.openWhenReady(path);
    QCOMPARE(prompter_.texts(), QStringList{"Current Data Not Saved!\r\nLoad New Data Anyway?"});
    QCOMPARE(window->document().image.radioBytes(), source.image.radioBytes());
    window->close();
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
