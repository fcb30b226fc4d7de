// Undo and redo in both programs, from the real main window with the real editors: every kind of
// edit taken back and made again, the Edit menu and toolbar, the editors showing the restored
// state in place, typed entries, DataSaved and the close question, and what clears the history.
#include "analog/analog_channel_form.h"
#include "analog/analog_channel_record.h"
#include "analog/analog_common_data_form.h"
#include "analog/tx_offset_dialog.h"
#include "forms/masked_edit.h"
#include "forms/twips.h"
#include "image/config_file.h"
#include "kits/program_kits.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "p25/p25_channel_form.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_common_data_form.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "support/kits.h"
#include "support/list_choice.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {

// Everything a form shows, control by control: what a technician sees of the document.
QStringList shownState(QWidget* form) {
    QStringList lines;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString line = w->objectName();
        if (!w->isVisibleTo(form))
            line += " hidden";
        if (!w->isEnabled())
            line += " disabled";
        if (auto* box = qobject_cast<QLineEdit*>(w))
            line += " text=" + box->text() + " base=" + box->palette().color(QPalette::Base).name();
        else if (auto* list = qobject_cast<QComboBox*>(w))
            line += QString(" %1 of %2 base=%3")
                        .arg(list->currentIndex())
                        .arg(list->count())
                        .arg(list->palette().color(QPalette::Base).name());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            line += button->isChecked() ? " checked" : " unchecked";
        else if (auto* label = qobject_cast<QLabel*>(w))
            line += " text=" + label->text();
        lines << line;
    }
    return lines;
}

// One program's main window, started, with its editors.
struct Program {
    explicit Program(Model model) : profile(profileOf(model)) {
        parts.editors = editorsOf(kitOf(model));
        TestEnvironment::clearSettings(profile);
        window = std::make_unique<MainWindow>(profile, parts, prompter, portOpensEnvironment());
        window->show();
        window->startUp();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        prompter.messages.clear(); // the missing help file
    }

    Document& doc() { return window->document(); }
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    QAction* tool(const char* key) { return window->commands().toolbarAction(key); }
    QWidget* open(const QString& shortName) {
        if (shortName == "Offset")
            window->serviceGesture(ServiceGesture::OffsetDialog);
        else
            action(shortName == "SysData" ? "mnuCommonData" : "mnuChanData")->trigger();
        return window->childForms().form(shortName);
    }
    // What a form opened afresh on the document shows (on a copy: opening an editor writes).
    QStringList freshView(const QString& shortName) {
        Document copy(doc());
        copy.setJournal(nullptr);
        ScriptedPrompter quiet;
        AppSettings settings(profile);
        FormContext context{copy, quiet, settings, profile};
        const FormFactory& factory = shortName == "SysData"    ? parts.editors.commonData
                                     : shortName == "ChanData" ? parts.editors.channelData
                                                               : parts.editors.offsetDialog;
        std::unique_ptr<QWidget> fresh(factory(context));
        return shownState(fresh.get());
    }
    template <typename T = QWidget> T* control(const QString& shortName, const QString& name) {
        QWidget* form = window->childForms().form(shortName);
        T* w = form ? form->findChild<T*>(name) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }

    const ModelProfile& profile;
    ProgramParts parts;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
};

QWidget* focused() {
    return QApplication::focusWidget();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Into the control as Tab brings the focus there (a box then has its text selected).
void tabInto(QWidget* w) {
    if (w->hasFocus()) {
        if (auto* box = qobject_cast<QLineEdit*>(w))
            box->selectAll();
        return;
    }
    w->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->hasFocus());
}

// An entry typed into a box reached by Tab, then Tab away.
void typeAndTab(QWidget* box, const QString& text) {
    tabInto(box);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

void key(QWidget* w, Qt::Key k) {
    tabInto(w);
    QTest::keyClick(w, k);
}

// Each edit of the table: what the user does in the open form.
void perform(Program& p, const QString& form, const QString& edit) {
    auto w = [&](const QString& name) { return p.control(form, name); };
    const QStringList parts = edit.split(' ');
    const QString& what = parts[0];
    const QString name = parts.value(1);
    if (what == "type")
        typeAndTab(w(name), parts.value(2));
    else if (what == "down" || what == "up") {
        tabInto(w(name));
        chooseNextEntry(static_cast<QComboBox*>(w(name)), what == "down" ? 1 : -1);
    } else if (what == "end")
        key(w(name), Qt::Key_End);
    else if (what == "space")
        key(w(name), Qt::Key_Space);
    else if (what == "click")
        QTest::mouseClick(w(name), Qt::LeftButton);
    else
        qFatal("unknown edit %s", qPrintable(edit));
}

} // namespace

class TestUndoRedo : public QObject {
    Q_OBJECT

    TestEnvironment env_;

private slots:
    void everyKindOfEdit_data();
    void everyKindOfEdit();
    void keysInTheGrid();
    void channelCommandsFromTheEditMenu_data();
    void channelCommandsFromTheEditMenu();
    void typedEntryGoesFirst_data();
    void typedEntryGoesFirst();
    void channelCountUndoneUnderTheEditor();
    void stateFromBeforeTheEditorIsShownAsOpened();
    void dataSavedComesBackWithTheState();
    void replacingTheImageClearsTheHistory();
    void waitsForATransfer();
};

void TestUndoRedo::everyKindOfEdit_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("prepare"); // an edit made first; the step under test follows it
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("label");

    const Model analog = Model::Lmd470;
    const Model p25 = Model::Lmdd470;
    QTest::newRow("analog receive frequency (band divider too)") << analog << "ChanData"
                                                                 << ""
                                                                 << "type mbRxChan_0 150.1"
                                                                 << "Ch 1 Rx Frequency";
    QTest::newRow("analog transmit frequency") << analog << "ChanData"
                                               << ""
                                               << "type mbTxChan_1 151.25"
                                               << "Ch 2 Tx Frequency";
    QTest::newRow("analog squelch with code refill") << analog << "ChanData"
                                                     << ""
                                                     << "down cmbSquelch_2"
                                                     << "Ch 3 Squelch Type";
    QTest::newRow("analog code") << analog << "ChanData"
                                 << ""
                                 << "down cmbRX1Code_0"
                                 << "Ch 1 Rx Code";
    QTest::newRow("analog option enabling a list") << analog << "ChanData"
                                                   << ""
                                                   << "space cbPLEnc_3"
                                                   << "Ch 4 PL Enc";
    QTest::newRow("analog dual tone after emergency") << analog << "ChanData"
                                                      << "space cbEmg_0"
                                                      << "space cbDual_0"
                                                      << "Ch 1 Dual Tone";
    QTest::newRow("analog band reset") << analog << "SysData"
                                       << ""
                                       << "down cmbBand"
                                       << "Band";
    QTest::newRow("analog simplex/duplex reset") << analog << "SysData"
                                                 << ""
                                                 << "click optDuplex_1"
                                                 << "Model";
    QTest::newRow("analog channel count") << analog << "SysData"
                                          << ""
                                          << "down cmbNumChans"
                                          << "Num of Channels";
    QTest::newRow("analog name") << analog << "SysData"
                                 << ""
                                 << "type MB_File HILLTOP"
                                 << "File Name";
    QTest::newRow("analog option group") << analog << "SysData"
                                         << ""
                                         << "click optCOR_1"
                                         << "COR Polarity";
    QTest::newRow("analog check box") << analog << "SysData"
                                      << ""
                                      << "space cbTQS"
                                      << "TQS-470 Installed";
    QTest::newRow("analog transmit offset") << analog << "Offset"
                                            << ""
                                            << "end cmbOffset"
                                            << "Transmit Offset";

    QTest::newRow("P25 receive frequency") << p25 << "ChanData"
                                           << ""
                                           << "type mbRxChan_0 151.5"
                                           << "Ch 1 Rx Frequency";
    QTest::newRow("P25 mode switch") << p25 << "ChanData"
                                     << ""
                                     << "space cbAPCO_1"
                                     << "Ch 2 P25";
    QTest::newRow("P25 NAC") << p25 << "ChanData"
                             << "space cbAPCO_2"
                             << "type mskRX1Code_2 3A5"
                             << "Ch 3 Rx Code";
    QTest::newRow("P25 encryption") << p25 << "ChanData"
                                    << "space cbAPCO_3"
                                    << "space cbEncrypt_3"
                                    << "Ch 4 Encryption";
    QTest::newRow("P25 power") << p25 << "ChanData"
                               << ""
                               << "up cmbPwr_0"
                               << "Ch 1 Tx Pwr";
    QTest::newRow("P25 band reset") << p25 << "SysData"
                                    << ""
                                    << "down cmbBand"
                                    << "Band";
    QTest::newRow("P25 unit ID") << p25 << "SysData"
                                 << ""
                                 << "type mskUnitID 1234567"
                                 << "Radio Unit ID";
    QTest::newRow("P25 priority format clears the beacon")
        << p25 << "SysData"
        << "click optPriFormat_1 ; space cbP25BeaconAud"
        << "click optPriFormat_0"
        << "Priority Format";
}

void TestUndoRedo::everyKindOfEdit() {
    QFETCH(Model, model);
    QFETCH(QString, form);
    QFETCH(QString, prepare);
    QFETCH(QString, edit);
    QFETCH(QString, label);
    Program p(model);
    if (form != "SysData") {
        // Twenty channels, as if opened from a file.
        p.doc().image.set(ImageOffset::NumChannels, 20);
        deriveImageCopies(p.doc());
        p.doc().markSaved();
    }
    QWidget* shown = p.open(form);
    QVERIFY(shown);
    for (const QString& step : prepare.split(" ; ", Qt::SkipEmptyParts))
        perform(p, form, step);

    const DocumentState before = p.doc().state();
    const QStringList viewBefore = shownState(shown);
    const int steps = p.window->history().undoCount();
    p.prompter.answers = {Answer::Ok}; // the band and build resets confirm
    perform(p, form, edit);
    p.prompter.answers.clear();
    const DocumentState after = p.doc().state();
    QVERIFY(!after.dataSaved);
    const QStringList viewAfter = shownState(shown);
    QVERIFY(after != before);
    QCOMPARE(p.window->history().undoCount(), steps + 1);
    QVERIFY(p.prompter.texts().isEmpty() || form == "SysData"); // only the resets confirm
    QWidget* focus = focused();

    // The menu and the toolbar say what they will do.
    QAction* undo = p.action("mnuUndo");
    QAction* redo = p.action("mnuRedo");
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), "&Undo " + label);
    QCOMPARE(p.tool("Undo")->toolTip(), "Undo " + label);
    QVERIFY(!redo->isEnabled());
    QCOMPARE(redo->text(), QString("&Redo"));

    // Undo: the whole state of before, shown in the open form at once, the focus unmoved.
    undo->trigger();
    QCOMPARE(p.doc().state().image, before.image);
    QCOMPARE(p.doc().state().band, before.band);
    QCOMPARE(p.doc().state(), before);
    QCOMPARE(p.window->settings().band(), before.band.bandIndex);
    QCOMPARE(p.doc().dataSaved, before.dataSaved); // as before the edit
    QCOMPARE(p.window->childForms().form(form), shown);
    // The editor shows what it showed before the edit; the common data form shows the state
    // as it would when opened on it (its IF and step labels read differently after a reset).
    QCOMPARE(shownState(shown), form == "SysData" ? p.freshView(form) : viewBefore);
    QCOMPARE(focused(), focus);
    QCOMPARE(redo->text(), "&Redo " + label);
    QCOMPARE(p.tool("Redo")->toolTip(), "Redo " + label);

    // Redo: the state after the edit again.
    redo->trigger();
    QCOMPARE(p.doc().state(), after);
    QCOMPARE(p.window->settings().band(), after.band.bandIndex);
    QVERIFY(!p.doc().dataSaved);
    QCOMPARE(shownState(shown), form == "SysData" ? p.freshView(form) : viewAfter);
    QCOMPARE(focused(), focus);
    QCOMPARE(undo->text(), "&Undo " + label);
    QVERIFY(!redo->isEnabled());
}

void TestUndoRedo::keysInTheGrid() {
    Program p(Model::Lmd470);
    auto* form = qobject_cast<AnalogChannelForm*>(p.open("ChanData"));
    QVERIFY(form);
    auto* rx = static_cast<MaskedEdit*>(form->control(0, AnalogColumn::RxFreq));
    auto* tx = static_cast<MaskedEdit*>(form->control(0, AnalogColumn::TxFreq));
    const QString oldRx = rx->text();
    typeAndTab(rx, "150.1");
    QCOMPARE(rx->text(), QString("150.10000"));
    QCOMPARE(focused(), tx);

    // Ctrl+Z where the focus is, in a box that only shows the record: the last edit goes back.
    QTest::keyClick(tx, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rx->text(), oldRx);
    QCOMPARE(focused(), tx);
    QCOMPARE(tx->selectedText(), tx->text()); // ready for a new entry
    QTest::keyClick(tx, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rx->text(), QString("150.10000"));
    QTest::keyClick(tx, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(tx, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rx->text(), QString("150.10000"));
    QCOMPARE(p.window->history().undoCount(), 1);

    // A list and a check box let the keys through as well.
    QComboBox* squelch = static_cast<QComboBox*>(form->control(0, AnalogColumn::Squelch));
    tabInto(squelch);
    chooseNextEntry(squelch);
    QCOMPARE(squelch->currentIndex(), 1);
    QTest::keyClick(squelch, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(squelch->currentIndex(), 0);
    QCOMPARE(focused(), squelch);
    QTest::keyClick(squelch, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(squelch->currentIndex(), 1);

    // Ctrl+X and Ctrl+C keep their meanings.
    QCOMPARE(p.action("mnuExit")->shortcut(), QKeySequence("Ctrl+X"));
    QCOMPARE(p.action("mnuCommonData")->shortcut(), QKeySequence("Ctrl+C"));
    QCOMPARE(p.action("mnuRedo")->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
}

void TestUndoRedo::typedEntryGoesFirst_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry"); // typed over the box's selected text
    QTest::addColumn<QString>("label");
    QTest::newRow("analog frequency") << Model::Lmd470 << "ChanData"
                                      << "mbRxChan_0"
                                      << "151.5"
                                      << "Ch 1 Rx Frequency";
    QTest::newRow("analog frequency the rules refuse") << Model::Lmd470 << "ChanData"
                                                       << "mbRxChan_0"
                                                       << "500"
                                                       << "Ch 1 Rx Frequency";
    QTest::newRow("P25 frequency the rules refuse") << Model::Lmdd470 << "ChanData"
                                                    << "mbTxChan_1"
                                                    << "8"
                                                    << "Ch 2 Tx Frequency";
    QTest::newRow("radio name") << Model::Lmd470 << "SysData"
                                << "MB_File"
                                << "HILL"
                                << "File Name";
    QTest::newRow("unit ID") << Model::Lmdd470 << "SysData"
                             << "mskUnitID"
                             << "42"
                             << "Radio Unit ID";
}

// An entry still being typed is the newest change: Ctrl+Z (or Edit > Undo) takes just that
// back, as Escape does; Ctrl+Y, Ctrl+Shift+Z and Edit > Redo drop it and redo, so the steps
// that could be redone survive it.
void TestUndoRedo::typedEntryGoesFirst() {
    QFETCH(Model, model);
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, entry);
    QFETCH(QString, label);
    Program p(model);
    p.doc().image.set(ImageOffset::NumChannels, 2);
    deriveImageCopies(p.doc());
    QWidget* shown = p.open(form);
    auto* typed = p.control<MaskedEdit>(form, box);
    QAction* undo = p.action("mnuUndo");
    QAction* redo = p.action("mnuRedo");

    // With no history at all, the entry alone is something to undo.
    const DocumentState opened = p.doc().state();
    const QStringList openedView = shownState(shown);
    tabInto(typed);
    QTest::keyClicks(typed, entry);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), "&Undo Typing in " + label);
    QCOMPARE(p.tool("Undo")->toolTip(), "Undo Typing in " + label);
    QTest::keyClick(typed, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownState(shown), openedView);
    QCOMPARE(p.doc().state(), opened);
    QVERIFY(typed->hasFocus());
    QCOMPARE(typed->selectedText(), typed->text());
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), QString("&Undo"));

    // Two steps, one undone: there is something to redo.
    const QString other = form == "ChanData" ? "cbCourtesy_1" : "cbLocalMic";
    key(p.control(form, other), Qt::Key_Space);
    const DocumentState first = p.doc().state();
    key(p.control(form, other), Qt::Key_Space);
    const DocumentState second = p.doc().state();
    const QStringList secondView = shownState(shown);
    undo->trigger();
    QCOMPARE(p.doc().state(), first);

    // Each redo key and the menu: the entry goes, the step comes back, nothing is lost from
    // the history.
    const std::function<void()> redoes[] = {
        [&] { QTest::keyClick(typed, Qt::Key_Y, Qt::ControlModifier); },
        [&] { QTest::keyClick(typed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
        [&] { redo->trigger(); }};
    for (const auto& redoNow : redoes) {
        tabInto(typed);
        QTest::keyClicks(typed, entry);
        QCOMPARE(undo->text(), "&Undo Typing in " + label);
        QVERIFY(redo->isEnabled());
        redoNow();
        QCOMPARE(p.doc().state(), second);
        QCOMPARE(shownState(shown), secondView);
        QVERIFY(typed->hasFocus());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(p.window->history().undoCount(), 2);
        QCOMPARE(undo->text(), "&Undo " + QString(form == "ChanData" ? "Ch 2 Courtesy Beep"
                                                                     : "Local Mic Repeat"));
        undo->trigger();
        QCOMPARE(p.doc().state(), first);
    }
    QVERIFY(p.prompter.texts().isEmpty()); // nothing was checked or refused on the way
}

void TestUndoRedo::channelCountUndoneUnderTheEditor() {
    Program p(Model::Lmd470);
    p.open("SysData");
    key(p.control("SysData", "cmbNumChans"), Qt::Key_End); // 20 channels
    QCOMPARE(p.doc().channelCount, 20);
    QWidget* form = p.open("ChanData");
    QMdiSubWindow* sub = p.window->childForms().window("ChanData");
    const int dpi = form->logicalDpiY();
    QCOMPARE(sub->height(), Twips::toPixels(1905 + 360 * 20, dpi));

    // Undone with the editor open: the editor shows the one channel, at its height.
    p.action("mnuUndo")->trigger();
    QCOMPARE(p.doc().channelCount, 1);
    QVERIFY(form->findChild<QWidget*>("mbRxChan_0")->isVisible());
    QVERIFY(!form->findChild<QWidget*>("mbRxChan_1")->isVisible());
    QCOMPARE(sub->height(), Twips::toPixels(1905 + 360, dpi));
    QCOMPARE(shownState(form), p.freshView("ChanData"));
    p.action("mnuRedo")->trigger();
    QVERIFY(form->findChild<QWidget*>("mbRxChan_19")->isVisible());
    QCOMPARE(sub->height(), Twips::toPixels(1905 + 360 * 20, dpi));
}

void TestUndoRedo::stateFromBeforeTheEditorIsShownAsOpened() {
    // A file whose record 1 the editor repairs when it opens (a code byte of 255; a narrow-band
    // bit missing where the band fixes it), an edit of the common data, then the editor.
    for (const Model model : {Model::Lmd470, Model::Lmdd470}) {
        Program p(model);
        auto unrepaired = [&] {
            return model == Model::Lmd470 ? AnalogChannelRecord(p.doc().image, 0).rx1Code() == 255
                                          : !P25ChannelRecord(p.doc().image, 0).narrow();
        };
        if (model == Model::Lmd470)
            AnalogChannelRecord(p.doc().image, 0).setRx1Code(255);
        else
            P25ChannelRecord(p.doc().image, 0).setNarrow(false);
        p.doc().markSaved();
        p.open("SysData");
        key(p.control("SysData", "cmbTOT"), Qt::Key_Down);
        QWidget* form = p.open("ChanData");
        QVERIFY(!unrepaired());

        // Back to the state before the editor opened: the editor writes its repair again, so
        // what it shows is what the record holds.
        p.action("mnuUndo")->trigger();
        QVERIFY(!unrepaired());
        QVERIFY(!p.doc().dataSaved);
        QCOMPARE(shownState(form), p.freshView("ChanData"));
    }
}

// Undo and redo put DataSaved back as it was with the state they restore; a Save since
// makes the states holding the saved image saved and the others not.
void TestUndoRedo::dataSavedComesBackWithTheState() {
    Program p(Model::Lmd470);
    const QString path = env_.filePath("saved.L47");
    QVERIFY(ConfigFile::write(path, p.doc().image).ok());
    p.window->openFilePath(path);
    QVERIFY(p.prompter.texts().isEmpty());
    auto exitAsks = [&] {
        p.prompter.clear();
        p.prompter.answers = {Answer::No};
        p.action("mnuExit")->trigger();
        return p.window->isVisible() ? p.prompter.messages.value(0).title : QString("closed");
    };
    const QString unsaved = "Data Not Saved";
    const QString sure = "LMD-470"; // "Are you sure you want to Quit?"

    // A Read leaves DataSaved as it was: saved. An edit and its undo give that data back, and
    // Exit does not warn.
    QByteArray read = p.doc().image.radioBytes();
    read[ImageOffset::HomeChannel] = 1;
    loadImage(p.doc(), read, BandRecovery::Read);
    QVERIFY(p.doc().dataSaved);
    p.open("SysData");
    key(p.control("SysData", "cmbTOT"), Qt::Key_Down);
    QVERIFY(!p.doc().dataSaved);
    p.action("mnuUndo")->trigger();
    QVERIFY(p.doc().dataSaved);
    QCOMPARE(exitAsks(), sure);
    p.action("mnuRedo")->trigger();
    QCOMPARE(exitAsks(), unsaved);

    // The channel editor marks the data changed when it opens. An edit and its undo, with the
    // editor open or after it closed, give back that state: still changed.
    p.prompter.answers = {Answer::Yes};
    p.window->openFilePath(path);
    QVERIFY(p.doc().dataSaved);
    p.open("ChanData");
    QVERIFY(!p.doc().dataSaved);
    perform(p, "ChanData", "space cbCourtesy_0");
    p.action("mnuUndo")->trigger();
    QCOMPARE(p.doc().image.radioBytes(), fileBytes(path));
    QVERIFY(!p.doc().dataSaved);
    p.action("mnuRedo")->trigger();
    p.window->closeChildForms();
    p.action("mnuUndo")->trigger();
    QCOMPARE(exitAsks(), unsaved);

    // A Save: the state it saved is saved whichever way it comes back, every other one not.
    const QString second = env_.filePath("second.L47");
    p.prompter.fileAnswers = {second};
    p.action("mnuSave")->trigger();
    QVERIFY(p.doc().dataSaved);
    p.action("mnuRedo")->trigger();
    QVERIFY(!p.doc().dataSaved);
    p.action("mnuUndo")->trigger();
    QVERIFY(p.doc().dataSaved);
    QCOMPARE(exitAsks(), sure);
}

void TestUndoRedo::replacingTheImageClearsTheHistory() {
    Program p(Model::Lmdd470);
    const QString path = env_.filePath("opened.D47");
    QVERIFY(ConfigFile::write(path, p.doc().image).ok());
    QAction* undo = p.action("mnuUndo");
    QAction* redo = p.action("mnuRedo");
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QVERIFY(!p.tool("Undo")->isEnabled());

    auto twoEditsOneUndone = [&] {
        p.open("SysData");
        key(p.control("SysData", "cmbTOT"), Qt::Key_Down);
        key(p.control("SysData", "cmbTOT"), Qt::Key_Down);
        undo->trigger();
        QVERIFY(undo->isEnabled() && redo->isEnabled());
        QVERIFY(p.tool("Undo")->isEnabled() && p.tool("Redo")->isEnabled());
    };
    twoEditsOneUndone();
    p.prompter.answers = {Answer::Yes}; // load anyway
    p.window->openFilePath(path);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QCOMPARE(undo->text(), QString("&Undo"));
    QCOMPARE(p.tool("Undo")->toolTip(), QString("Undo"));

    twoEditsOneUndone();
    p.window->closeChildForms();
    p.window->startUp();
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
}

void TestUndoRedo::waitsForATransfer() {
    Program p(Model::Lmd470);
    p.open("SysData");
    key(p.control("SysData", "cmbTOT"), Qt::Key_Down);
    const DocumentState edited = p.doc().state();
    p.window->setTransferActive(true);
    QVERIFY(!p.action("mnuUndo")->isEnabled());
    QVERIFY(!p.tool("Undo")->isEnabled());
    p.action("mnuUndo")->trigger();
    p.window->undo();
    QCOMPARE(p.doc().state(), edited);
    p.window->setTransferActive(false);
    QVERIFY(p.action("mnuUndo")->isEnabled());
    p.action("mnuUndo")->trigger();
    QVERIFY(p.doc().state() != edited);
}

void TestUndoRedo::channelCommandsFromTheEditMenu_data() {
    QTest::addColumn<Model>("model");
    QTest::newRow("LMD-470") << Model::Lmd470;
    QTest::newRow("LMD-D470") << Model::Lmdd470;
}

// The Edit menu's channel commands are there while the channel editor is open, show the grid's
// keys, run in it and are undone by Edit > Undo byte for byte.
void TestUndoRedo::channelCommandsFromTheEditMenu() {
    QFETCH(Model, model);
    Program p(model);
    const QStringList items = {"mnuCopyChannels",   "mnuPasteChannels", "mnuFillDown",
                               "mnuInsertChannel",  "mnuDeleteChannel", "mnuMoveChannelUp",
                               "mnuMoveChannelDown"};
    for (const QString& item : items)
        QVERIFY2(!p.action(qPrintable(item))->isEnabled(), qPrintable(item));
    QCOMPARE(p.action("mnuCopyChannels")->text(), QString("&Copy Channels\tCtrl+Ins"));
    QCOMPARE(p.action("mnuMoveChannelDown")->text(),
             QString("Move Channel Do&wn\tCtrl+Shift+Down"));
    p.open("ChanData");
    // One channel: nothing to fill, delete or move.
    QCOMPARE(p.doc().channelCount, 1);
    for (const QString& item : items) {
        const bool on =
            item == "mnuCopyChannels" || item == "mnuPasteChannels" || item == "mnuInsertChannel";
        QCOMPARE(p.action(qPrintable(item))->isEnabled(), on);
    }
    const QByteArray before = p.doc().image.radioBytes();
    p.action("mnuInsertChannel")->trigger();
    QCOMPARE(p.doc().channelCount, 2);
    QVERIFY(p.control("ChanData", "mbRxChan_1")->isVisible());
    QVERIFY(p.action("mnuDeleteChannel")->isEnabled());
    QVERIFY(p.action("mnuMoveChannelDown")->isEnabled());
    QCOMPARE(p.action("mnuUndo")->text(), QString("&Undo Insert Channel"));
    p.action("mnuUndo")->trigger();
    QCOMPARE(p.doc().image.radioBytes(), before);
    QVERIFY(!p.control("ChanData", "mbRxChan_1")->isVisible());
    QVERIFY(!p.action("mnuDeleteChannel")->isEnabled());
    // Closed with the editor.
    p.window->closeChildForms();
    QTRY_VERIFY(!p.action("mnuCopyChannels")->isEnabled());
}

QTEST_MAIN(TestUndoRedo)
#include "tst_undo_redo.moc"
