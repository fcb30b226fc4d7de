// The channel grid's rows and commands as a technician uses them, in both editors: real clicks
// on the channel numbers, real keys, the real clipboard, scripted prompts.
#include "analog/analog_channel_form.h"
#include "analog/analog_channel_record.h"
#include "exchange/channel_clipboard.h"
#include "forms/masked_edit.h"
#include "kits/model_kits.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/edit_history.h"
#include "models/startup_image.h"
#include "p25/p25_channel_form.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// The rows' first columns are the same in both models.
constexpr int RxFreq = 1;
// Column indexes in a grid row; column 0 is the channel-number label.
constexpr int TxFreq = 2;
constexpr int Squelch = 3;

// Builds a document from the start-up image with count channels shown, opens the chosen model's
// channel form on it, and attaches an EditHistory. The form is shown and activated so that real
// key and mouse input reaches it.
struct GridFixture {
    explicit GridFixture(Model m, int count = 10) : model(m), doc(profileOf(m)) {
        buildStartupImage(doc, 3);
        // The NumChannels byte sets how many rows are visible. It is stored as one byte, and the
        // counts used here are at most 20.
        doc.image.set(ImageOffset::NumChannels, uint8_t(count));
        deriveImageCopies(doc);
        if (m == Model::Lmd470) {
            // For the LMD-470, every record gets a Tx offset of -10 steps.
            // fillDownAndTheRowCommandsByKeys expects byte 11 of each record to read 246, which is
            // -10 in one unsigned byte.
            for (int k = 0; k < ImageOffset::RecordCount; ++k)
                AnalogChannelRecord(doc.image, k).setTxOffsetSteps(-10);
            form = std::make_unique<AnalogChannelForm>(doc, prompter);
        } else {
            form = std::make_unique<P25ChannelForm>(doc, prompter);
        }
        // With the history attached, each edit made through the form becomes a step that tests
        // read through undoCount and undoLabel.
        doc.setJournal(&history);
        form->show();
        form->activateWindow();
        // Key presses go to QApplication::focusWidget, which needs the form to be the active
        // window, so the fixture waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // k is the zero-based row (channel k+1) and c is the column. box yields null for cells that
    // are not MaskedEdit, such as the number label or a list.
    QWidget* cell(int k, int c) const { return form->cell(k, c); }
    MaskedEdit* box(int k, int c) const { return qobject_cast<MaskedEdit*>(cell(k, c)); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Clicks row k's number label; with Shift held, the selection extends from the anchor.
    void clickNumber(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(cell(k, 0), Qt::LeftButton, modifiers);
    }
    // Sends the key to whatever widget has focus, so the effect depends on where earlier steps
    // left the focus.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused(), Qt::Key(key), modifiers);
    }
    // Types text into the box of row k, column c from its start, and leaves it by Tab.
    void type(int k, int c, const QString& text) {
        // selectAll makes the typed text replace the box's value instead of being inserted into
        // it, and the Tab commits the entry.
        box(k, c)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box(k, c)->hasFocus());
        box(k, c)->selectAll();
        QTest::keyClicks(box(k, c), text);
        key(Qt::Key_Tab);
    }
    // The raw bytes of record k in the radio image, used to compare rows byte for byte.
    QByteArray record(int k) const {
        return doc.image.radioBytes().mid(ProgrammingImage::recordOffset(k),
                                          ImageOffset::RecordSize);
    }
    // The rows' texts as the model's channel rules produce them, from a copy of doc. Column 0 is
    // skipped, and checked cells get a "+".
    QStringList shown(int k) const {
        QStringList out;
        Document copy = doc;
        const ChannelRow row = ModelKits::of(doc.profile()).channelRules(copy)->row(k);
        for (int c = 1; c < row.size(); ++c)
            out << row[c].text + (row[c].checked ? "+" : "");
        return out;
    }
    // A selected row shows its number label bold, filled with the active highlight colour.
    bool marked(int k) const {
        auto* number = qobject_cast<QLabel*>(cell(k, 0));
        return number->autoFillBackground() &&
               number->palette().color(QPalette::Window) ==
                   number->palette().color(QPalette::Active, QPalette::Highlight) &&
               number->font().bold();
    }

    Model model;
    Document doc;
    EditHistory history;
    ScriptedPrompter prompter;
    std::unique_ptr<ChannelForm> form;
};

// Data rows that run a test once per model.
void addModels() {
    QTest::addColumn<Model>("model");
    QTest::newRow("LMD-470") << Model::Lmd470;
    QTest::newRow("LMD-D470") << Model::Lmdd470;
}

} // namespace

class TestChannelGridCommands : public QObject {
    Q_OBJECT
private slots:
    void rowsAreSelectedByNumbersAndShiftArrows_data() { addModels(); }
    void rowsAreSelectedByNumbersAndShiftArrows();
    void copiedRowsPasteAsTheyWere_data() { addModels(); }
    void copiedRowsPasteAsTheyWere();
    void aRefusedCellIsListedAndChangesNothing_data() { addModels(); }
    void aRefusedCellIsListedAndChangesNothing();
    void pastePastTheLastRowAsksFirst();
    void aRefusedEntryStopsACommand();
    void fillDownAndTheRowCommandsByKeys_data() { addModels(); }
    void fillDownAndTheRowCommandsByKeys();
    void contextMenuHoldsTheCommands();

private:
    TestEnvironment env_;
};

void TestChannelGridCommands::rowsAreSelectedByNumbersAndShiftArrows() {
    QFETCH(Model, model);
    GridFixture f(model);
    // A new form starts with row 0 selected.
    QCOMPARE(f.form->selectedRows(), QVector<int>{0});
    QVERIFY(f.marked(0));
    f.clickNumber(2);
    QCOMPARE(f.form->selectedRows(), QVector<int>{2});
    // Clicking a number moves the focus into that row, in the column where the focus already was.
    QCOMPARE(f.focused(), f.cell(2, RxFreq)); // the column the focus was in
    // Shift+click extends from the anchor at row 2 to row 4, giving rows 2 to 4.
    f.clickNumber(4, Qt::ShiftModifier);
    QCOMPARE(f.form->selectedRows(), (QVector<int>{2, 3, 4}));
    for (int k = 0; k < 6; ++k)
        QCOMPARE(f.marked(k), k >= 2 && k <= 4);
    // Shift+Down extends from the same anchor; Shift+Up takes a row back.
    f.key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(f.form->selectedRows(), (QVector<int>{2, 3, 4, 5}));
    QCOMPARE(f.focused(), f.cell(5, RxFreq));
    f.key(Qt::Key_Up, Qt::ShiftModifier);
    f.key(Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(f.form->selectedRows(), (QVector<int>{2, 3}));
    // Tab stays in the row and keeps the selection; a plain Down selects the new row alone.
    f.key(Qt::Key_Tab);
    QCOMPARE(f.form->selectedRows(), (QVector<int>{2, 3}));
    f.key(Qt::Key_Down);
    QCOMPARE(f.form->selectedRows(), QVector<int>{4});
    QVERIFY(!f.marked(2) && f.marked(4));
    // Selecting changes no byte and is no edit.
    QCOMPARE(f.history.undoCount(), 0);
    // A hidden row is not selected.
    f.clickNumber(9);
    f.clickNumber(15, Qt::ShiftModifier);
    QCOMPARE(f.form->selectedRows(), QVector<int>{9});
}

void TestChannelGridCommands::copiedRowsPasteAsTheyWere() {
    QFETCH(Model, model);
    GridFixture f(model);
    // Rows 1 and 2 are edited so that the copied rows differ from the start-up values.
    f.type(1, RxFreq, "455.5");
    f.type(1, TxFreq, "460.0125");
    f.type(2, RxFreq, "470.25");
    QTest::keyClicks(f.cell(2, Squelch), "D"); // DCS
    f.key(Qt::Key_Tab);
    // Clearing the prompter and taking the undo count and image here lets the checks below see
    // only the copy and paste.
    f.prompter.clear();
    const int before = f.history.undoCount();
    const QByteArray image = f.doc.image.radioBytes();

    // Channels 2 and 3 selected by their numbers, copied by Ctrl+Insert.
    f.clickNumber(1);
    f.clickNumber(2, Qt::ShiftModifier);
    f.key(Qt::Key_Insert, Qt::ControlModifier);
    // The clipboard holds both tab-separated text and text/csv, each equal to what copyChannels
    // gives for rows 1 and 2. The heading line comes first, and channel numbers are 1-based ("2"
    // for row 1).
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const ChannelCopy expected =
        copyChannels(f.doc, ModelKits::of(f.doc.profile()).channelTable(), QVector<int>{1, 2});
    QCOMPARE(data->text(), expected.tabText);
    QVERIFY(data->text().startsWith("Ch #\tRx Frequency\tTx Frequency\tSquelch Type\t"));
    QVERIFY(data->text().contains("\n2\t455.50000\t460.01250\t"));
    QCOMPARE(data->data("text/csv"), expected.csv);
    // Copying shows a note and adds no history step.
    QCOMPARE(f.prompter.notes.last(), QString("Channels 2 to 3 copied"));
    QCOMPARE(f.history.undoCount(), before);

    // Pasted into channels 5 and 6 by Shift+Insert in channel 5's first box.
    f.clickNumber(4);
    f.key(Qt::Key_Insert, Qt::ShiftModifier);
    QVERIFY2(f.prompter.messages.isEmpty(), qPrintable(f.prompter.texts().join('\n')));
    QCOMPARE(f.shown(4), f.shown(1));
    QCOMPARE(f.shown(5), f.shown(2));
    QCOMPARE(f.record(4), f.record(1));
    QCOMPARE(f.record(5), f.record(2));
    QCOMPARE(f.box(5, RxFreq)->text(), QString("470.25000"));
    QCOMPARE(f.form->selectedRows(), (QVector<int>{4, 5}));
    // One step, which puts every byte back.
    QCOMPARE(f.history.undoCount(), before + 1);
    QCOMPARE(f.history.undoLabel(), QString("Paste Channels"));
    // Undo restores only the document; the test reloads the form so that its boxes show the
    // restored values. 460.61250 is that row's start-up value.
    const DocumentState shown = f.doc.state();
    QVERIFY(f.history.undo(f.doc));
    f.form->reload(shown);
    QCOMPARE(f.doc.image.radioBytes(), image);
    QCOMPARE(f.box(5, RxFreq)->text(), QString("460.61250"));
}

void TestChannelGridCommands::aRefusedCellIsListedAndChangesNothing() {
    QFETCH(Model, model);
    GridFixture f(model);
    const QByteArray image = f.doc.image.radioBytes();
    // As a spreadsheet puts two rows of three cells on the clipboard, without headings.
    QGuiApplication::clipboard()->setText("461.5\t462.5\tDCS\r\n463\t600\tCTCSS\r\n");
    f.box(3, RxFreq)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.box(3, RxFreq)->hasFocus());
    f.key(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f.prompter.messages.size(), 1);
    const MessageRequest& m = f.prompter.messages.first();
    QCOMPARE(m.title, QString("Paste Channels"));
    QCOMPARE(m.icon, MessageIcon::Critical);
    const QString range = model == Model::Lmd470 ? "Data must be in the range of  450- 490"
                                                 : "Data must be in the range of  450- 530";
    QCOMPARE(m.text, "The channels were not pasted; nothing was changed.\r\n\r\n"
                     "Ch 5, Tx Frequency, \"600\": " +
                         range);
    // A refused paste writes no byte, adds no step, and leaves the focused box with its value and
    // the focus.
    QCOMPARE(f.doc.image.radioBytes(), image);
    QCOMPARE(f.history.undoCount(), 0);
    QCOMPARE(f.box(3, RxFreq)->text(), QString("460.61250"));
    QVERIFY(f.box(3, RxFreq)->hasFocus());
}

void TestChannelGridCommands::pastePastTheLastRowAsksFirst() {
    // Only four channels are shown. Rows 0 to 2 are copied with Ctrl+Shift+C and pasted at row 3,
    // which needs channels 4 to 6, two beyond the count.
    GridFixture f(Model::Lmd470, 4);
    f.clickNumber(0);
    f.clickNumber(2, Qt::ShiftModifier);
    f.key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    f.clickNumber(3);
    const QByteArray image = f.doc.image.radioBytes();
    // The default answer keeps the count.
    f.key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages[0].buttons, MessageButtons::YesNo);
    QCOMPARE(f.prompter.messages[0].defaultAnswer, std::optional<Answer>(Answer::No));
    QCOMPARE(f.prompter.messages[0].text,
             QString("The paste reaches channel 6; 4 channels are shown.\r\n"
                     "Add channels 5 to 6 (Num of Channels becomes 6)?"));
    QCOMPARE(f.doc.image.radioBytes(), image);
    QVERIFY(!f.cell(4, RxFreq)->isVisible());
    // With Yes, the count becomes 6 in both the document and the NumChannels byte. Row 5 is shown
    // and holds a copy of row 2, and the whole change is one history step.
    f.prompter.answers.push_back(Answer::Yes);
    f.key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.doc.channelCount, 6);
    QCOMPARE(int(f.doc.image.at(ImageOffset::NumChannels)), 6);
    QVERIFY(f.cell(5, RxFreq)->isVisible());
    QCOMPARE(f.record(5), f.record(2));
    QCOMPARE(f.history.undoCount(), 1);
}

void TestChannelGridCommands::aRefusedEntryStopsACommand() {
    GridFixture f(Model::Lmd470);
    QGuiApplication::clipboard()->setText("unchanged");
    MaskedEdit* rx = f.box(2, RxFreq);
    rx->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(rx->hasFocus());
    rx->selectAll();
    // 600 is typed but not yet committed. Each command below first tries to store the entry, gets
    // the range message, and does not run; the focus stays in the box.
    QTest::keyClicks(rx, "600");
    using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    for (const auto& [key, modifiers] :
         {Press{Qt::Key_Insert, Qt::ControlModifier}, Press{Qt::Key_Insert, ctrlShift},
          Press{Qt::Key_Down, ctrlShift}}) {
        f.prompter.clear();
        f.key(key, modifiers);
        QCOMPARE(f.prompter.texts(), QStringList{"Data must be in the range of  450- 490"});
        QVERIFY(rx->hasFocus());
    }
    // The unchanged clipboard, count and history show that none of the three commands ran.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("unchanged"));
    QCOMPARE(f.doc.channelCount, 10);
    QCOMPARE(f.history.undoCount(), 0);
    // A good entry is stored first, then the command runs on it.
    rx->selectAll();
    QTest::keyClicks(rx, "461");
    f.key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().contains("\n3\t461.00000\t"));
}

void TestChannelGridCommands::fillDownAndTheRowCommandsByKeys() {
    QFETCH(Model, model);
    GridFixture f(model, 6);
    f.type(0, TxFreq, "462.5");
    QVector<QByteArray> records;
    for (int k = 0; k < 20; ++k)
        records << f.record(k);

    // Fill Down: channel 1's transmit frequency into channels 2 to 4.
    f.box(0, TxFreq)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.box(0, TxFreq)->hasFocus());
    // Three Shift+Downs from row 0 select rows 0 to 3. Ctrl+Shift+D copies row 0's Tx frequency
    // into rows 1 to 3, and row 4 keeps its start-up value.
    for (int i = 0; i < 3; ++i)
        f.key(Qt::Key_Down, Qt::ShiftModifier);
    f.key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(f.box(k, TxFreq)->text(), QString("462.50000"));
    QCOMPARE(f.box(4, TxFreq)->text(), QString("460.61250"));
    QCOMPARE(f.history.undoLabel(), QString("Fill Down"));

    // Move channel 1 down, then insert before channel 2 and delete channel 3, by keys.
    f.box(0, RxFreq)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.box(0, RxFreq)->hasFocus());
    // Records are taken again after the fill, because the three undos below must return to this
    // point.
    records = {};
    for (int k = 0; k < 20; ++k)
        records << f.record(k);
    // Ctrl+Shift+Down swaps records 0 and 1, and the focus follows the moved row to row 1.
    f.key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.record(1), records[0]);
    QCOMPARE(f.record(0), records[1]);
    QCOMPARE(f.focused(), f.cell(1, RxFreq));
    QCOMPARE(f.history.undoLabel(), QString("Move Channel Down"));
    // Ctrl+Shift+Insert adds a row at row 1, so the count goes from 6 to 7 and records[0] moves to
    // row 2.
    f.key(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.doc.channelCount, 7);
    QCOMPARE(f.record(2), records[0]);
    QVERIFY(f.cell(6, RxFreq)->isVisible());
    QCOMPARE(f.history.undoLabel(), QString("Insert Channel"));
    // Down moves the focus to row 2 (records[0]) and Ctrl+Shift+Delete removes it. records[2],
    // which sat at row 3 after the insert, moves back to row 2.
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.doc.channelCount, 6);
    QVERIFY(!f.cell(6, RxFreq)->isVisible());
    QCOMPARE(f.record(2), records[2]);
    QCOMPARE(f.history.undoLabel(), QString("Delete Channel"));
    QVERIFY(f.prompter.messages.isEmpty());
    // On the LMD-470, byte 11 still reads 246 in all 20 records after the move, insert and delete,
    // the inserted record included.
    if (model == Model::Lmd470) {
        for (int k = 0; k < 20; ++k)
            QCOMPARE(uint8_t(f.record(k)[11]), uint8_t(246));
    }
    // Each was one step: three undos put the records back as they were after the fill.
    for (int i = 0; i < 3; ++i) {
        const DocumentState shown = f.doc.state();
        QVERIFY(f.history.undo(f.doc));
        f.form->reload(shown);
    }
    for (int k = 0; k < 20; ++k)
        QCOMPARE(f.record(k), records[k]);
    QCOMPARE(f.doc.channelCount, 6);
}

void TestChannelGridCommands::contextMenuHoldsTheCommands() {
    // Twenty channels are shown, and clicking number 19 first selects the last row.
    GridFixture f(Model::Lmdd470, 20);
    f.clickNumber(19);
    QStringList seen;
    // Records each action's text, adding " (off)" when it is disabled, then closes the menu. It is
    // queued with a zero timer so that it runs once the popup is up, since sending the event opens
    // the menu.
    const auto close = [&seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator())
                seen << a->text() + (a->isEnabled() ? "" : " (off)");
        }
        menu->close();
    };
    QTimer::singleShot(0, close);
    // A right click on channel 5's number selects it and opens the menu there.
    QWidget* number = f.cell(4, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            number->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(number, &event);
    QCOMPARE(f.form->selectedRows(), QVector<int>{4});
    // With row 4 alone selected among 20 channels, Fill Down and Insert Channel are off and the
    // other five entries are on.
    const QStringList all = {"Copy Channels",        "Paste Channels", "Fill Down (off)",
                             "Insert Channel (off)", "Delete Channel", "Move Channel Up",
                             "Move Channel Down"};
    QCOMPARE(seen, all);
    // A right click on a list or a box of another row moves there first.
    for (QWidget* cell : {f.cell(7, Squelch), f.cell(9, RxFreq)}) {
        seen.clear();
        QTimer::singleShot(0, close);
        const QPoint at(cell->width() / 2, cell->height() / 2);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, cell->mapToGlobal(at));
        QApplication::sendEvent(cell, &menu);
        QCOMPARE(seen, all);
        QCOMPARE(f.form->focusWidget(), cell);
        QCOMPARE(f.form->selectedRows(), QVector<int>{cell == f.cell(7, Squelch) ? 7 : 9});
    }
}

QTEST_MAIN(TestChannelGridCommands)
#include "tst_channel_grid_commands.moc"
