// Every way out of the channel editors and the program, from the real main window with the real
// editors and keys: an entry the rules refuse is discarded only when the user says so, and
// neither a refused choice nor a value from the file that the rules refuse ever keeps the user
// in.
#include "analog/analog_channel_form.h"
#include "analog/analog_channel_record.h"
#include "analog/analog_common_data_form.h"
#include "forms/masked_edit.h"
#include "image/config_file.h"
#include "kits/program_kits.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "p25/p25_channel_form.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_common_data_form.h"
#include "shell/child_forms.h"
#include "shell/main_window.h"
#include "support/fixture_files.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

enum class Way { Ok, CloseBox, Save, Open, Print, Read, Exit, MainCloseBox };

// What the channel editor holds when the user tries to leave.
enum class Situation {
    AnalogTypedFrequency, // "100" typed into a 136-174 MHz receive box
    P25TypedNac,          // "5" typed into a P25 row's receive NAC box
    P25FileFrequency,     // tests/data/edited.D47: channel 1 receives outside band 4
    AnalogEmergencyDcs,   // full duplex, DCS and emergency: the focus on EMG
    AnalogEqualCodes,     // emergency on, RX1 = RX2: the focus on the RX1 list
    P25EmergencyNac,      // emergency on, EMG NAC = RX1 NAC: the focus on EMG
};

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Situation)

namespace {

// A program's main window, started, with its channel editor and stand-ins for Print and Read
// that count their runs.
struct Program {
    explicit Program(Model model) : profile(profileOf(model)) {
        ProgramParts parts;
        parts.editors = editorsOf(kitOf(model));
        parts.editors.offsetDialog = {};
        parts.commands[ShellCommand::Print] = [this](MainWindow&) { ++printed; };
        parts.commands[ShellCommand::ReadRadio] = [this](MainWindow&) { ++read; };
        TestEnvironment::clearSettings(profile);
        window = std::make_unique<MainWindow>(profile, parts, prompter, portOpensEnvironment());
        window->show();
        window->startUp();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        prompter.clear(); // the missing help file
    }

    Document& doc() { return window->document(); }
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    QWidget* form(const QString& shortName = "ChanData") {
        return window->childForms().form(shortName);
    }
    template <typename T = QWidget> T* control(const QString& name) {
        QWidget* open = form() ? form() : form("SysData");
        T* w = open ? open->findChild<T*>(name) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    void openEditor() {
        action("mnuChanData")->trigger();
        QVERIFY(form());
    }

    const ModelProfile& profile;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    int printed = 0;
    int read = 0;
};

Model modelOf(Situation situation) {
    switch (situation) {
    case Situation::AnalogTypedFrequency:
    case Situation::AnalogEmergencyDcs:
    case Situation::AnalogEqualCodes:
        return Model::Lmd470;
    default:
        return Model::Lmdd470;
    }
}

// Into the control as Tab brings the focus there (a box then has its text selected).
void focusByTab(QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w); box && box->hasFocus()) {
        box->selectAll();
        return;
    }
    w->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->hasFocus());
}

// The editor open on the situation, the focus where the user left it; *typed is the box that
// holds a typed entry (none: nullptr) and *question what closing asks about it.
void prepare(Program& p, Situation situation, MaskedEdit** typed, QString* question) {
    *typed = nullptr;
    Document& doc = p.doc();
    switch (situation) {
    case Situation::AnalogTypedFrequency: {
        p.openEditor();
        auto* rx = p.control<MaskedEdit>("mbRxChan_0");
        QTRY_VERIFY_WITH_TIMEOUT(rx->hasFocus(), 5000);
        const QString stored = rx->text();
        QTest::keyClicks(rx, "100");
        *question = "Ch 1 Rx Frequency: \"100.00000\" cannot be stored.\r\n"
                    "Data must be in the range of  136- 174\r\n"
                    "Discard this entry and keep \"" +
                    stored + "\"?";
        *typed = rx;
        return;
    }
    case Situation::P25TypedNac: {
        P25ChannelRecord rec(doc.image, 0);
        rec.setApco(true);
        rec.setNac(P25ChannelRecord::Rx1Code, "293");
        rec.setNac(P25ChannelRecord::Rx2Code, "505");
        rec.setNac(P25ChannelRecord::TxCode, "296");
        p.openEditor();
        // From the first frequency, where the editor opens, by Tab to the NAC.
        QWidget* rx = p.control("mbRxChan_0");
        QTRY_VERIFY_WITH_TIMEOUT(rx->hasFocus(), 5000);
        for (int tab = 0; tab < 3; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* nac = p.control<MaskedEdit>("mskRX1Code_0");
        QVERIFY(nac->hasFocus());
        QTest::keyClicks(nac, "5");
        *question = "Ch 1 Rx Code: \"5__\" cannot be stored.\r\n"
                    "Illegal NAC Code...Must be 0-9,A-F   \r\n"
                    "Discard this entry and keep \"293\"?";
        *typed = nac;
        return;
    }
    case Situation::P25FileFrequency: {
        loadImage(doc, fixtureBytes("edited.D47"), BandRecovery::File);
        doc.markSaved();
        p.openEditor();
        QWidget* rx = p.control("mbRxChan_0");
        QTRY_VERIFY_WITH_TIMEOUT(rx->hasFocus(), 5000);
        // Leaving the box checks it as the description says, and keeps the user there.
        QTest::keyClick(rx, Qt::Key_Tab);
        QCOMPARE(p.prompter.texts(),
                 QStringList{"Data must be in the range of 764-776MHz or 850-870MHz"});
        QVERIFY(rx->hasFocus());
        p.prompter.clear();
        return;
    }
    case Situation::AnalogEmergencyDcs: {
        doc.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, true);
        deriveImageCopies(doc);
        AnalogChannelRecord rec(doc.image, 0);
        rec.setSquelch(AnalogChannelRecord::Dcs);
        rec.setEmergency(true);
        p.openEditor();
        focusByTab(p.control("cbEmg_0"));
        return;
    }
    case Situation::AnalogEqualCodes: {
        AnalogChannelRecord rec(doc.image, 0);
        rec.setEmergency(true);
        rec.setRx1Code(3);
        rec.setRx2Code(3);
        p.openEditor();
        focusByTab(p.control("cmbRX1Code_0"));
        return;
    }
    case Situation::P25EmergencyNac: {
        P25ChannelRecord rec(doc.image, 0);
        rec.setApco(true);
        rec.setEmergency(true);
        rec.setNac(P25ChannelRecord::Rx1Code, "293");
        rec.setNac(P25ChannelRecord::Rx2Code, "293");
        rec.setNac(P25ChannelRecord::TxCode, "296");
        p.openEditor();
        focusByTab(p.control("cbEmg_0"));
        return;
    }
    }
}

// What a refused choice reports when the close leaves it.
QString choiceMessage(Situation situation) {
    switch (situation) {
    case Situation::AnalogEmergencyDcs:
        return "Emergency DCS not supported\r\nwith LMD-472 Full Duplex!";
    case Situation::AnalogEqualCodes:
    case Situation::P25EmergencyNac:
        return "RX1 and RX2 codes cannot be the same!";
    default:
        return {};
    }
}

// The way out, as the user takes it: a click, the close box, a menu key where the focused
// control leaves it to the menu, the menu itself for Exit (Ctrl+X is Cut in a box).
void leave(Program& p, Way way) {
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : p.window.get();
    switch (way) {
    case Way::Ok:
        QTest::mouseClick(p.control<QPushButton>("cmdOK"), Qt::LeftButton);
        break;
    case Way::CloseBox:
        p.window->childForms().window("ChanData")->close();
        break;
    case Way::Save:
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        break;
    case Way::Open:
        QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
        break;
    case Way::Print:
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
        break;
    case Way::Read:
        QTest::keyClick(focus, Qt::Key_D, Qt::ControlModifier);
        break;
    case Way::Exit:
        p.action("mnuExit")->trigger();
        break;
    case Way::MainCloseBox:
        p.window->close();
        break;
    }
    QTest::qWait(50); // a child window goes with its form a moment later
}

// The command went on past closing the editor: its dialog, its run, its quit question.
bool wentOn(Program& p, Way way) {
    switch (way) {
    case Way::Ok:
    case Way::CloseBox:
        return !p.form();
    case Way::Save:
    case Way::Open:
        return p.prompter.fileDialogs.size() == 1 &&
               p.prompter.fileDialogs.last().save == (way == Way::Save);
    case Way::Print:
        return p.printed == 1;
    case Way::Read:
        return p.read == 1;
    case Way::Exit:
    case Way::MainCloseBox:
        return p.prompter.texts().contains("Current data not saved!\r\nQuit program anyway?");
    }
    return false;
}

} // namespace

class TestLeaving : public QObject {
    Q_OBJECT

    TestEnvironment env_;

private slots:
    void everyWayOut_data();
    void everyWayOut();
    void escapePutsBackTheStoredValue_data();
    void escapePutsBackTheStoredValue();
};

void TestLeaving::everyWayOut_data() {
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<Way>("way");
    const std::pair<Way, const char*> ways[] = {
        {Way::Ok, "OK"},       {Way::CloseBox, "close box"},
        {Way::Save, "Save"},   {Way::Open, "Open"},
        {Way::Print, "Print"}, {Way::Read, "Read"},
        {Way::Exit, "Exit"},   {Way::MainCloseBox, "main window's close box"}};
    const std::pair<Situation, const char*> situations[] = {
        {Situation::AnalogTypedFrequency, "analog frequency typed"},
        {Situation::P25TypedNac, "P25 NAC typed"},
        {Situation::P25FileFrequency, "P25 frequency from the file"}};
    for (const auto& [situation, what] : situations) {
        for (const auto& [way, how] : ways)
            QTest::addRow("%s, %s", what, how) << situation << way;
    }
    QTest::newRow("analog emergency DCS on full duplex, Save")
        << Situation::AnalogEmergencyDcs << Way::Save;
    QTest::newRow("analog emergency DCS on full duplex, Exit")
        << Situation::AnalogEmergencyDcs << Way::Exit;
    QTest::newRow("analog equal codes, OK") << Situation::AnalogEqualCodes << Way::Ok;
    QTest::newRow("P25 equal emergency NAC, close box")
        << Situation::P25EmergencyNac << Way::CloseBox;
}

void TestLeaving::everyWayOut() {
    QFETCH(Situation, situation);
    QFETCH(Way, way);
    Program p(modelOf(situation));
    QString question;
    MaskedEdit* typed = nullptr;
    prepare(p, situation, &typed, &question);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(p.form());
    const ProgrammingImage stored = p.doc().image;

    if (typed) {
        // No, the default: the form stays with the entry in its box (as the rules show it), and
        // the command stops.
        p.prompter.clear();
        p.prompter.answers = {Answer::No};
        leave(p, way);
        QCOMPARE(p.prompter.texts(), QStringList{question});
        const MessageRequest& asked = p.prompter.messages[0];
        QCOMPARE(asked.title, QString("Entry Not Stored"));
        QCOMPARE(asked.icon, MessageIcon::Exclamation);
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        QCOMPARE(asked.defaultAnswer, std::optional<Answer>(Answer::No));
        QVERIFY(p.form());
        QVERIFY(p.window->isVisible());
        QVERIFY(typed->hasFocus());
        QCOMPARE(typed->selectedText(), typed->text());
        QVERIFY(question.contains('"' + typed->text() + "\" cannot"));
        QCOMPARE(p.doc().image, stored);
        QVERIFY(!wentOn(p, way));
    }

    // Yes to discarding, or nothing to ask: the editor closes with the record as it was, and the
    // command goes on (to its own question, which keeps the program here).
    p.prompter.clear();
    p.prompter.answers = {Answer::Yes, Answer::No};
    if (!typed)
        p.prompter.answers = {Answer::No};
    leave(p, way);
    QTRY_VERIFY(!p.form());
    QVERIFY(p.window->isVisible());
    QCOMPARE(p.doc().image, stored);
    QVERIFY(wentOn(p, way));
    const QStringList texts = p.prompter.texts();
    if (typed)
        QCOMPARE(texts.value(0), question);
    else if (situation == Situation::P25FileFrequency)
        QVERIFY(!texts.contains("Data must be in the range of 764-776MHz or 850-870MHz"));
    else
        QCOMPARE(texts.value(0), choiceMessage(situation)); // reported, then closed
}

void TestLeaving::escapePutsBackTheStoredValue_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::newRow("analog frequency") << Model::Lmd470 << "mbTxChan_0"
                                      << "150.5";
    QTest::newRow("analog frequency refused by Tab") << Model::Lmd470 << "mbRxChan_0"
                                                     << "99\t";
    QTest::newRow("P25 frequency") << Model::Lmdd470 << "mbRxChan_0"
                                   << "160";
    QTest::newRow("P25 NAC refused by Tab") << Model::Lmdd470 << "mskTXCode_0"
                                            << "1g\t";
    QTest::newRow("radio name") << Model::Lmd470 << "MB_File"
                                << "HILL";
    QTest::newRow("unit ID") << Model::Lmdd470 << "mskUnitID"
                             << "42";
}

// Escape in a box with an entry shows the stored value again, selected for a new entry; the
// data is untouched, and the focus leaves without a word.
void TestLeaving::escapePutsBackTheStoredValue() {
    QFETCH(Model, model);
    QFETCH(QString, box);
    QFETCH(QString, entry);
    Program p(model);
    if (model == Model::Lmdd470)
        P25ChannelRecord(p.doc().image, 0).setApco(true);
    if (box == "MB_File" || box == "mskUnitID")
        p.action("mnuCommonData")->trigger();
    else
        p.openEditor();
    const ProgrammingImage stored = p.doc().image;
    auto* w = p.control<MaskedEdit>(box);
    const QString shown = w->text();
    focusByTab(w);
    QTest::keyClicks(w, entry);
    QVERIFY(w->text() != shown);
    QVERIFY(w->hasFocus());
    p.prompter.clear();
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(w->text(), shown);
    QCOMPARE(w->selectedText(), shown);
    QCOMPARE(p.doc().image, stored);
    QTest::keyClick(w, Qt::Key_Tab);
    QVERIFY(!w->hasFocus());
    QVERIFY(p.prompter.texts().isEmpty());
    QCOMPARE(p.doc().image, stored);
    QCOMPARE(p.window->history().undoCount(), 0);
}

QTEST_MAIN(TestLeaving)
#include "tst_leaving.moc"
