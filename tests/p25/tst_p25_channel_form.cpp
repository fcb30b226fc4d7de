#include "forms/form_kit.h"
#include "forms/twips.h"
#include "kits/program_kits.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_channel_form.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_channel_rows.h"
#include "p25/p25_common_data_form.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "shell/program_parts.h"
#include "support/kits.h"
#include "support/list_choice.h"
#include "support/rendered_look.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace P25Column;

namespace {

// Record k as a P25 row with the default NACs; emergency as given.
void makeP25(Document& doc, int k, bool emergency) {
    P25ChannelRecord rec(doc.image, k);
    rec.setApco(true);
    rec.setNac(P25ChannelRecord::TxCode, QStringLiteral("296"));
    rec.setNac(P25ChannelRecord::Rx1Code, QStringLiteral("293"));
    rec.setNac(P25ChannelRecord::Rx2Code, QStringLiteral("505"));
    rec.setEmergency(emergency);
}

// The start-up image of a band with n channels, prepared further, and the editor on it, shown
// and active so that focus and keys work.
struct FormFixture {
    explicit FormFixture(int band, int channels = 20,
                         const std::function<void(Document&)>& prepare = {})
        : doc(p25Kit().profile) {
        buildStartupImage(doc, band);
        doc.image.set(ImageOffset::NumChannels, static_cast<uint8_t>(channels));
        deriveImageCopies(doc);
        if (prepare)
            prepare(doc);
        doc.dataSaved = true;
        prompter.setAppTitle(QStringLiteral("LMD-D470"));
        form = std::make_unique<P25ChannelForm>(doc, prompter);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    template <typename T = QWidget> T* get(const QString& name) const {
        T* w = form->findChild<T*>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* box(const QString& name) const { return get<QLineEdit>(name); }
    QComboBox* list(const QString& name) const { return get<QComboBox>(name); }
    QCheckBox* check(const QString& name) const { return get<QCheckBox>(name); }

    // Reaches the control by Tab from the control before it, as a technician does.
    void tabInto(const QString& name) {
        QWidget* target = get(name);
        QWidget* before = target->previousInFocusChain();
        while (
            !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)))
            before = before->previousInFocusChain();
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY2(target->hasFocus(), qPrintable(name));
    }
    // Types into the focused box and Tabs away.
    void typeAndTab(const QString& name, const QString& text) {
        QWidget* w = get(name);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    P25ChannelRecord record(int k) { return P25ChannelRecord(doc.image, k); }
    QByteArray bytes(int k, int from, int count) {
        return record(k).bytes().mid(from, count).toHex();
    }

    Document doc;
    ScriptedPrompter prompter;
    std::unique_ptr<P25ChannelForm> form;
};

// The visible control of a column pair, or the column's only control.
QWidget* shown(const FormFixture& f, int k, Id a, Id b) {
    QWidget* first = f.form->control(k, a);
    return first->isVisibleTo(f.form.get()) ? first : f.form->control(k, b);
}

QJsonValue cellOf(QWidget* w) {
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->currentIndex() < 0 ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(list->currentText());
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked();
    return static_cast<QLineEdit*>(w)->text();
}

} // namespace

class TestP25ChannelForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void opening();
    void geometryFollowsTheChannelCount_data();
    void geometryFollowsTheChannelCount();
    void tabOrderAndHelpKeys();
    void typing_data();
    void typing();
    void switchingModesBackAndForth();
    void encryptionEnablesTheKeyList();
    void disabledControlsLookDisabled();
    void emergencyAndItsNacBox();
    void narrowBandRule();
    void refusedCodeListKeepsTheFocus();
    void arrowKeysAcrossModesAndTypeAhead();
    void closingChecksTheFocusedEntry();
    void checksRunWhileNoWindowIsActive();
    void oddImagesOpen_data();
    void oddImagesOpen();
    void lmdtoolShowsWhatTheFormShows();
    void openedFromTheMainWindow();

private:
    // Settings (the band a form stores) live in a temporary folder.
    TestEnvironment env_;
    QTemporaryDir dir;
};

void TestP25ChannelForm::opening() {
    FormFixture f(4, 12, [](Document& doc) {
        makeP25(doc, 3, false);
        P25ChannelRecord(doc.image, 5).setField(P25Field::KeyPwrFlags, 0x70); // power index 3
    });
    QCOMPARE(f.form->objectName(), QStringLiteral("frmChanData"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("LMD-D470  Channel Data"));
    QVERIFY(!f.doc.dataSaved); // the lock-tone lists always get a selection
    QVERIFY(!f.doc.formLoading);
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.get<QLabel>("lblNum_11")->text(), QStringLiteral("12"));
    QVERIFY(f.get("lblNum_11")->isVisible());
    QVERIFY(!f.get("lblNum_12")->isVisible() && !f.get("mbRxChan_12")->isVisible());
    QCOMPARE(f.box("mbRxChan_0")->text(), QStringLiteral("770.61250"));

    // An analog row and a P25 row side by side: the list or NAC box of the row's mode.
    QVERIFY(f.list("cmbRX1Code_2")->isVisible() && !f.box("mskRX1Code_2")->isVisible());
    QVERIFY(!f.list("cmbRX1Code_3")->isVisible() && f.box("mskRX1Code_3")->isVisible());
    QCOMPARE(f.box("mskTXCode_3")->text(), QStringLiteral("296"));
    QCOMPARE(f.list("cmbSquelch_3")->currentText(), QStringLiteral("NAC"));
    QCOMPARE(f.list("cmbLockTone_3")->itemText(0), QStringLiteral("682"));
    QCOMPARE(f.list("cmbLockTone_2")->itemText(0), QStringLiteral("682.5"));
    // The emergency NAC box of a row whose emergency is off starts disabled in the menu colour.
    QLineEdit* emg = f.box("mskRX2Code_3");
    QVERIFY(!emg->isEnabled());
    QCOMPARE(emg->palette().color(QPalette::Disabled, QPalette::Base), FormColours::menu());
    // Stripes: odd rows in the tooltip colour, even rows in the window colour.
    QCOMPARE(f.box("mskRX1Code_3")->palette().color(QPalette::Base), FormColours::info());
    QCOMPARE(f.list("cmbRX1Code_2")->palette().color(QPalette::Button), FormColours::window());
    QCOMPARE(f.list("cmbKey_2")->palette().color(QPalette::Disabled, QPalette::Button),
             FormColours::menu());
    // Power index 3 shows as the last entry and stays until a power is picked.
    QCOMPARE(f.list("cmbPwr_5")->currentText(), QStringLiteral("1.0W"));
    QCOMPARE(f.record(5).storedPower(), 3);
    QCOMPARE(f.list("cmbPwr_0")->count(), 3);
    QCOMPARE(f.list("cmbPwr_0")->itemText(0), QStringLiteral(".25W"));
}

void TestP25ChannelForm::geometryFollowsTheChannelCount_data() {
    QTest::addColumn<int>("channels");
    QTest::newRow("1 channel") << 1;
    QTest::newRow("20 channels") << 20;
}

void TestP25ChannelForm::geometryFollowsTheChannelCount() {
    QFETCH(int, channels);
    FormFixture f(2, channels);
    const double dpi = f.form->logicalDpiY();
    auto* ok = f.get<QPushButton>("cmdOK");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->y(), Twips::toPixels(785 + 360 * channels, dpi));
    // Outside a child window the form is the whole height.
    QCOMPARE(f.form->height(), Twips::toPixels(1905 + 360 * channels, dpi));
    // Rows are 360 twips apart and the last row shown ends above OK.
    const QWidget* last = f.get(QStringLiteral("mbRxChan_%1").arg(channels - 1));
    QVERIFY(last->isVisible());
    QVERIFY(last->mapTo(f.form.get(), QPoint(0, last->height())).y() < ok->y());
    if (channels > 1) {
        const int pitch = f.get("mbRxChan_1")->y() - f.get("mbRxChan_0")->y();
        QCOMPARE(pitch, Twips::toPixels(360, dpi));
    }
    // Every control sits under its heading.
    for (const char* name : {"cbCourtesy_0", "cbEncrypt_0", "mbTxChan_0", "cmbPwr_0"}) {
        const QWidget* w = f.get(name);
        const int centre = w->mapTo(f.form.get(), w->rect().center()).x();
        bool under = false;
        for (QLabel* heading : f.form->findChildren<QLabel*>()) {
            const QRect r(heading->mapTo(f.form.get(), QPoint(0, 0)), heading->size());
            bool number = false;
            heading->text().toInt(&number); // the channel numbers are no headings
            if (!number && r.left() <= centre && centre <= r.right())
                under = true;
        }
        QVERIFY2(under, name);
    }
}

void TestP25ChannelForm::tabOrderAndHelpKeys() {
    FormFixture f(2, 2, [](Document& doc) { makeP25(doc, 1, true); });
    // The tab chain runs row by row through the 18 controls in their fixed order.
    QWidget* w = f.get("mbRxChan_0");
    for (int k = 0; k < 2; ++k) {
        for (int c = RxFreq; c < Count; ++c) {
            const auto& def = fieldTable()[static_cast<size_t>(c)];
            QCOMPARE(w->objectName(), QStringLiteral("%1_%2").arg(def.control).arg(k));
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
        }
    }
    // Tab moves through the visible, enabled controls of a P25 row, setting the help topics.
    f.tabInto(QStringLiteral("mbRxChan_1"));
    QStringList topics;
    for (int i = 0; i < 12; ++i) {
        topics << f.doc.helpTopic;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(topics, (QStringList{"~RX CHANNEL DATA", "~TX CHANNEL DATA", "~SQUELCH TYPE",
                                  "~RX CODE", "~EMG CODE", "~TX CODE", "~LOCK TONE", "~P25 APCO",
                                  "~P25 ENCRYPTION", "~EMERGENCY", "~COURTESY", "~TX PWR"}));
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.doc.helpTopic, QStringLiteral("~TX PWR")); // OK names no topic
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));
}

void TestP25ChannelForm::typing_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("keys"); // typed in turn; "<home>" and "<right>" move
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("stored"); // record bytes at the box's field; empty: refused

    const QString illegal = QStringLiteral("Illegal NAC Code...Must be 0-9,A-F   ");
    QTest::newRow("frequency 851.0125")
        << 4 << "mbRxChan_1" << QStringList{"851.0125"} << "851.01250"
        << "" << QByteArray("85101250");
    QTest::newRow("frequency 851") << 4 << "mbTxChan_1" << QStringList{"851"} << "851.00000"
                                   << "" << QByteArray("85100000");
    QTest::newRow("typing at the cursor overwrites")
        << 4 << "mbRxChan_1" << QStringList{"<home>", "85"} << "850.61250"
        << "" << QByteArray("85061250");
    QTest::newRow("out of band 4")
        << 4 << "mbRxChan_1" << QStringList{"800"} << "800.00000"
        << "Data must be in the range of 764-776MHz or 850-870MHz" << QByteArray();
    QTest::newRow("NAC a1f") << 4 << "mskRX1Code_1" << QStringList{"a1f"} << "A1F"
                             << "" << QByteArray("0a1f");
    QTest::newRow("NAC 29") << 4 << "mskRX1Code_1" << QStringList{"29"} << "29_" << illegal
                            << QByteArray();
    QTest::newRow("NAC G00") << 4 << "mskTXCode_1" << QStringList{"G00"} << "G00" << illegal
                             << QByteArray();
    QTest::newRow("a full box takes nothing more")
        << 4 << "mskTXCode_1" << QStringList{"1234"} << "123"
        << "" << QByteArray("0123");
}

void TestP25ChannelForm::typing() {
    QFETCH(int, band);
    QFETCH(QString, box);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QByteArray, stored);
    FormFixture f(band, 4, [](Document& doc) { makeP25(doc, 1, true); });
    const int field = box.startsWith(QLatin1String("mbRx"))     ? 4
                      : box.startsWith(QLatin1String("mbTx"))   ? 0
                      : box.startsWith(QLatin1String("mskRX1")) ? 10
                                                                : 8;
    const QByteArray before = f.bytes(1, field, stored.isEmpty() ? 4 : stored.size() / 2);
    f.tabInto(box);
    QLineEdit* w = f.box(box);
    QCOMPARE(w->selectedText(), w->text()); // arriving by Tab selects the whole text
    for (const QString& key : keys) {
        if (key == QLatin1String("<home>"))
            QTest::keyClick(w, Qt::Key_Home);
        else
            QTest::keyClicks(w, key);
    }
    QTest::keyClick(w, Qt::Key_Tab);
    QCOMPARE(w->text(), shown);
    if (stored.isEmpty()) {
        QCOMPARE(f.prompter.texts(), QStringList{message});
        QVERIFY(w->hasFocus());
        QCOMPARE(f.bytes(1, field, before.size() / 2), before);
        // The refused text is selected: typing a right one replaces it.
        QCOMPARE(w->selectedText(), w->text());
    } else {
        QCOMPARE(f.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(!w->hasFocus());
        QCOMPARE(f.bytes(1, field, stored.size() / 2), stored);
    }
    if (!f.prompter.messages.isEmpty()) {
        const bool nac = box.startsWith(QLatin1String("msk"));
        QCOMPARE(f.prompter.messages.first().icon, nac ? MessageIcon::Critical : MessageIcon::None);
        QCOMPARE(f.prompter.messages.first().title,
                 nac ? QStringLiteral("LMD-D470") : QStringLiteral("Data Entry Error"));
    }
}

void TestP25ChannelForm::switchingModesBackAndForth() {
    FormFixture f(2, 4, [](Document& doc) {
        P25ChannelRecord rec(doc.image, 2);
        rec.setDcs(true);
        rec.setLockTone(2);
        rec.setPlEncode(true);
        rec.setField(P25Field::KeyPwrFlags, 0x40 | 0x10 | 0x05); // bit 6, power 1, key 6
    });
    f.doc.dataSaved = true;
    QCOMPARE(f.list("cmbKey_2")->currentIndex(), -1); // an analog row selects no key
    QCheckBox* apco = f.check("cbAPCO_2");
    QTest::mouseClick(apco, Qt::LeftButton);
    QVERIFY(apco->isChecked());
    QCOMPARE(f.bytes(2, 8, 8), QByteArray("029602930505"
                                          "8555"));
    QVERIFY(!f.doc.dataSaved);
    for (const char* name : {"mskRX1Code_2", "mskRX2Code_2", "mskTXCode_2"})
        QVERIFY2(f.box(name)->isVisible(), name);
    for (const char* name : {"cmbRX1Code_2", "cmbRX2Code_2", "cmbTXCode_2"})
        QVERIFY2(!f.list(name)->isVisible(), name);
    QCOMPARE(f.box("mskRX1Code_2")->text(), QStringLiteral("293"));
    QCOMPARE(f.box("mskRX2Code_2")->text(), QStringLiteral("505"));
    QVERIFY(!f.box("mskRX2Code_2")->isEnabled()); // emergency off
    QCOMPARE(f.box("mskTXCode_2")->text(), QStringLiteral("296"));
    QCOMPARE(f.list("cmbSquelch_2")->currentText(), QStringLiteral("NAC"));
    QCOMPARE(f.list("cmbLockTone_2")->currentText(), QStringLiteral("832"));
    QVERIFY(!f.check("cbPLEnc_2")->isEnabled() && !f.check("cbPLEnc_2")->isChecked());
    QVERIFY(f.check("cbEmg_2")->isEnabled() && f.check("cbEncrypt_2")->isEnabled());
    QVERIFY(f.check("cbNarrow_2")->isEnabled()); // band 2: stays editable after this switch
    QCOMPARE(f.list("cmbPwr_2")->currentText(), QStringLiteral("1.0W"));
    QCOMPARE(f.list("cmbKey_2")->currentText(), QStringLiteral(" 6"));

    // Back to analog: the lists of the kept squelch type with the analog defaults.
    QTest::mouseClick(apco, Qt::LeftButton);
    QCOMPARE(f.bytes(2, 8, 8), QByteArray("000100000002"
                                          "8455"));
    QVERIFY(f.list("cmbRX1Code_2")->isVisible() && !f.box("mskRX1Code_2")->isVisible());
    QCOMPARE(f.list("cmbSquelch_2")->currentText(), QStringLiteral("DCS"));
    QCOMPARE(f.list("cmbRX1Code_2")->currentText(), QStringLiteral("023"));
    QCOMPARE(f.list("cmbTXCode_2")->currentText(), QStringLiteral("025"));
    QVERIFY(!f.list("cmbTXCode_2")->isEnabled()); // PL encode went off on the way to P25
    QCOMPARE(f.list("cmbLockTone_2")->currentText(), QStringLiteral("832.5"));
    QVERIFY(!f.check("cbNarrow_2")->isEnabled()); // until the form opens again
    QVERIFY(!f.check("cbEmg_2")->isEnabled() && !f.check("cbEncrypt_2")->isEnabled());
    QCOMPARE(f.list("cmbKey_2")->currentIndex(), -1);
    QCOMPARE(f.record(2).key(), 5);
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestP25ChannelForm::encryptionEnablesTheKeyList() {
    FormFixture f(4, 2, [](Document& doc) { makeP25(doc, 1, false); });
    QComboBox* key = f.list("cmbKey_1");
    QVERIFY(!key->isEnabled());
    QTest::mouseClick(f.check("cbEncrypt_1"), Qt::LeftButton);
    QVERIFY(f.record(1).encrypt());
    QVERIFY(key->isEnabled());
    QCOMPARE(key->palette().color(QPalette::Button), FormColours::info());
    // A key picked with the keyboard.
    key->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(key, "3");
    QCOMPARE(key->currentText(), QStringLiteral(" 3"));
    QCOMPARE(f.record(1).key(), 2);
    // Encryption off greys the list and keeps the key.
    QTest::mouseClick(f.check("cbEncrypt_1"), Qt::LeftButton);
    QVERIFY(!key->isEnabled());
    QCOMPARE(key->palette().color(QPalette::Disabled, QPalette::Button), FormColours::menu());
    QCOMPARE(f.record(1).key(), 2);
    QVERIFY(!f.record(1).encrypt());
}

// As drawn: disabled check boxes look as the toolkit draws disabled ones, the disabled key
// list, code list and emergency NAC box keep the menu colour and their texts stay readable.
void TestP25ChannelForm::disabledControlsLookDisabled() {
    FormFixture f(4, 4, [](Document& doc) {
        makeP25(doc, 1, false);
        P25ChannelRecord(doc.image, 1).setKey(4);
    });
    struct Box {
        QString name;
        bool enabled;
    };
    for (const Box& b : {Box{"cbPLEnc_0", true}, Box{"cbPLEnc_1", false}, Box{"cbEncrypt_1", true},
                         Box{"cbEncrypt_0", false}, Box{"cbEmg_1", true}, Box{"cbEmg_0", false}}) {
        QCheckBox* box = f.check(b.name);
        QCOMPARE(box->isEnabled(), b.enabled);
        const qreal plain = RenderedLook::plainBoxGrey(box->isChecked(), b.enabled, box->size());
        QVERIFY2(qAbs(RenderedLook::boxGrey(box) - plain) < 4,
                 qPrintable(QString("%1: %2 against %3")
                                .arg(b.name)
                                .arg(RenderedLook::boxGrey(box))
                                .arg(plain)));
    }
    QVERIFY(qAbs(RenderedLook::boxGrey(f.check("cbEncrypt_1")) -
                 RenderedLook::boxGrey(f.check("cbEncrypt_0"))) > 8);

    for (QWidget* control :
         {static_cast<QWidget*>(f.list("cmbKey_1")), static_cast<QWidget*>(f.list("cmbRX2Code_0")),
          static_cast<QWidget*>(f.box("mskRX2Code_1"))}) {
        QVERIFY(!control->isEnabled());
        QCOMPARE(RenderedLook::textBackground(control), FormColours::menu());
        QVERIFY2(RenderedLook::textContrast(control) >= 3.0,
                 qPrintable(QString("%1: %2 : 1")
                                .arg(control->objectName())
                                .arg(RenderedLook::textContrast(control))));
    }
}

void TestP25ChannelForm::emergencyAndItsNacBox() {
    FormFixture f(4, 2, [](Document& doc) { makeP25(doc, 1, false); });
    QLineEdit* emg = f.box("mskRX2Code_1");
    QCheckBox* emergency = f.check("cbEmg_1");
    QTest::mouseClick(emergency, Qt::LeftButton);
    QVERIFY(emg->isEnabled());
    // EMG typed equal to TX is refused from the EMG box.
    f.tabInto(QStringLiteral("mskRX2Code_1"));
    f.typeAndTab(QStringLiteral("mskRX2Code_1"), QStringLiteral("296"));
    QVERIFY(emg->hasFocus());
    QCOMPARE(f.prompter.lastText(),
             QStringLiteral("RX2 and TX codes cannot be the same\r\nIf Emergency is Enabled!"));
    QCOMPARE(f.record(1).nac(P25ChannelRecord::Rx2Code), QStringLiteral("505"));
    QTest::keyClicks(emg, QStringLiteral("777"));
    QTest::keyClick(emg, Qt::Key_Tab);
    QCOMPARE(f.record(1).nac(P25ChannelRecord::Rx2Code), QStringLiteral("777"));
    // Leaving the emergency box while EMG equals RX1 sends the focus to the EMG box.
    P25ChannelRecord(f.doc.image, 1).setNac(P25ChannelRecord::Rx1Code, QStringLiteral("777"));
    f.tabInto(QStringLiteral("cbEmg_1"));
    f.prompter.clear();
    QTest::keyClick(emergency, Qt::Key_Tab);
    QCOMPARE(f.prompter.texts(), QStringList{"RX1 and RX2 codes cannot be the same!"});
    QVERIFY(emg->hasFocus());
}

void TestP25ChannelForm::narrowBandRule() {
    FormFixture f(3, 3, [](Document& doc) {
        P25ChannelRecord(doc.image, 1).setTxFreqBcd(encodeBcdFrequency(470.0));
        P25ChannelRecord(doc.image, 1).setNarrow(false);
        P25ChannelRecord(doc.image, 2).setTxFreqBcd(encodeBcdFrequency(470.00625));
        P25ChannelRecord(doc.image, 2).setNarrow(false);
    });
    QCheckBox* narrow1 = f.check("cbNarrow_1");
    QVERIFY(narrow1->isChecked() && !narrow1->isEnabled());
    QVERIFY(f.record(1).narrow()); // opening checked it
    QCheckBox* narrow2 = f.check("cbNarrow_2");
    QVERIFY(!narrow2->isChecked() && narrow2->isEnabled());

    // Row 1 moved above 470 MHz: the wideband warning, and narrow band editable.
    f.tabInto(QStringLiteral("mbTxChan_1"));
    f.typeAndTab(QStringLiteral("mbTxChan_1"), QStringLiteral("470.00001"));
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.first().title, QStringLiteral("WARNING"));
    QCOMPARE(f.prompter.messages.first().text,
             QStringLiteral("Use of Wideband is Only Permitted With Proper Waiver or Grant!"));
    QVERIFY(narrow1->isEnabled() && narrow1->isChecked());
    QTest::mouseClick(narrow1, Qt::LeftButton);
    QVERIFY(!f.record(1).narrow());
    // Row 2 moved down to 460 MHz: narrow band checked and fixed, silently.
    f.prompter.clear();
    f.tabInto(QStringLiteral("mbTxChan_2"));
    f.typeAndTab(QStringLiteral("mbTxChan_2"), QStringLiteral("460"));
    QVERIFY(f.prompter.messages.isEmpty());
    QVERIFY(narrow2->isChecked() && !narrow2->isEnabled());
    QVERIFY(f.record(2).narrow());
}

void TestP25ChannelForm::refusedCodeListKeepsTheFocus() {
    // An analog row whose TX code equals RX1, PL encode on: leaving TX warns and goes on.
    FormFixture f(2, 2, [](Document& doc) {
        P25ChannelRecord rec(doc.image, 1);
        rec.setPlEncode(true);
        rec.setCodeIndex(P25ChannelRecord::TxCode, 0);
    });
    f.tabInto(QStringLiteral("cmbTXCode_1"));
    f.prompter.clear(); // leaving RX1 warned about the same pair
    QTest::keyClick(f.list("cmbTXCode_1"), Qt::Key_Tab);
    QCOMPARE(f.prompter.texts(), QStringList{"TX and RX1 codes should not be the same!"});
    QCOMPARE(f.prompter.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmbLockTone_1"));
    // A pick stores at once.
    QComboBox* tx = f.list("cmbTXCode_1");
    tx->setFocus(Qt::TabFocusReason);
    chooseNextEntry(tx);
    QCOMPARE(f.record(1).codeIndex(P25ChannelRecord::TxCode), 1);
    // PL encode off greys the TX list.
    QTest::mouseClick(f.check("cbPLEnc_1"), Qt::LeftButton);
    QVERIFY(!tx->isEnabled());
    QVERIFY(!f.record(1).plEncode());
}

// Up and Down cross rows of either mode to the control their column shows there, past cells
// that cannot take the focus; a NAC the rules refuse keeps it. Typing picks a padded key.
void TestP25ChannelForm::arrowKeysAcrossModesAndTypeAhead() {
    FormFixture f(3, 4, [](Document& doc) {
        makeP25(doc, 0, false);
        makeP25(doc, 2, true);
        P25ChannelRecord(doc.image, 2).setEncrypt(true);
    });
    const ProgrammingImage before = f.doc.image;
    auto focused = [] { return QApplication::focusWidget()->objectName(); };
    auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

    f.tabInto(QStringLiteral("mskRX1Code_0"));
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Down);
        walked << focused();
    }
    QCOMPARE(walked, (QStringList{"cmbRX1Code_1", "mskRX1Code_2", "cmbRX1Code_3",
                                  "cmbRX1Code_3"})); // four channels shown
    key(Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("mskRX1Code_2"));
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.doc.image, before);

    // An unfinished NAC is refused on the way up, as on the way out by Tab.
    f.tabInto(QStringLiteral("mskTXCode_2"));
    QTest::keyClicks(f.box("mskTXCode_2"), "2");
    key(Qt::Key_Up);
    QCOMPARE(f.prompter.texts(), QStringList{"Illegal NAC Code...Must be 0-9,A-F   "});
    QCOMPARE(focused(), QStringLiteral("mskTXCode_2"));
    key(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("mskTXCode_2")); // in a box, Right moves the cursor
    // Put back, the box lets go, past row 1, whose transmit code is off.
    key(Qt::Key_Escape);
    key(Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("mskTXCode_0"));
    // No row below has an emergency code to go to: the focus stays.
    f.tabInto(QStringLiteral("mskRX2Code_2"));
    key(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("mskRX2Code_2"));
    QCOMPARE(f.doc.image, before);

    // The key list's one-digit keys carry a blank: "1" then "0" is key 10.
    f.tabInto(QStringLiteral("cmbKey_2"));
    QTest::keyClicks(f.list("cmbKey_2"), "10");
    QCOMPARE(f.list("cmbKey_2")->currentText(), QStringLiteral("10"));
    QCOMPARE(f.record(2).key(), 9);
    QVERIFY(!f.doc.dataSaved);

    QCOMPARE(f.check("cbEncrypt_1")->accessibleName(), QStringLiteral("Ch 2 Encryption"));
    QCOMPARE(f.check("cbEncrypt_1")->toolTip(), QStringLiteral("Encryption"));
    QCOMPARE(f.box("mskRX1Code_0")->accessibleName(), QStringLiteral("Ch 1 Rx Code"));
    QCOMPARE(f.list("cmbRX1Code_0")->accessibleName(), QStringLiteral("Ch 1 Rx Code"));
}

void TestP25ChannelForm::closingChecksTheFocusedEntry() {
    FormFixture f(4, 2, [](Document& doc) { makeP25(doc, 1, false); });
    // A NAC typed and not yet checked, which the rules refuse: the close asks whether to
    // discard it, and No (the default) keeps the form with the entry in its box.
    f.tabInto(QStringLiteral("mskRX1Code_1"));
    QTest::keyClicks(f.box("mskRX1Code_1"), QStringLiteral("2"));
    QVERIFY(!f.form->close());
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.prompter.texts(), QStringList{"Ch 2 Rx Code: \"2__\" cannot be stored.\r\n"
                                             "Illegal NAC Code...Must be 0-9,A-F   \r\n"
                                             "Discard this entry and keep \"293\"?"});
    QVERIFY(f.box("mskRX1Code_1")->hasFocus());
    QCOMPARE(f.box("mskRX1Code_1")->text(), QStringLiteral("2__"));
    // A good one is stored by the close (OK), which names the general topic.
    QTest::keyClicks(f.box("mskRX1Code_1"), QStringLiteral("24c"));
    QTest::mouseClick(f.get<QPushButton>("cmdOK"), Qt::LeftButton);
    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.record(1).nac(P25ChannelRecord::Rx1Code), QStringLiteral("24C"));
    QCOMPARE(f.doc.helpTopic, QStringLiteral("~ABOUT"));
}

void TestP25ChannelForm::checksRunWhileNoWindowIsActive() {
    // A message box closed without the window manager handing the focus back leaves no active
    // window; the keys still reach the box, and leaving it or closing the form still checks it.
    FormFixture f(4, 2);
    QLineEdit* rx = f.box("mbRxChan_0");
    QTRY_VERIFY(rx->hasFocus());
    QTest::keyClicks(rx, QStringLiteral("460"));
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::focusWidget());
    QTest::keyClick(rx, Qt::Key_Tab);
    QCOMPARE(f.prompter.texts(),
             QStringList{"Data must be in the range of 764-776MHz or 850-870MHz"});
    QCOMPARE(f.form->focusWidget(), rx);
    QVERIFY(!f.form->close());
    QCOMPARE(f.prompter.messages.size(), 2);
    QCOMPARE(P25ChannelRecord(f.doc.image, 0).rxMHz(), 770.6125);
}

void TestP25ChannelForm::oddImagesOpen_data() {
    QTest::addColumn<int>("fill"); // a byte, or -1 for random bytes
    QTest::newRow("erased") << 0xFF;
    QTest::newRow("all zero") << 0x00;
    QTest::newRow("random 1") << -1;
    QTest::newRow("random 2") << -2;
}

void TestP25ChannelForm::oddImagesOpen() {
    QFETCH(int, fill);
    QByteArray bytes(384, static_cast<char>(fill < 0 ? 0 : fill));
    QRandomGenerator random(static_cast<quint32>(-fill));
    if (fill < 0) {
        for (char& b : bytes)
            b = static_cast<char>(random.bounded(256));
    }
    FormFixture f(0, 20, [&](Document& doc) { loadImage(doc, bytes, BandRecovery::File); });
    QCOMPARE(f.get<QPushButton>("cmdOK")->isVisible(), true);
    for (int k = 0; k < f.doc.shownRowCount(); ++k) {
        QCOMPARE(f.box(QStringLiteral("mbRxChan_%1").arg(k))->text().size(), 9);
        QVERIFY(f.get(QStringLiteral("cmbLockTone_%1").arg(k))->isVisible());
    }
    // Only the opening's narrow-band repair and nothing else changed.
    QByteArray after = f.doc.image.radioBytes();
    for (int k = 0; k < 20; ++k) {
        const int flags = ProgrammingImage::recordOffset(k) + 14;
        after[flags] = static_cast<char>(after[flags] & ~0x02);
        bytes[flags] = static_cast<char>(bytes[flags] & ~0x02);
    }
    QCOMPARE(after, bytes);
}

void TestP25ChannelForm::lmdtoolShowsWhatTheFormShows() {
    QRandomGenerator random(470);
    QByteArray bytes(384, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random.bounded(256));
    bytes[ImageOffset::NumChannels] = 20;
    bytes[ImageOffset::BandCode] = 0x08; // band 3: both narrow-band cases occur
    for (int k = 0; k < 20; ++k) {
        // Frequencies of the band on half the rows, so both the fixed and the editable
        // narrow band show.
        const int at = ProgrammingImage::recordOffset(k);
        if (k % 2 == 0) {
            const BcdFrequency bcd = encodeBcdFrequency(450 + 4 * k + 0.0125);
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<char>(bcd[static_cast<size_t>(i)]);
        }
    }
    const QString file = dir.filePath(QStringLiteral("random.D47"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    QProcess tool;
    tool.start(qEnvironmentVariable("LMD_BIN_DIR") + QStringLiteral("/lmdtool"),
               {"show", "--json", "--all", file});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QJsonArray rows =
        QJsonDocument::fromJson(tool.readAllStandardOutput()).object()["channels"].toArray();
    QCOMPARE(rows.size(), 20);

    FormFixture f(0, 20, [&](Document& doc) { loadImage(doc, bytes, BandRecovery::File); });
    QCOMPARE(f.doc.band.bandIndex, 3);
    for (int k = 0; k < 20; ++k) {
        const QJsonObject row = rows.at(k).toObject();
        const auto w = [&](Id c) { return f.form->control(k, c); };
        const bool p25 = f.check(QStringLiteral("cbAPCO_%1").arg(k))->isChecked();
        QCOMPARE(row["mode"].toString(), p25 ? QStringLiteral("p25") : QStringLiteral("analog"));
        const std::pair<const char*, QWidget*> cells[] = {{"rx", w(RxFreq)},
                                                          {"tx", w(TxFreq)},
                                                          {"squelch", w(Squelch)},
                                                          {"rxCode", shown(f, k, Rx1Nac, Rx1Code)},
                                                          {"emgCode", shown(f, k, Rx2Nac, Rx2Code)},
                                                          {"txCode", shown(f, k, TxNac, TxCode)},
                                                          {"lockTone", w(LockTone)},
                                                          {"power", w(Power)},
                                                          {"encrypt", w(Encrypt)},
                                                          {"plEncode", w(PlEncode)},
                                                          {"emergency", w(Emergency)},
                                                          {"narrow", w(Narrow)},
                                                          {"courtesy", w(Courtesy)}};
        for (const auto& [key, control] : cells)
            QVERIFY2(row[key] == cellOf(control), qPrintable(QStringLiteral("channel %1 %2: %3")
                                                                 .arg(k + 1)
                                                                 .arg(key, control->objectName())));
        // The key list selects a key only in a P25 row; lmdtool names none for an analog row.
        const int key = static_cast<QComboBox*>(w(Key))->currentIndex();
        QCOMPARE(key >= 0, p25);
        QCOMPARE(row["key"], p25 ? QJsonValue(key + 1) : QJsonValue());
    }
}

void TestP25ChannelForm::openedFromTheMainWindow() {
    ScriptedPrompter prompter;
    ProgramParts parts;
    parts.editors = editorsOf(p25Kit());
    MainWindow window(p25Kit().profile, parts, prompter, portOpensEnvironment());
    window.show();
    window.startUp();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Document& doc = window.document();
    const int startMessages = prompter.messages.size(); // a missing help file is reported

    window.findChild<QAction*>("mnuChanData")->trigger();
    QWidget* form = window.childForms().form("ChanData");
    QVERIFY(form);
    QCOMPARE(form->objectName(), QStringLiteral("frmChanData"));
    QVERIFY(!doc.dataSaved);
    // The child window, title bar included, is 1905 + 360 twips per channel high.
    const int rows = doc.shownRowCount();
    QMdiSubWindow* sub = window.childForms().window("ChanData");
    QCOMPARE(sub->height(), Twips::toPixels(1905 + 360 * rows, form->logicalDpiY()));
    QCOMPARE(form->findChild<QWidget*>("cmdOK")->y(),
             Twips::toPixels(785 + 360 * rows, form->logicalDpiY()));

    // The form opens in the first frequency, selected. A frequency still in its box is checked
    // and stored when another form replaces this one.
    auto* rx = form->findChild<QLineEdit*>("mbRxChan_0");
    QTRY_VERIFY(rx->hasFocus());
    QCOMPARE(rx->selectedText(), rx->text());
    QTest::keyClicks(rx, QStringLiteral("151.5"));
    window.commands().runToolbarKey(QStringLiteral("Common Data"));
    QCOMPARE(P25ChannelRecord(doc.image, 0).rxMHz(), 151.5);
    QVERIFY(window.childForms().form("SysData"));
    QVERIFY(!window.childForms().form("ChanData"));

    // The toolbar key opens it again; a wrong entry keeps the close box from closing it while
    // the user does not discard it, with one question.
    window.commands().runToolbarKey(QStringLiteral("Frequencies"));
    form = window.childForms().form("ChanData");
    QVERIFY(form);
    rx = form->findChild<QLineEdit*>("mbRxChan_0");
    QTRY_VERIFY(rx->hasFocus());
    QTest::keyClicks(rx, QStringLiteral("1"));
    window.childForms().window("ChanData")->close();
    QTest::qWait(100);
    QCOMPARE(window.childForms().form("ChanData"), form);
    QCOMPARE(prompter.messages.size(), startMessages + 1);
    QCOMPARE(prompter.messages.last().text,
             QStringLiteral("Ch 1 Rx Frequency: \"001.00000\" cannot be stored.\r\n"
                            "Data must be in the range of  136- 174\r\n"
                            "Discard this entry and keep \"151.50000\"?"));
    QTest::keyClicks(rx, QStringLiteral("160"));
    QTest::mouseClick(form->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(!window.childForms().form("ChanData"));
    QCOMPARE(doc.helpTopic, QStringLiteral("~ABOUT"));
    QCOMPARE(P25ChannelRecord(doc.image, 0).rxMHz(), 160.0);
}

QTEST_MAIN(TestP25ChannelForm)
#include "tst_p25_channel_form.moc"
