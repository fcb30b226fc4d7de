// The main window's status bar as a technician works (open, edit, save, undo, read, band and
// port changes), notes in it, and F1 for the focused control's help.
#include "analog/analog_channel_form.h"
#include "analog/analog_common_data_form.h"
#include "kits/program_kits.h"
#include "models/app_settings.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "p25/p25_channel_form.h"
#include "p25/p25_common_data_form.h"
#include "shell/child_forms.h"
#include "shell/main_window.h"
#include "support/kits.h"
#include "support/list_choice.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QByteArray HelpText = "~ABOUT\nabout\n~RX CODE\nrx code line\n~BAND\nband line\n";

// One program's main window with its editors, its help file and a port that is not there.
struct Program {
    Program(const ModelProfile& profile, const QString& programDir) : profile(profile) {
        TestEnvironment::clearSettings(profile);
        TestEnvironment::storeSetting(profile, "ComPort/Port", "/dev/lmd-test-port");
        ProgramParts parts;
        parts.editors = editorsOf(ModelKits::of(profile));
        parts.editors.offsetDialog = {};
        window = std::make_unique<MainWindow>(profile, parts, prompter,
                                              portOpensEnvironment(programDir));
        window->show();
        window->startUp();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    QString status(const char* label) const {
        auto* w = window->statusBar()->findChild<QLabel*>(label);
        return w && w->isVisibleTo(window.get()) ? w->text() : QString();
    }
    QStringList shown() const {
        return {status("lblStatusFile"), status("lblStatusRadio"), status("lblStatusPort"),
                status("lblStatusModified")};
    }
    void trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }
    template <typename T = QWidget> T* control(const QString& form, const QString& name) {
        QWidget* f = window->childForms().form(form);
        return f ? f->findChild<T*>(name) : nullptr;
    }
    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }

    const ModelProfile& profile;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestStatusAndHelp : public QObject {
    Q_OBJECT

    TestEnvironment env_;
    QString programDir_;

private slots:
    void initTestCase() {
        programDir_ = env_.filePath("program");
        QDir().mkpath(programDir_);
        for (const char* name : {"LMD470.HLP", "LMDD470.HLP"}) {
            QFile help(QDir(programDir_).filePath(name));
            QVERIFY(help.open(QIODevice::WriteOnly));
            help.write(HelpText);
        }
    }
    void statusFollowsTheData();
    void statusNotesAndPort();
    void f1ShowsTheFocusedControlsHelp();
};

void TestStatusAndHelp::statusFollowsTheData() {
    Program p(analogKit().profile, programDir_);
    const QString port = "Port /dev/lmd-test-port (not present)";
    QCOMPARE(p.shown(), (QStringList{"No file", "LMD-470, VHF: 150-174 MHz", port, ""}));
    QCOMPARE(p.window->windowTitle(), QString("LMD470  Programmer"));

    // An edit: modified. The band: the status bar says which, once it is chosen.
    p.trigger("mnuCommonData");
    QComboBox* timeOut = p.control<QComboBox>("SysData", "cmbTOT");
    p.focus(timeOut);
    QTest::keyClicks(timeOut, "60");
    QCOMPARE(p.status("lblStatusModified"), QString("Modified"));
    QComboBox* band = p.control<QComboBox>("SysData", "cmbBand");
    p.focus(band);
    p.prompter.answers.push_back(Answer::Ok);
    chooseEntry(band, 2);
    QCOMPARE(p.status("lblStatusRadio"), QString("LMD-470, UHF: 405-425 MHz"));

    // Saved: the file's name, no longer modified; the window title stays.
    const QString path = env_.filePath("north ridge.L47");
    p.prompter.fileAnswers.push_back(path);
    p.trigger("mnuSave");
    QCOMPARE(p.shown(), (QStringList{"north ridge.L47", "LMD-470, UHF: 405-425 MHz", port, ""}));
    QCOMPARE(p.window->statusBar()->findChild<QLabel*>("lblStatusFile")->toolTip(),
             QDir::toNativeSeparators(path));
    QCOMPARE(p.window->windowTitle(), QString("LMD470  Programmer"));

    // Undo leaves the saved data; redo comes back to it. The band comes back with its step.
    p.trigger("mnuUndo");
    QCOMPARE(p.shown(),
             (QStringList{"north ridge.L47", "LMD-470, VHF: 150-174 MHz", port, "Modified"}));
    p.trigger("mnuRedo");
    QCOMPARE(p.shown(), (QStringList{"north ridge.L47", "LMD-470, UHF: 405-425 MHz", port, ""}));

    // Opening the channel editor marks the data changed, as it always has.
    p.trigger("mnuChanData");
    QCOMPARE(p.status("lblStatusModified"), QString("Modified"));

    // Data read from a radio comes from no file; a duplex build names itself.
    ProgrammingImage duplex = p.window->document().image;
    duplex.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, true);
    p.window->closeChildForms();
    loadImage(p.window->document(), duplex.radioBytes(), BandRecovery::Read);
    QCOMPARE(p.status("lblStatusFile"), QString("No file"));
    QVERIFY(p.status("lblStatusRadio").startsWith("LMD-472, "));

    // Opening the saved file: its name and band again, not modified.
    p.prompter.answers.push_back(Answer::Yes); // load over the unsaved data
    p.prompter.fileAnswers.push_back(path);
    p.trigger("mnuOpen");
    QCOMPARE(p.shown(), (QStringList{"north ridge.L47", "LMD-470, UHF: 405-425 MHz", port, ""}));
}

void TestStatusAndHelp::statusNotesAndPort() {
    Program p(p25Kit().profile, programDir_);
    QCOMPARE(p.status("lblStatusRadio"), QString("LMD-D470, VHF: 136-174 MHz"));
    QCOMPARE(p.status("lblStatusModified"), QString());

    // A note shows at the left, over the file name, and asks for nothing.
    p.prompter.note("460.01230 stored as 460.00000");
    QCOMPARE(p.window->statusBar()->currentMessage(), QString("460.01230 stored as 460.00000"));
    QVERIFY(p.prompter.messages.isEmpty());
    p.window->statusBar()->clearMessage();

    // A port chosen in the dialog: shown with the device it means. A device plugged in
    // meanwhile shows once the window is back at the front.
    const QString adapter = env_.filePath("ttyLMD0");
    p.trigger("mnuCommport");
    QWidget* dialog = p.window->childForms().form("Com");
    dialog->findChild<QComboBox*>("cmbPort")->setCurrentText(adapter);
    dialog->findChild<QPushButton*>("btnOK")->click();
    QCOMPARE(p.status("lblStatusPort"), "Port " + adapter + " (not present)");
    QFile plugged(adapter);
    QVERIFY(plugged.open(QIODevice::WriteOnly));
    QEvent activated(QEvent::ActivationChange);
    QApplication::sendEvent(p.window.get(), &activated);
    QCOMPARE(p.status("lblStatusPort"), "Port " + adapter);
    // A number names the device it means, as the dialog does.
    p.trigger("mnuCommport");
    dialog = p.window->childForms().form("Com");
    dialog->findChild<QComboBox*>("cmbPort")->setCurrentText("8");
    const QString device = dialog->findChild<QLabel*>("lblDevice")->text();
    dialog->findChild<QPushButton*>("btnOK")->click();
    QCOMPARE(p.status("lblStatusPort"), "Port 8: " + device);
}

void TestStatusAndHelp::f1ShowsTheFocusedControlsHelp() {
    Program p(analogKit().profile, programDir_);
    p.trigger("mnuChanData");
    QWidget* rxCode = p.control("ChanData", "cmbRX1Code_0");
    p.focus(rxCode);
    QTest::keyClick(rxCode, Qt::Key_F1);
    QWidget* help = p.window->childForms().form("Help");
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QString("LMD-470 Help:   RX CODE"));
    QCOMPARE(help->findChild<QListWidget*>("List1")->item(0)->text(), QString("rx code line"));

    // Back in the editor, F1 on another control loads the open window with its topic.
    p.window->childForms().bringToFront("ChanData");
    QWidget* squelch = p.control("ChanData", "cmbSquelch_0");
    p.focus(squelch);
    QTest::keyClick(squelch, Qt::Key_F1);
    QCOMPARE(p.window->childForms().form("Help"), help);
    QCOMPARE(help->windowTitle(), QString("LMD-470 Help:   SQUELCH TYPE"));
    QCOMPARE(help->findChild<QListWidget*>("List1")->count(), 0);
    // Escape closes it; the editor and its entry stay as they were.
    QTest::keyClick(help->findChild<QListWidget*>("List1"), Qt::Key_Escape);
    QTRY_VERIFY(!p.window->childForms().form("Help"));
    QVERIFY(p.window->childForms().form("ChanData"));

    // In the common data: the band's topic.
    p.trigger("mnuCommonData");
    QWidget* band = p.control("SysData", "cmbBand");
    p.focus(band);
    QTest::keyClick(band, Qt::Key_F1);
    QCOMPARE(p.window->childForms().form("Help")->windowTitle(), QString("LMD-470 Help:   BAND"));
    QVERIFY(p.prompter.messages.isEmpty());
}

QTEST_MAIN(TestStatusAndHelp)
#include "tst_status_and_help.moc"
