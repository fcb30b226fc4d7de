// Undo and redo in both programs, from the real main window with the real editors: every kind of
// edit taken back and made again, the Edit menu and toolbar, the editors showing the restored
// state in place, typed entries, DataSaved and the close question, and what clears the history.
#include "channels/analog_channel_form.h"
#include "channels/tx_offset_dialog.h"
#include "common_data/analog_common_data_form.h"
#include "common_data/p25_common_data_form.h"
#include "forms/masked_edit.h"
#include "forms/twips.h"
#include "image/analog_channel_record.h"
#include "image/config_file.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "p25/p25_channel_form.h"
#include "p25/p25_channel_record.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <memory>

Q_DECLARE_METATYPE(Model)

namespace {

ProgramParts partsOf(Model model) {
    ProgramParts parts;
    if (model == Model::Lmd470) {
        parts.editors.commonData = AnalogCommonDataForm::create;
        parts.editors.channelData = AnalogChannelForm::create;
        parts.editors.offsetDialog = TxOffsetDialog::create;
    } else {
        parts.editors.commonData = P25CommonDataForm::create;
        parts.editors.channelData = P25ChannelForm::create;
    }
    return parts;
}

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
    explicit Program(Model model) : profile(ModelProfile::forModel(model)), parts(partsOf(model)) {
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
    else if (what == "down")
        key(w(name), Qt::Key_Down);
    else if (what == "up")
        key(w(name), Qt::Key_Up);
    else if (what == "end")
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
    void typedEntryIsStoredFirst();
    void channelCountUndoneUnderTheEditor();
    void stateFromBeforeTheEditorIsShownAsOpened();
    void undoBackToTheSavedImage();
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
    const ProgrammingImage startImage = p.doc().image;
    QWidget* shown = p.open(form);
    QVERIFY(shown);
    for (const QString& step : prepare.split(" ; ", Qt::SkipEmptyParts))
        perform(p, form, step);

    const DocumentState before = p.doc().state();
    const QStringList viewBefore = shownState(shown);
    const int steps = p.window->history().undoCount();
    perform(p, form, edit);
    const DocumentState after = p.doc().state();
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
    QCOMPARE(p.doc().dataSaved, before.image == startImage);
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
    QCOMPARE(p.doc().dataSaved, after.image == startImage);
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
    key(squelch, Qt::Key_Down);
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

void TestUndoRedo::typedEntryIsStoredFirst() {
    for (const Model model : {Model::Lmd470, Model::Lmdd470}) {
        Program p(model);
        QWidget* form = p.open("ChanData");
        key(p.control("ChanData", "cbCourtesy_0"), Qt::Key_Space);
        auto* rx = p.control<MaskedEdit>("ChanData", "mbRxChan_0");
        const QString oldRx = rx->text();
        const DocumentState edited = p.doc().state();
        tabInto(rx);
        QTest::keyClicks(rx, "151.5");
        // Ctrl+Z in a box that holds a typed entry is the box's own: nothing goes back.
        QTest::keyClick(rx, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(rx->text().startsWith("151.5"));
        QCOMPARE(p.doc().state(), edited);

        // The menu's Undo first stores the entry, as leaving the box would: that entry is the
        // step it takes back, and the earlier edit stays.
        p.action("mnuUndo")->trigger();
        QCOMPARE(p.doc().state(), edited);
        QCOMPARE(rx->text(), oldRx);
        QVERIFY(rx->hasFocus());
        QCOMPARE(p.window->history().undoLabel(), QString("Ch 1 Courtesy Beep"));
        QCOMPARE(p.window->history().redoLabel(), QString("Ch 1 Rx Frequency"));
        p.action("mnuRedo")->trigger();
        QCOMPARE(rx->text(), QString("151.50000"));
        QCOMPARE(shownState(form), p.freshView("ChanData"));

        // An entry the rules refuse stops the command with the focus in its box.
        tabInto(rx);
        QTest::keyClicks(rx, "500");
        const DocumentState typed = p.doc().state();
        p.action("mnuUndo")->trigger();
        QCOMPARE(p.prompter.texts().size(), 1);
        QVERIFY(p.prompter.texts()[0].startsWith("Data must be in the range of"));
        QCOMPARE(p.doc().state(), typed);
        QCOMPARE(p.window->history().undoCount(), 2);
        QVERIFY(rx->hasFocus());
        QVERIFY(rx->text().startsWith("500"));
    }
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

void TestUndoRedo::undoBackToTheSavedImage() {
    Program p(Model::Lmd470);
    const QString path = env_.filePath("saved.L47");
    QCOMPARE(ConfigFile::write(path, p.doc().image), QString());
    p.window->openFilePath(path);
    QVERIFY(p.prompter.texts().isEmpty());

    // Opening the channel editor alone marks the data changed; an edit and its undo bring the
    // opened file's image back, and with it saved data.
    p.open("ChanData");
    QVERIFY(!p.doc().dataSaved);
    perform(p, "ChanData", "space cbCourtesy_0");
    p.window->closeChildForms();
    p.action("mnuUndo")->trigger();
    QVERIFY(p.doc().dataSaved);
    p.prompter.answers = {Answer::No};
    p.action("mnuExit")->trigger();
    QCOMPARE(p.prompter.texts(), QStringList{"  Are you sure you want to Quit?  "});
    QVERIFY(p.window->isVisible());

    // Redo: unsaved again, and the exit asks about the data.
    p.prompter.messages.clear();
    p.action("mnuRedo")->trigger();
    QVERIFY(!p.doc().dataSaved);
    p.prompter.answers = {Answer::No};
    p.action("mnuExit")->trigger();
    QCOMPARE(p.prompter.messages.size(), 1);
    QCOMPARE(p.prompter.messages[0].title, QString("Data Not Saved"));

    // After a Save its image is the saved one; the history goes on.
    p.prompter.messages.clear();
    const QString second = env_.filePath("second.L47");
    p.prompter.fileAnswers = {second};
    p.action("mnuSave")->trigger();
    QVERIFY(p.doc().dataSaved);
    p.action("mnuUndo")->trigger();
    QVERIFY(!p.doc().dataSaved);
    p.action("mnuRedo")->trigger();
    QVERIFY(p.doc().dataSaved);
}

void TestUndoRedo::replacingTheImageClearsTheHistory() {
    Program p(Model::Lmdd470);
    const QString path = env_.filePath("opened.D47");
    QCOMPARE(ConfigFile::write(path, p.doc().image), QString());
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

QTEST_MAIN(TestUndoRedo)
#include "tst_undo_redo.moc"
