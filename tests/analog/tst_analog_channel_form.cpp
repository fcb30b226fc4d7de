// The LMD-470 channel editor and the transmit offset dialog, offscreen, driven by real keys and
// clicks with scripted prompts.
#include "analog/analog_channel_form.h"
#include "analog/analog_channel_record.h"
#include "analog/tx_offset_dialog.h"
#include "forms/channel_grid.h"
#include "forms/form_kit.h"
#include "forms/masked_edit.h"
#include "forms/twips.h"
#include "image/conversions.h"
#include "kits/program_kits.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "shell/child_forms.h"
#include "shell/main_window.h"
#include "support/kits.h"
#include "support/list_choice.h"
#include "support/rendered_look.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <memory>

using namespace AnalogColumn;

namespace {

const QString RangeUhf = "Data must be in the range of  450- 490";

// A document at start-up in a band, prepared, and the channel editor opened on it, shown and
// active so the focus works.
struct FormFixture {
    explicit FormFixture(int band, const std::function<void(Document&)>& prepare = {})
        : doc(analogKit().profile) {
        buildStartupImage(doc, band);
        doc.image.set(ImageOffset::NumChannels, 20);
        deriveImageCopies(doc);
        if (prepare)
            prepare(doc);
        form = std::make_unique<AnalogChannelForm>(doc, prompter);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    template <typename T = QWidget> T* get(Id column, int k) {
        return qobject_cast<T*>(form->control(k, column));
    }
    MaskedEdit* box(Id column, int k) { return get<MaskedEdit>(column, k); }
    QComboBox* list(Id column, int k) { return get<QComboBox>(column, k); }
    QCheckBox* check(Id column, int k) { return get<QCheckBox>(column, k); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void focus(Id column, int k) {
        QWidget* w = form->control(k, column);
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }
    void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }
    AnalogChannelRecord record(int k) { return AnalogChannelRecord(doc.image, k); }

    Document doc;
    ScriptedPrompter prompter;
    std::unique_ptr<AnalogChannelForm> form;
};

QColor base(QWidget* w) {
    return w->palette().color(QPalette::Disabled, QPalette::Base);
}

// What a control shows, in lmdtool's JSON form.
QJsonValue shown(QWidget* w) {
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked();
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->currentIndex() < 0 ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(list->currentText());
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    return qobject_cast<QLabel*>(w)->text().toInt();
}

} // namespace

class TestAnalogChannelForm : public QObject {
    Q_OBJECT
private slots:

    void layoutAndOpening_data();
    void layoutAndOpening();
    void helpKeysTabOrderAndColours();
    void disabledControlsLookDisabled();
    void typing_data();
    void typing();
    void refusedEntryKeepsTheFocus();
    void arrowKeysMoveAndChangeNothing();
    void arrowKeysLeaveThroughTheChecks();
    void typeAheadStoresThroughTheRules();
    void tabbingThroughChangesNothing();
    void entryLeftWithoutCheckIsValidatedOnClose();
    void receiveTakenTransmitOutOfBand();
    void codeChecksAndDualToneCopy();
    void squelchRefill();
    void optionBoxes();
    void emergencyBoxLookWhenLeft_data();
    void emergencyBoxLookWhenLeft();
    void fullDuplexChecks();
    void anyImageOpensAndAgreesWithLmdtool();
    void closingTopics();
    void offsetDialog();
    void openedFromTheMainWindow();

private:
    // Settings (the band a form stores) live in a temporary folder.
    TestEnvironment env_;
};

void TestAnalogChannelForm::layoutAndOpening_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::newRow("1 channel") << 1 << 1;
    QTest::newRow("10 channels") << 10 << 10;
    QTest::newRow("20 channels") << 20 << 20;
    QTest::newRow("an erased count shows every record") << 255 << 20;
}

void TestAnalogChannelForm::layoutAndOpening() {
    QFETCH(int, count);
    QFETCH(int, rows);
    ProgrammingImage before;
    FormFixture f(3, [&](Document& doc) {
        doc.image.set(ImageOffset::NumChannels, uint8_t(count));
        deriveImageCopies(doc);
        AnalogChannelRecord rec(doc.image, 12);
        rec.setRx1Code(255);
        rec.setField(AnalogField::ToneFlags, 0x1C | 0x40); // emergency + dual tone, squelch 10
        AnalogChannelRecord(doc.image, 19).setRefDivider(2048);
        before = doc.image;
    });
    QCOMPARE(f.form->objectName(), QString("frmChanData"));
    QCOMPARE(f.form->windowTitle(), QString("LMD-470 Channel Data"));
    auto* ok = f.form->findChild<QPushButton*>("cmdOK");
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(f.form->findChild<QWidget*>("mbRxChan_7"), f.form->control(7, RxFreq));

    const double dpi = f.form->logicalDpiY();
    QCOMPARE(f.form->sizeHint().height(), Twips::toPixels(1905 + 360 * rows, dpi));
    QCOMPARE(ok->y(), Twips::toPixels(785 + 360 * rows, dpi));
    QVERIFY(f.form->control(rows - 1, RxFreq)->geometry().bottom() < ok->y());
    for (int k = 0; k < 20; ++k) {
        for (int c = 0; c < Count; ++c)
            QCOMPARE(f.form->control(k, Id(c))->isVisible(), k < rows);
    }
    if (rows > 1) {
        const int pitch = f.form->control(1, RxFreq)->mapTo(f.form.get(), QPoint()).y() -
                          f.form->control(0, RxFreq)->mapTo(f.form.get(), QPoint()).y();
        QCOMPARE(pitch, Twips::toPixels(360, dpi));
    }

    // Opening repairs the records, keeps record 19's divider and counts as a change.
    QVERIFY(!f.doc.dataSaved);
    QVERIFY(!f.doc.formLoading);
    QCOMPARE(f.doc.band.bandRefDivider, 2048);
    QCOMPARE(f.record(12).rx1Code(), 0);
    QVERIFY(f.record(12).dualTone() && !f.record(12).emergency());
    QCOMPARE(f.list(Squelch, 12)->currentText(), QString("INV DCS"));
    QCOMPARE(f.list(Rx1Code, 12)->count(), 83);
    QCOMPARE(f.list(Rx1Code, 12)->currentText(), QString("023"));
    QCOMPARE(f.doc.image.at(ImageOffset::Checksum), before.at(ImageOffset::Checksum));
    for (int i = 0; i < ProgrammingImage::Size; ++i) {
        const int record = (i - 32) / 16;
        if (i < 32 || i >= 352 || record != 12)
            QCOMPARE(f.doc.image.at(i), before.at(i));
    }
    // The rows read what the record holds (450-470 MHz band: narrow band fixed).
    QCOMPARE(f.box(RxFreq, 0)->text(), QString("460.61250"));
    QCOMPARE(f.get<QLabel>(Num, 0)->text(), QString("1"));
    QVERIFY(f.check(Narrow, 0)->isChecked() && !f.check(Narrow, 0)->isEnabled());
    QVERIFY(!f.check(AuxRx, 0)->isEnabled());
    // The first box has the focus, its text selected for typing.
    QVERIFY(f.box(RxFreq, 0)->hasFocus());
    QCOMPARE(f.box(RxFreq, 0)->selectedText(), QString("460.61250"));
}

void TestAnalogChannelForm::helpKeysTabOrderAndColours() {
    FormFixture f(2, [](Document& doc) {
        doc.image.set(ImageOffset::NumChannels, 20);
        doc.image.setBit(ImageOffset::FeatureFlags, FeatureFlag::TqsInstalled, true);
        deriveImageCopies(doc);
        AnalogChannelRecord(doc.image, 1).setField(AnalogField::ToneFlags, 0x14); // PL, emergency
    });
    // Tab walks the row's controls, then the next row; each names its help topic.
    f.focus(RxFreq, 0);
    QStringList walked;
    for (int i = 0; i < 14; ++i) {
        const QString name = f.focused()->objectName();
        walked << name;
        for (const ChannelColumn& def : fieldTable()) {
            if (name.startsWith(QString::fromLatin1(def.control) + "_"))
                QCOMPARE(f.doc.helpTopic, QString::fromLatin1(def.helpKey));
        }
        f.tab();
    }
    // The disabled lists of row 0 (no PL encode, no emergency) are skipped.
    QCOMPARE(walked, (QStringList{"mbRxChan_0", "mbTxChan_0", "cmbSquelch_0", "cmbRX1Code_0",
                                  "cmbLockTone_0", "cbPLEnc_0", "cbEmg_0", "cbDual_0", "cbNarrow_0",
                                  "cbCourtesy_0", "cbAuxRx_0", "mbRxChan_1", "mbTxChan_1",
                                  "cmbSquelch_1"}));
    QCOMPARE(f.doc.helpTopic, QString("~RX CODE"));

    // Odd rows are striped in the info colour, even rows keep the window colour; disabled
    // dependent lists show the menu colour in every row.
    QCOMPARE(base(f.box(RxFreq, 1)), FormColours::info());
    QCOMPARE(base(f.list(Squelch, 1)), FormColours::info());
    QCOMPARE(base(f.list(TxCode, 1)), FormColours::info());
    QCOMPARE(base(f.box(TxFreq, 0)), FormColours::window());
    QCOMPARE(base(f.list(TxCode, 0)), FormColours::menu());
    QCOMPARE(base(f.list(Rx2Code, 2)), FormColours::menu());
    QVERIFY(f.check(AuxRx, 5)->isEnabled());
}

// As drawn: a disabled check box looks as the toolkit draws a disabled one, unlike an enabled
// one; a disabled code list keeps the menu colour and its code stays readable.
void TestAnalogChannelForm::disabledControlsLookDisabled() {
    // 450-490 MHz: narrow band checked and fixed; no accessory unit: auxiliary receive fixed.
    FormFixture f(3, [](Document& doc) {
        AnalogChannelRecord(doc.image, 0).setField(AnalogField::ToneFlags, 0x10); // PL encode
    });
    struct Box {
        QCheckBox* box;
        bool checked, enabled;
    };
    const Box boxes[] = {{f.check(PlEncode, 0), true, true},
                         {f.check(Courtesy, 0), false, true},
                         {f.check(Narrow, 0), true, false},
                         {f.check(AuxRx, 0), false, false}};
    for (const Box& b : boxes) {
        QCOMPARE(b.box->isChecked(), b.checked);
        QCOMPARE(b.box->isEnabled(), b.enabled);
        const qreal plain = RenderedLook::plainBoxGrey(b.checked, b.enabled, b.box->size());
        QVERIFY2(qAbs(RenderedLook::boxGrey(b.box) - plain) < 4,
                 qPrintable(QString("%1: %2 against %3")
                                .arg(b.box->objectName())
                                .arg(RenderedLook::boxGrey(b.box))
                                .arg(plain)));
    }
    QVERIFY(qAbs(RenderedLook::boxGrey(boxes[1].box) - RenderedLook::boxGrey(boxes[3].box)) > 8);
    QVERIFY(qAbs(RenderedLook::boxGrey(boxes[0].box) - RenderedLook::boxGrey(boxes[2].box)) > 8);

    for (QComboBox* list : {f.list(Rx2Code, 0), f.list(TxCode, 1), f.list(Rx2Code, 1)}) {
        QVERIFY(!list->isEnabled());
        QCOMPARE(RenderedLook::textBackground(list), FormColours::menu());
        QVERIFY2(RenderedLook::textContrast(list) >= 3.0,
                 qPrintable(QString("%1: %2 : 1")
                                .arg(list->objectName())
                                .arg(RenderedLook::textContrast(list))));
    }
}

// Typed into the selected receive box of row 0 by real keys, then Tab (450-470 MHz band).
void TestAnalogChannelForm::typing_data() {
    QTest::addColumn<int>("cursor"); // -1: the box reached by Tab, its text selected
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("note"); // in the status bar: a value stored otherwise than typed
    QTest::newRow("450") << -1 << "450"
                         << "450.00000"
                         << "";
    QTest::newRow("460.1") << -1 << "460.1"
                           << "460.10000"
                           << "";
    QTest::newRow("460.0125") << -1 << "460.0125"
                              << "460.01250"
                              << "";
    QTest::newRow("460.01 snaps down") << -1 << "460.01"
                                       << "460.00000"
                                       << "Ch 1 Rx Frequency: 460.01 stored as 460.00000";
    QTest::newRow("460.0123 snaps down") << -1 << "460.0123"
                                         << "460.00000"
                                         << "Ch 1 Rx Frequency: 460.0123 stored as 460.00000";
    QTest::newRow("overwrite at the cursor") << 5 << "5"
                                             << "460.65000"
                                             << "Ch 1 Rx Frequency: 460.65250 stored as 460.65000";
    QTest::newRow("typing over the point") << 2 << "58"
                                           << "465.81250"
                                           << "";
    QTest::newRow("backspace blanks a place") << 9 << "\b\b\b\b"
                                              << "460.60000"
                                              << "";
}

void TestAnalogChannelForm::typing() {
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    FormFixture f(3);
    MaskedEdit* rx = f.box(RxFreq, 0);
    if (cursor >= 0) {
        QTest::mouseClick(rx, Qt::LeftButton); // selects all once the click is over
        QTest::mouseClick(rx, Qt::LeftButton); // a further click places the cursor
        rx->setCursorPosition(cursor);
    }
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(rx, Qt::Key_Backspace);
        else
            QTest::keyClicks(rx, QString(c));
    }
    f.tab();
    QCOMPARE(rx->text(), shown);
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.prompter.notes, note.isEmpty() ? QStringList() : QStringList{note});
    QVERIFY(f.box(TxFreq, 0)->hasFocus());
    QCOMPARE(frequencyBoxText(f.record(0).rxMHz(f.doc.band.ifOffsetMHz)), shown);
    // The re-snapped transmit side is stored too, unchanged on this grid.
    QCOMPARE(f.box(TxFreq, 0)->text(), QString("460.61250"));
    QCOMPARE(f.record(0).txCount(), 36849);
}

void TestAnalogChannelForm::refusedEntryKeepsTheFocus() {
    FormFixture f(3);
    const QByteArray before = f.record(0).bytes();
    MaskedEdit* rx = f.box(RxFreq, 0);
    QTest::keyClicks(rx, "500");
    f.tab();
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages[0].text, RangeUhf);
    QCOMPARE(f.prompter.messages[0].title, QString("Data Entry Error"));
    QCOMPARE(f.prompter.messages[0].icon, MessageIcon::None);
    QVERIFY(rx->hasFocus());
    QCOMPARE(rx->text(), QString("500.00000"));
    QCOMPARE(rx->selectedText(), QString("500.00000")); // ready to type again
    QCOMPARE(f.record(0).bytes(), before);

    // A click elsewhere is refused the same way. OK and the close box ask whether to discard
    // the entry; No (the default) keeps the form with the entry in its box.
    QTest::mouseClick(f.list(Squelch, 0), Qt::LeftButton);
    QVERIFY(rx->hasFocus());
    QCOMPARE(f.prompter.messages.size(), 2);
    const QString discard = "Ch 1 Rx Frequency: \"500.00000\" cannot be stored.\r\n" + RangeUhf +
                            "\r\nDiscard this entry and keep \"460.61250\"?";
    QTest::mouseClick(f.form->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QVERIFY(!f.form->close());
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.prompter.texts().mid(2), QStringList(2, discard));
    QVERIFY(rx->hasFocus());
    QCOMPARE(rx->text(), QString("500.00000"));
    QCOMPARE(f.record(0).bytes(), before);

    // Deleting everything reads as zero: refused again, shown in the zero form.
    QTest::keyClick(rx, Qt::Key_Delete);
    f.tab();
    QCOMPARE(rx->text(), QString("000.00000"));
    QVERIFY(rx->hasFocus());

    // Return stores a good entry and stays in the box, ready for the next.
    QTest::keyClicks(rx, "470.5");
    QTest::keyClick(rx, Qt::Key_Return);
    QCOMPARE(f.prompter.messages.size(), 5);
    QVERIFY(rx->hasFocus());
    QCOMPARE(rx->selectedText(), QString("470.50000"));
    QCOMPARE(frequencyBoxText(f.record(0).rxMHz(-45)), QString("470.50000"));
    f.tab();
    QVERIFY(f.box(TxFreq, 0)->hasFocus());
    QVERIFY(f.form->close());
}

// Up and Down go to the same column of the next row, Left and Right along the row from a list
// or a check box; no key steps a list's code.
void TestAnalogChannelForm::arrowKeysMoveAndChangeNothing() {
    FormFixture f(3, [](Document& doc) {
        for (int k : {0, 2}) {
            AnalogChannelRecord rec(doc.image, k);
            rec.setField(AnalogField::ToneFlags, 0x10); // PL encode: the transmit code is on
            rec.setTxCode(5);
        }
    });
    const ProgrammingImage before = f.doc.image;
    auto key = [&f](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(f.focused(), k, modifiers);
    };

    f.focus(Rx1Code, 0);
    key(Qt::Key_Down);
    QCOMPARE(f.focused(), f.list(Rx1Code, 1));
    QCOMPARE(f.doc.helpTopic, QString("~RX CODE"));
    key(Qt::Key_Down);
    QCOMPARE(f.focused(), f.list(Rx1Code, 2));
    key(Qt::Key_Up);
    QCOMPARE(f.focused(), f.list(Rx1Code, 1));
    // The keys that step through a closed list do nothing here; Shift+Up/Down are kept free.
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown})
        key(k);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(f.focused(), f.list(Rx1Code, 1));
    QCOMPARE(f.list(Rx1Code, 1)->currentIndex(), 0);
    // The first row has none above it.
    f.focus(Squelch, 0);
    key(Qt::Key_Up);
    QCOMPARE(f.focused(), f.list(Squelch, 0));

    // Row 1 has no PL encode: its transmit code is passed over.
    f.focus(TxCode, 0);
    key(Qt::Key_Down);
    QCOMPARE(f.focused(), f.list(TxCode, 2));

    // Left and Right from a list or check box: the row's previous or next control. Into a box,
    // its text is selected for typing; in a box they move the cursor.
    f.focus(Squelch, 3);
    key(Qt::Key_Left);
    QCOMPARE(f.focused(), f.box(TxFreq, 3));
    QCOMPARE(f.box(TxFreq, 3)->selectedText(), f.box(TxFreq, 3)->text());
    key(Qt::Key_Right);
    QCOMPARE(f.focused(), f.box(TxFreq, 3));
    f.focus(LockTone, 3);
    key(Qt::Key_Right);
    QCOMPARE(f.focused(), f.check(PlEncode, 3));
    key(Qt::Key_Right);
    QCOMPARE(f.focused(), f.check(Emergency, 3));
    key(Qt::Key_Down);
    QCOMPARE(f.focused(), f.check(Emergency, 4));
    f.focus(Courtesy, 4);
    key(Qt::Key_Right); // the row ends here: auxiliary receive is off without the accessory
    QCOMPARE(f.focused(), f.check(Courtesy, 4));

    // A box: Up and Down go to the next row, ready for typing.
    f.focus(RxFreq, 5);
    key(Qt::Key_Down);
    QCOMPARE(f.focused(), f.box(RxFreq, 6));
    QCOMPARE(f.box(RxFreq, 6)->selectedText(), f.box(RxFreq, 6)->text());

    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.doc.image, before);
}

// An arrow key leaves a control as Tab does: a refused entry keeps the focus, a rule that sends
// the focus elsewhere is followed.
void TestAnalogChannelForm::arrowKeysLeaveThroughTheChecks() {
    FormFixture f(3, [](Document& doc) {
        AnalogChannelRecord rec(doc.image, 4);
        rec.setField(AnalogField::ToneFlags, 0x04); // emergency: the second code is on
        rec.setRx1Code(3);
        rec.setRx2Code(3);
    });
    MaskedEdit* rx = f.box(RxFreq, 2);
    f.focus(RxFreq, 2);
    QTest::keyClicks(rx, "500");
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(rx, key);
        QCOMPARE(f.prompter.lastText(), RangeUhf);
        QVERIFY(rx->hasFocus());
        QCOMPARE(rx->selectedText(), QString("500.00000"));
    }
    QCOMPARE(f.prompter.messages.size(), 2);
    QTest::keyClick(rx, Qt::Key_Escape);
    QTest::keyClick(rx, Qt::Key_Down);
    QCOMPARE(f.focused(), f.box(RxFreq, 3));

    // Equal receive codes cannot be left; nothing is stored on the way.
    const ProgrammingImage before = f.doc.image;
    f.prompter.clear();
    f.focus(Rx1Code, 4);
    QTest::keyClick(f.focused(), Qt::Key_Down);
    QCOMPARE(f.prompter.texts(), QStringList{"RX1 and RX2 codes cannot be the same!"});
    QCOMPARE(f.focused(), f.list(Rx1Code, 4));
    QCOMPARE(f.doc.image, before);

    // Leaving the emergency box with the conflict sends the focus to the code to mend.
    f.prompter.clear();
    f.focus(Emergency, 4);
    QTest::keyClick(f.focused(), Qt::Key_Right);
    QCOMPARE(f.prompter.texts(), QStringList{"RX1 and RX2 codes cannot be the same!"});
    QCOMPARE(f.focused(), f.list(Rx2Code, 4));
    QCOMPARE(f.doc.image, before);
}

// Typing picks a code, a squelch type or a lock tone and stores it as a pick with the mouse
// does; every cell names its channel and column.
void TestAnalogChannelForm::typeAheadStoresThroughTheRules() {
    FormFixture f(3);
    f.focus(Rx1Code, 1);
    QTest::keyClicks(f.focused(), "100");
    QCOMPARE(f.list(Rx1Code, 1)->currentText(), QString("100.0"));
    QCOMPARE(f.record(1).rx1Code(), 12);
    QVERIFY(!f.doc.dataSaved);
    f.focus(LockTone, 1);
    QTest::keyClicks(f.focused(), "8");
    QCOMPARE(f.record(1).field(AnalogField::ToneFlags) & 0x03, 2); // 832.5
    // A squelch type changes the code lists as a pick does.
    f.focus(Squelch, 1);
    QTest::keyClicks(f.focused(), "d");
    QCOMPARE(f.record(1).squelch(), AnalogChannelRecord::Dcs);
    QCOMPARE(f.list(Rx1Code, 1)->count(), 83);

    QCOMPARE(f.box(RxFreq, 2)->accessibleName(), QString("Ch 3 Rx Frequency"));
    QCOMPARE(f.box(RxFreq, 2)->toolTip(), QString("Rx Frequency"));
    QCOMPARE(f.list(Rx2Code, 0)->accessibleName(), QString("Ch 1 Emg/Dual Code"));
    QCOMPARE(f.check(AuxRx, 19)->accessibleName(), QString("Ch 20 Aux Rx"));
    QCOMPARE(f.check(AuxRx, 19)->toolTip(), QString("Aux Rx"));
    QCOMPARE(f.get<QLabel>(Num, 4)->accessibleName(), QString("Ch 5"));
}

// Moving through the boxes without typing stores nothing, even where the record's own step
// differs from the band's (a 5 kHz record in a 6.25 kHz band).
void TestAnalogChannelForm::tabbingThroughChangesNothing() {
    FormFixture f(5, [](Document& doc) {
        AnalogChannelRecord rec(doc.image, 0);
        rec.setRefDivider(2560);
        rec.setTxCount(163121); // 815.605 MHz at 5 kHz
    });
    const ProgrammingImage before = f.doc.image;
    QCOMPARE(f.box(TxFreq, 0)->text(), QString("815.60500"));
    f.focus(RxFreq, 0);
    f.tab();
    f.tab();
    QTest::mouseClick(f.box(TxFreq, 0), Qt::LeftButton);
    QCOMPARE(f.box(TxFreq, 0)->selectedText(), QString("815.60500")); // a click selects it all
    QTest::mouseClick(f.box(RxFreq, 0), Qt::LeftButton);
    QVERIFY(f.form->close());
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.doc.image, before);
}

// The focus may leave a box without its check (to another window, and back into another
// control); its entry is still validated before the form closes.
void TestAnalogChannelForm::entryLeftWithoutCheckIsValidatedOnClose() {
    FormFixture f(3);
    MaskedEdit* first = f.box(RxFreq, 0);
    MaskedEdit* second = f.box(RxFreq, 1);
    QTest::keyClicks(first, "500");
    second->setFocus(Qt::ActiveWindowFocusReason);
    second->selectAll();
    QTest::keyClicks(second, "470");
    QVERIFY(!f.form->close());
    QCOMPARE(f.prompter.texts(),
             QStringList{"Ch 1 Rx Frequency: \"500.00000\" cannot be stored.\r\n" + RangeUhf +
                         "\r\nDiscard this entry and keep \"460.61250\"?"});
    QVERIFY(first->hasFocus());
    QCOMPARE(frequencyBoxText(f.record(1).rxMHz(-45)), QString("470.00000"));
    QTest::keyClicks(first, "455");
    second->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(f.form->close());
    QCOMPARE(frequencyBoxText(f.record(0).rxMHz(-45)), QString("455.00000"));
}

void TestAnalogChannelForm::receiveTakenTransmitOutOfBand() {
    FormFixture f(3, [](Document& doc) { doc.fullDuplex = true; });
    f.focus(RxFreq, 2);
    QTest::keyClicks(f.focused(), "455");
    // The transmit box is blanked by hand first: its re-snap is out of band.
    auto* tx = f.box(TxFreq, 2);
    tx->setMaskedText("   .     ");
    f.tab();
    QCOMPARE(f.prompter.lastText(), RangeUhf);
    QVERIFY(tx->hasFocus());
    QCOMPARE(tx->text(), QString("000.00000"));
    QCOMPARE(f.record(2).rxCount(), 32800);
    QCOMPARE(f.record(2).txCount(), 36849);
    // The box the focus came to must be mended before it is left.
    f.tab();
    QVERIFY(tx->hasFocus());
    QTest::keyClicks(tx, "455");
    f.tab();
    QCOMPARE(f.prompter.lastText(),
             QString("Tx and Rx Freq should not be the same\r\nwhen Full Duplex operation is "
                     "selected!"));
    QCOMPARE(f.record(2).txCount(), 36400);
    QVERIFY(f.list(Squelch, 2)->hasFocus());
}

void TestAnalogChannelForm::codeChecksAndDualToneCopy() {
    FormFixture f(2, [](Document& doc) {
        AnalogChannelRecord rec(doc.image, 4);
        rec.setField(AnalogField::ToneFlags, 0x18); // dual tone, PL encode
        rec.setRx1Code(1);
        rec.setRx2Code(2);
        rec.setTxCode(2);
    });
    QComboBox* rx2 = f.list(Rx2Code, 4);
    QComboBox* tx = f.list(TxCode, 4);
    f.focus(Rx2Code, 4);
    QTest::keyClicks(rx2, "74"); // 74.4
    QCOMPARE(f.record(4).rx2Code(), 3);
    QVERIFY(!f.doc.dataSaved);
    f.tab();
    QCOMPARE(f.prompter.lastText(), QString("RX2 and TX codes must be the same\r\nIf Dual Tone is "
                                            "Enabled!"));
    QCOMPARE(f.prompter.messages.last().icon, MessageIcon::Critical);
    QCOMPARE(tx->currentText(), QString("74.4"));
    QCOMPARE(f.record(4).txCode(), 3);
    QVERIFY(tx->hasFocus());

    // Equal receive codes cannot be left while the second list is on.
    f.focus(Rx1Code, 4);
    chooseEntry(f.list(Rx1Code, 4), 3);
    QCOMPARE(f.record(4).rx1Code(), 3);
    f.tab();
    QCOMPARE(f.prompter.lastText(), QString("RX1 and RX2 codes cannot be the same!"));
    QVERIFY(f.list(Rx1Code, 4)->hasFocus());
    QTest::mouseClick(f.box(RxFreq, 4), Qt::LeftButton);
    QVERIFY(f.list(Rx1Code, 4)->hasFocus());
    QCOMPARE(f.prompter.messages.size(), 3);
    chooseNextEntry(f.list(Rx1Code, 4), -1);
    f.tab();
    // A code of its own lets the focus go on.
    QCOMPARE(f.prompter.messages.size(), 3);
    QVERIFY(rx2->hasFocus());
}

void TestAnalogChannelForm::squelchRefill() {
    FormFixture f(0, [](Document& doc) {
        AnalogChannelRecord rec(doc.image, 1);
        rec.setSquelch(AnalogChannelRecord::Dcs);
        rec.setRx1Code(82);
        rec.setRx2Code(5);
        rec.setTxCode(39);
    });
    QComboBox* rx1 = f.list(Rx1Code, 1);
    QCOMPARE(rx1->count(), 83);
    QCOMPARE(rx1->currentText(), QString("754"));
    f.focus(Squelch, 1);
    QTest::keyClicks(f.list(Squelch, 1), "c"); // CTCSS
    QCOMPARE(rx1->count(), 39);
    QCOMPARE(rx1->currentText(), QString("67.0"));
    QCOMPARE(f.list(Rx2Code, 1)->currentText(), QString("79.7"));
    QCOMPARE(f.list(TxCode, 1)->currentIndex(), 0);
    QCOMPARE((QList<int>{f.record(1).rx1Code(), f.record(1).rx2Code(), f.record(1).txCode()}),
             (QList<int>{0, 5, 0}));
    QCOMPARE(f.record(1).squelch(), AnalogChannelRecord::Ctcss);
    chooseEntry(f.list(Squelch, 1), 2); // INV DCS
    QCOMPARE(f.record(1).field(AnalogField::Squelch), 3);
    QCOMPARE(rx1->count(), 83);
    QCOMPARE(rx1->currentText(), QString("023"));
    // Other rows are not touched, and a wheel passing over a list changes nothing.
    QCOMPARE(f.list(Rx1Code, 0)->count(), 39);
    QComboBox* other = f.list(Squelch, 2);
    QWheelEvent wheel(QPointF(5, 5), other->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(other, &wheel);
    QCOMPARE(other->currentIndex(), 0);
    QVERIFY(!other->hasFocus());
}

void TestAnalogChannelForm::optionBoxes() {
    FormFixture f(2, [](Document& doc) {
        AnalogChannelRecord rec(doc.image, 0);
        rec.setField(AnalogField::ToneFlags, 0x08); // dual tone only
        rec.setRx1Code(1);
        rec.setRx2Code(2);
        rec.setTxCode(2);
    });
    QCheckBox* emg = f.check(Emergency, 0);
    QCheckBox* dual = f.check(DualTone, 0);
    QComboBox* rx2 = f.list(Rx2Code, 0);
    f.focus(Emergency, 0);
    QTest::keyClick(emg, Qt::Key_Space);
    QVERIFY(emg->isChecked() && !dual->isChecked());
    QVERIFY(f.record(0).emergency() && !f.record(0).dualTone());
    QVERIFY(rx2->isEnabled());
    // Leaving it with RX2 = TX: the error, and the focus to the list to mend it.
    f.tab();
    QCOMPARE(f.prompter.lastText(),
             QString("RX2 and TX codes cannot be the same\r\nIf Emergency is Enabled!"));
    QVERIFY(rx2->hasFocus());
    f.focus(Emergency, 0);
    QTest::keyClick(emg, Qt::Key_Space);
    QVERIFY(!rx2->isEnabled());
    QCOMPARE(base(rx2), FormColours::menu());

    // Leaving a checked dual-tone box turns PL encode on and the transmit list with it.
    QTest::mouseClick(dual, Qt::LeftButton);
    QVERIFY(dual->isChecked());
    QVERIFY(!f.check(PlEncode, 0)->isChecked());
    const int messages = f.prompter.messages.size();
    f.tab();
    QCOMPARE(f.prompter.messages.size(), messages);
    QVERIFY(f.check(PlEncode, 0)->isChecked() && f.record(0).plEncode());
    QVERIFY(f.list(TxCode, 0)->isEnabled());
    QCOMPARE(base(f.list(TxCode, 0)), FormColours::window());
    QVERIFY(f.check(Narrow, 0)->hasFocus());
    QTest::keyClick(f.check(Narrow, 0), Qt::Key_Space);
    QTest::keyClick(f.check(Narrow, 0), Qt::Key_Tab);
    QTest::keyClick(f.check(Courtesy, 0), Qt::Key_Space);
    QCOMPARE(f.record(0).field(AnalogField::OptionFlags) & 0x03, 0x03);
}

// Leaving a checked EMG box by Tab: where the focus goes to mend RX2 = TX the box keeps its
// flat look; with RX1 = RX2, or nothing to mend, it is raised again.
void TestAnalogChannelForm::emergencyBoxLookWhenLeft_data() {
    QTest::addColumn<QList<int>>("codes"); // RX1, RX2, TX
    QTest::addColumn<int>("focus");
    QTest::addColumn<bool>("flat");
    QTest::newRow("rx2 = tx") << QList<int>{1, 2, 2} << int(Rx2Code) << true;
    QTest::newRow("rx2 = rx1") << QList<int>{2, 2, 3} << int(Rx2Code) << false;
    QTest::newRow("codes fine") << QList<int>{1, 2, 3} << int(DualTone) << false;
}

void TestAnalogChannelForm::emergencyBoxLookWhenLeft() {
    QFETCH(QList<int>, codes);
    QFETCH(int, focus);
    QFETCH(bool, flat);
    FormFixture f(2, [&](Document& doc) {
        AnalogChannelRecord rec(doc.image, 0);
        rec.setRx1Code(codes[0]);
        rec.setRx2Code(codes[1]);
        rec.setTxCode(codes[2]);
    });
    auto* emg = f.check(Emergency, 0);
    QVERIFY(!RenderedLook::looksFlat(emg));
    f.focus(Emergency, 0);
    QVERIFY(RenderedLook::looksFlat(emg));
    QTest::keyClick(emg, Qt::Key_Space);
    f.tab();
    QVERIFY(f.get(Id(focus), 0)->hasFocus());
    QCOMPARE(RenderedLook::looksFlat(emg), flat);
    // Back in the box and out again with the conflict mended: raised.
    if (flat) {
        f.focus(Rx2Code, 0);
        chooseNextEntry(f.list(Rx2Code, 0));
        f.focus(Emergency, 0);
        f.tab();
        QVERIFY(f.check(DualTone, 0)->hasFocus());
        QVERIFY(!RenderedLook::looksFlat(emg));
    }
}

void TestAnalogChannelForm::fullDuplexChecks() {
    FormFixture f(8, [](Document& doc) {
        doc.fullDuplex = true;
        AnalogChannelRecord rec(doc.image, 0);
        rec.setField(AnalogField::ToneFlags, 0x04); // emergency
    });
    f.focus(Squelch, 0);
    QTest::keyClicks(f.list(Squelch, 0), "D"); // DCS
    f.tab();
    QCOMPARE(f.prompter.lastText(),
             QString("Dual Decode DCS not supported\r\nwith LMD-472 Full Duplex!"));
    QCOMPARE(f.prompter.messages.last().icon, MessageIcon::None);
    QVERIFY(f.list(Squelch, 0)->hasFocus());
    QCOMPARE(f.record(0).squelch(), AnalogChannelRecord::Dcs);

    f.focus(Emergency, 0);
    f.tab();
    QCOMPARE(f.prompter.lastText(), QString("Emergency DCS not supported\r\nwith LMD-472 Full "
                                            "Duplex!"));
    QVERIFY(f.check(Emergency, 0)->hasFocus());
    QTest::keyClick(f.check(Emergency, 0), Qt::Key_Space);
    f.tab();
    QVERIFY(f.check(DualTone, 0)->hasFocus());
}

// Erased, empty and random memory: the form opens and every control shows what lmdtool show
// prints for the same file.
void TestAnalogChannelForm::anyImageOpensAndAgreesWithLmdtool() {
    QTemporaryDir dir;
    QRandomGenerator random(4700);
    for (int round = 0; round < 4; ++round) {
        QByteArray bytes(384, round == 0 ? char(0xFF) : char(0));
        if (round > 1) {
            for (char& b : bytes)
                b = char(random.bounded(256));
        }
        const QString path = dir.filePath(QString("image%1.L47").arg(round));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        FormFixture f(analogKit().profile.defaultBand,
                      [&](Document& doc) { loadImage(doc, bytes, BandRecovery::File); });

        QProcess tool;
        tool.start(qEnvironmentVariable("LMD_BIN_DIR") + "/lmdtool",
                   {"show", "--json", "--all", path});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QJsonArray rows =
            QJsonDocument::fromJson(tool.readAllStandardOutput()).object()["channels"].toArray();
        QCOMPARE(rows.size(), 20);
        for (int k = 0; k < 20; ++k) {
            const QJsonObject row = rows[k].toObject();
            for (int c = 0; c < Count; ++c) {
                const QString key = QString::fromLatin1(fieldTable()[size_t(c)].key);
                QVERIFY2(shown(f.form->control(k, Id(c))) == row[key],
                         qPrintable(QString("round %1, row %2, %3: %4 / %5")
                                        .arg(round)
                                        .arg(k)
                                        .arg(key, shown(f.form->control(k, Id(c))).toString(),
                                             row[key].toString())));
            }
        }
        QVERIFY(f.prompter.messages.isEmpty());
    }
}

void TestAnalogChannelForm::closingTopics() {
    FormFixture f(3);
    f.focus(LockTone, 0);
    QCOMPARE(f.doc.helpTopic, QString("~LOCK TONE"));
    QTest::mouseClick(f.form->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.doc.helpTopic, QString("~ABOUT"));

    FormFixture g(3);
    g.focus(Courtesy, 3);
    QCOMPARE(g.doc.helpTopic, QString("~COURTESY"));
    QVERIFY(g.form->close());
    QCOMPARE(g.doc.helpTopic, QString("~ABOUT"));
}

void TestAnalogChannelForm::offsetDialog() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 0); // 5 kHz, offset +50 kHz
    ScriptedPrompter prompter;
    auto dialog = std::make_unique<TxOffsetDialog>(doc, prompter);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(dialog->objectName(), QString("frmOffset"));
    QCOMPARE(dialog->windowTitle(), QString("Transmitter Offset"));
    QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(),
             QString("Select the Offset to apply to the Tx VCO during Receive"));
    QCOMPARE(doc.helpTopic, QString("~TX OFFSET"));
    QVERIFY(doc.dataSaved);
    auto* list = dialog->findChild<QComboBox*>("cmbOffset");
    auto* ok = dialog->findChild<QPushButton*>("btnOK");
    QCOMPARE(list->count(), 101);
    QCOMPARE(list->currentText(), QString("+50 kHz"));

    // Down from +50 kHz to +55 kHz: stored in every record at once.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    for (int k = 0; k < 20; ++k)
        QCOMPARE(AnalogChannelRecord(doc.image, k).txOffsetSteps(), 11);
    QVERIFY(!doc.dataSaved);
    // Too small: refused, the list keeps the entry, the records the last accepted offset.
    list->setCurrentIndex(59);
    QCOMPARE(prompter.lastText(), QString("Offset must be 50kHz or more!"));
    QCOMPARE(prompter.messages.last().icon, MessageIcon::Critical);
    QCOMPARE(list->currentIndex(), 59);
    QVERIFY(list->hasFocus());
    QCOMPARE(AnalogChannelRecord(doc.image, 19).txOffsetSteps(), 11);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(prompter.messages.size(), 2);
    QVERIFY(dialog->isVisible());
    list->setCurrentIndex(40);
    QCOMPARE(doc.image.at(43 + 16 * 19), uint8_t(246));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));

    // An offset the list does not hold selects nothing; OK closes and stores nothing.
    AnalogChannelRecord(doc.image, 0).setTxOffsetSteps(80);
    const ProgrammingImage before = doc.image;
    dialog = std::make_unique<TxOffsetDialog>(doc, prompter);
    dialog->show();
    QCOMPARE(dialog->findChild<QComboBox*>("cmbOffset")->currentIndex(), -1);
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(doc.image, before);
}

void TestAnalogChannelForm::openedFromTheMainWindow() {
    ScriptedPrompter prompter;
    ProgramParts parts;
    parts.editors = editorsOf(analogKit());
    parts.editors.commonData = {};
    MainWindow window(analogKit().profile, parts, prompter, portOpensEnvironment());
    window.show();
    window.startUp();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Document& doc = window.document();
    doc.image.set(ImageOffset::NumChannels, 4);
    deriveImageCopies(doc);

    window.findChild<QAction*>("mnuChanData")->trigger();
    auto* form = qobject_cast<AnalogChannelForm*>(window.childForms().form("ChanData"));
    QVERIFY(form);
    QMdiSubWindow* sub = window.childForms().window("ChanData");
    // The child window, title bar included, is 1905 + 360 N twips high.
    QCOMPARE(sub->height(), Twips::toPixels(1905 + 360 * 4, form->logicalDpiY()));
    QVERIFY(!doc.dataSaved);
    prompter.clear();

    // A bad entry still in its box keeps the form while the user keeps it (No to discarding
    // it), and stops the command that would close it.
    auto* rx = form->findChild<MaskedEdit*>("mbRxChan_0");
    QTRY_VERIFY(rx->hasFocus());
    QTest::keyClicks(rx, "100");
    window.findChild<QAction*>("mnuChanData")->trigger();
    window.findChild<QAction*>("mnuExit")->trigger();
    window.close();
    QCOMPARE(prompter.texts(),
             QStringList(3, "Ch 1 Rx Frequency: \"100.00000\" cannot be stored.\r\n"
                            "Data must be in the range of  136- 174\r\n"
                            "Discard this entry and keep \"160.61000\"?"));
    QVERIFY(window.isVisible());
    QCOMPARE(window.childForms().form("ChanData"), form);
    QVERIFY(rx->hasFocus());

    // A good one is stored as the menu closes the form to open it again.
    QTest::keyClicks(rx, "155.00625");
    window.findChild<QAction*>("mnuChanData")->trigger();
    QCOMPARE(prompter.messages.size(), 3);
    QCOMPARE(AnalogChannelRecord(doc.image, 0).refDivider(), 2048);
    QTRY_VERIFY(window.childForms().form("ChanData") &&
                window.childForms().form("ChanData") != form);
    form = qobject_cast<AnalogChannelForm*>(window.childForms().form("ChanData"));
    QCOMPARE(form->findChild<MaskedEdit*>("mbRxChan_0")->text(), QString("155.00625"));

    // Ctrl + left click on the service spot opens the offset dialog beside the editor.
    QToolBar* bar = window.toolbar();
    const QPoint spot(Twips::toPixels(3750, bar->logicalDpiX()),
                      Twips::toPixels(180, bar->logicalDpiY()));
    QWidget* target = bar->childAt(spot) ? bar->childAt(spot) : bar;
    QTest::mousePress(target, Qt::LeftButton, Qt::ControlModifier, target->mapFrom(bar, spot));
    QTest::mouseRelease(target, Qt::LeftButton, Qt::ControlModifier, target->mapFrom(bar, spot));
    QWidget* offset = window.childForms().form("Offset");
    QVERIFY(offset);
    QCOMPARE(offset->objectName(), QString("frmOffset"));
    QVERIFY(window.childForms().form("ChanData"));
    QCOMPARE(doc.helpTopic, QString("~TX OFFSET"));
    offset->findChild<QComboBox*>("cmbOffset")->setCurrentIndex(70); // +125 kHz: 6.25 kHz now
    QCOMPARE(AnalogChannelRecord(doc.image, 7).txOffsetSteps(), 20);
    QTest::mouseClick(offset->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    QTRY_VERIFY(!window.childForms().form("Offset"));
    // OK named the general topic; the editor's box then takes the focus back with its own.
    QTRY_COMPARE(doc.helpTopic, QString("~RX CHANNEL DATA"));
}

QTEST_MAIN(TestAnalogChannelForm)
#include "tst_analog_channel_form.moc"
