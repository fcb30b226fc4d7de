/*
 * Qt Test cases for the common-data form of the Lmd470 and Lmdd470 models, driven through real
 * keyboard and mouse events. FormFixture builds a start-up document, settings and a scripted
 * prompter, lets a test change the image before the form opens, and then creates, shows and
 * activates the model's form. Each test then acts on named controls and checks three things: the
 * document's image bytes, its dataSaved flag and help topic, and the messages the prompter
 * recorded. Answers are queued on the prompter before the action that asks for one. The last test
 * opens the form through the main window's menu and toolbar instead.
 */
#include "analog/analog_common_data_form.h"
#include "kits/program_kits.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_common_data_form.h"
#include "p25/p25_encodings.h"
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

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace {

// A model's document at start-up and its common-data form, shown and active so focus works.
struct FormFixture {
    // Sets up the band before prepare runs, so a test's changes are applied on top of a start-up
    // image and are what the form reads when it is created. The document's band and the settings'
    // band are both set to the profile's default band. The form comes from the model's kit editors
    // and is owned by form. The constructor waits until the window is active, because the focus
    // and keyboard tests need an active window.
    explicit FormFixture(Model model, const std::function<void(Document&)>& prepare = {})
        : doc(profileOf(model)), settings(profileOf(model)) {
        const int band = doc.profile().defaultBand;
        buildStartupImage(doc, band);
        doc.band.bandIndex = band;
        settings.setBand(band);
        settings.keepBandOf(doc); // as the program keeps the band of its document
        if (prepare)
            prepare(doc);
        // Hands the form the fixture's own document, prompter and settings, so the test can
        // inspect what the form wrote to them after each action.
        FormContext context{doc, prompter, settings, doc.profile()};
        form.reset(editorsOf(kitOf(model)).commonData(context));
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Looks a control up by object name anywhere under the form. A missing name gives a warning
    // naming the control and returns null.
    template <typename T> T* get(const QString& name) {
        T* w = form->findChild<T*>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    QRadioButton* option(const QString& name) { return get<QRadioButton>(name); }
    // Uses the tab focus reason, so the form's focus handling runs as it would for a Tab key.
    // QTRY_VERIFY spins the event loop until the focus has actually arrived.
    void focus(const QString& name) {
        QWidget* w = get<QWidget>(name);
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }

    // Declared before form, so the document, settings and prompter are destroyed after the form
    // that refers to them.
    Document doc;
    AppSettings settings;
    // Replies to the form's message boxes from answers queued by the test, and records each
    // request in messages.
    ScriptedPrompter prompter;
    std::unique_ptr<QWidget> form;
};

} // namespace

// Each slot builds its own FormFixture. Slots with a _data twin run once per data row.
class TestCommonDataForm : public QObject {
    Q_OBJECT
private slots:

    void openingShowsTheImageAndChangesNothing_data();
    void openingShowsTheImageAndChangesNothing();
    void duplexChangeCancelAndOk();
    void bandChangeCancelAndOk();
    void bandAndBuildChangeOnlyOnAChoice();
    void typingPicksPaddedEntries();
    void nameBox();
    void channelCountAndHomeChannel();
    void checkBoxesAndDependentLists();
    void helpKeysOnFocus_data();
    void helpKeysOnFocus();
    void tabOrderFollowsLayout_data();
    void tabOrderFollowsLayout();
    void p25PriorityAndBeacon();
    void p25UnitId();
    void typingAtTheCursor_data();
    void typingAtTheCursor();
    void okClosesAndStoresPendingEdit();
    void openedFromTheMainWindow();

private:
    // Settings (the band a form stores) live in a temporary folder.
    TestEnvironment env_;
};

// Covers both models, and both values of dataSaved on the Lmd470, to show that opening the form
// leaves the flag as it found it.
void TestCommonDataForm::openingShowsTheImageAndChangesNothing_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<bool>("saved");
    QTest::newRow("LMD-470 saved") << Model::Lmd470 << true;
    QTest::newRow("LMD-470 unsaved") << Model::Lmd470 << false;
    QTest::newRow("LMD-D470 saved") << Model::Lmdd470 << true;
}

// The prepare lambda fills the image and then copies it and the band into before and bandBefore.
// The copies therefore hold the prepared state, and any change made by opening the form shows up
// as a difference. Worked values: 12 channels is index 11 because the list counts up from 1. A
// sample time of 100 shows as "1.00 Sec". A timeout of 45 is padded to " 45 Sec". Firmware bytes 1
// and 0x23 read "1.23". Unit id byte 0x07 shows as seven digits, "0000007". The seven-letter name
// is padded with blanks to 15 characters.
void TestCommonDataForm::openingShowsTheImageAndChangesNothing() {
    QFETCH(Model, model);
    QFETCH(bool, saved);
    ProgrammingImage before;
    BandVariables bandBefore;
    FormFixture f(model, [&](Document& doc) {
        ProgrammingImage& image = doc.image;
        image.set(ImageOffset::NumChannels, 12);
        image.set(ImageOffset::HomeChannel, 9);
        image.set(ImageOffset::OpFlags, 0x20 | 0x10 | 0x04 | 0x01); // duplex, trunked
        image.set(ImageOffset::FeatureFlags, 0x02 | 0x08 | 0x10);   // home, KAV, bit 4
        image.set(ImageOffset::OutputMode, 0x02);
        image.set(ImageOffset::SampleTime, 100);
        image.set(ImageOffset::TimeOutTime, 45);
        image.set(ImageOffset::FirmwareMajor, 1);
        image.set(ImageOffset::FirmwareMinor, 0x23);
        image.set(ImageOffset::UnitId + 3, 0x07);
        image.setRadioNameText(QStringLiteral("HILLTOP"));
        doc.dataSaved = saved;
        before = image;
        bandBefore = doc.band;
    });

    QCOMPARE(f.doc.dataSaved, saved);
    QCOMPARE(f.doc.image, before);
    QVERIFY(!f.doc.formLoading);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Common Data"));
    // Fifteen characters: "HILLTOP" and eight padding blanks.
    QCOMPARE(f.get<QLineEdit>("MB_File")->text(), QStringLiteral("HILLTOP        "));
    QCOMPARE(f.get<QLabel>("lblFirmware")->text(), QStringLiteral("Firmware Version: 1.23"));
    QVERIFY(f.get<QLabel>("lblFirmware")->isVisible());
    QCOMPARE(f.get<QComboBox>("cmbNumChans")->currentIndex(), 11);
    QCOMPARE(f.get<QComboBox>("cmbHome")->count(), 12);
    QCOMPARE(f.get<QComboBox>("cmbHome")->currentText(), QStringLiteral("9"));
    QVERIFY(f.get<QComboBox>("cmbHome")->isEnabled());
    QCOMPARE(f.get<QComboBox>("cmbSample")->currentText(), QStringLiteral("1.00 Sec"));
    QCOMPARE(f.get<QComboBox>("cmbTOT")->currentText(), QStringLiteral(" 45 Sec"));
    QCOMPARE(f.get<QComboBox>("cmbBand")->currentIndex(), f.doc.band.bandIndex);
    QVERIFY(f.option("optRadio_1")->isChecked());
    QVERIFY(f.option("optCOR_0")->isChecked());
    QVERIFY(f.option("optHome_1")->isChecked());
    QVERIFY(f.option("optPriFormat_1")->isChecked());
    QVERIFY(f.option("optOnAir_1")->isChecked());
    QVERIFY(!f.get<QCheckBox>("cbPriority")->isChecked());
    // Priority sampling is off in the prepared flags, so the interval list starts disabled.
    QVERIFY(!f.get<QComboBox>("cmbSample")->isEnabled());
    if (model == Model::Lmd470) {
        QVERIFY(f.option("optDuplex_1")->isChecked());
        QVERIFY(f.option("optRxAud_0")->isChecked());
        QVERIFY(f.option("optTxAud_1")->isChecked());
        QVERIFY(f.option("optOutputs_2")->isChecked());
        QVERIFY(f.get<QCheckBox>("cbTQS")->isChecked());
        QCOMPARE(f.get<QLabel>("lblIF")->text(), QStringLiteral("IF Freq:+45 MHz"));
        QCOMPARE(f.get<QLabel>("lblStep")->text(), QStringLiteral("Chan Step: 5/6.25kHz"));
        // The unit id box exists only on the Lmdd470, while the duplex, TQS and IF controls exist
        // only on the Lmd470.
        QVERIFY(!f.form->findChild<QWidget*>("mskUnitID"));
    } else {
        QVERIFY(f.option("optRxAud_1")->isChecked()); // bit 3 clear: Flat
        QVERIFY(f.option("optTxAud_0")->isChecked()); // bit 2 set: Pre-Emp
        QCOMPARE(f.get<QLineEdit>("mskUnitID")->text(), QStringLiteral("0000007"));
        QVERIFY(f.get<QCheckBox>("cbP25BeaconAud")->isChecked());
        QVERIFY(f.get<QCheckBox>("cbP25BeaconAud")->isEnabled());
        QVERIFY(!f.get<QLabel>("lblSample")->isEnabled());
        for (const char* absent :
             {"optDuplex_0", "optEmgIO_0", "optOutputs_0", "cbTQS", "lblIF", "lblStep"})
            QVERIFY2(!f.form->findChild<QWidget*>(absent), absent);
    }
    // Opening took nothing but the IF magnitude from the image.
    QCOMPARE(f.doc.band.bandIndex, bandBefore.bandIndex);
    // Checks the two band fields beyond the index, so opening must not rewrite the document's band
    // from the image.
    QCOMPARE(f.doc.band.bandLowMHz, bandBefore.bandLowMHz);
    // Opening with a prepared image asks the technician nothing.
    QVERIFY(f.prompter.messages.isEmpty());
}

// The start-up Lmd470 image is simplex. Clicking the duplex option asks for confirmation with
// Cancel as the default. Cancel puts the option back without a second prompt and leaves the image
// byte for byte unchanged. Ok applies the change: it sets the duplex flag in the document and the
// image, clears dataSaved and leaves a valid checksum.
void TestCommonDataForm::duplexChangeCancelAndOk() {
    FormFixture f(Model::Lmd470);
    const ProgrammingImage before = f.doc.image;
    QVERIFY(f.option("optDuplex_0")->isChecked());

    // The answer must be queued before the click, because the prompt is shown while the click is
    // being handled.
    f.prompter.answers.push_back(Answer::Cancel);
    QTest::mouseClick(f.option("optDuplex_1"), Qt::LeftButton);
    QCOMPARE(f.prompter.messages.size(), 1);
    const MessageRequest& asked = f.prompter.messages.first();
    QCOMPARE(asked.title, QStringLiteral("Frequency Change"));
    QCOMPARE(asked.icon, MessageIcon::Critical);
    QCOMPARE(asked.buttons, MessageButtons::OkCancel);
    QCOMPARE(asked.defaultAnswer, std::optional<Answer>(Answer::Cancel)); // Return resets nothing
    QVERIFY(asked.text.startsWith(QStringLiteral("LMD-470 Simplex/Duplex Requires Different\r\n")));
    // The option clicked is unchecked again, and the previous one restored.
    QVERIFY(f.option("optDuplex_0")->isChecked());
    QCOMPARE(f.doc.image, before);
    QVERIFY(f.doc.dataSaved);
    QVERIFY(!f.doc.formLoading);
    QCOMPARE(f.prompter.messages.size(), 1); // the restore asks nothing

    f.prompter.answers.push_back(Answer::Ok);
    QTest::mouseClick(f.option("optDuplex_1"), Qt::LeftButton);
    QCOMPARE(f.prompter.messages.size(), 2);
    QVERIFY(f.option("optDuplex_1")->isChecked());
    QVERIFY(f.doc.fullDuplex);
    QVERIFY(f.doc.image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex));
    QVERIFY(!f.doc.dataSaved);
    // Every change that touches the image also stores a matching checksum.
    QCOMPARE(f.doc.image.at(ImageOffset::Checksum), f.doc.image.checksum());
    // VHF duplex: receive 165.73 MHz in every record, labels in their reset form.
    QCOMPARE(f.doc.image.at(ImageOffset::ChannelTable + 1), 164);
    QCOMPARE(f.get<QLabel>("lblIF")->text(), QStringLiteral("IF Freq:+45 MHz"));
    QCOMPARE(f.get<QLabel>("lblStep")->text(), QStringLiteral("Chan Step: 5/6.25 kHz"));
}

// Runs for both models. The first choice of the next band is cancelled and the second is accepted.
// Accepting moves the list, the document's band and the stored settings band to from + 1, and
// rewrites the image with a valid checksum.
void TestCommonDataForm::bandChangeCancelAndOk() {
    for (Model model : {Model::Lmd470, Model::Lmdd470}) {
        FormFixture f(model);
        const int from = f.doc.band.bandIndex;
        const ProgrammingImage before = f.doc.image;
        QComboBox* band = f.get<QComboBox>("cmbBand");
        f.focus("cmbBand");

        f.prompter.answers.push_back(Answer::Cancel);
        // chooseNextEntry picks the entry after the current one, as a choice from the list would.
        chooseNextEntry(band);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first().title, QStringLiteral("Frequency Change"));
        QCOMPARE(f.prompter.messages.first().buttons, MessageButtons::OkCancel);
        QCOMPARE(f.prompter.messages.first().defaultAnswer, std::optional<Answer>(Answer::Cancel));
        QCOMPARE(band->currentIndex(), from);
        QCOMPARE(f.doc.image, before);
        QVERIFY(f.doc.dataSaved);

        f.prompter.answers.push_back(Answer::Ok);
        chooseNextEntry(band);
        QCOMPARE(f.prompter.messages.size(), 2);
        QCOMPARE(band->currentIndex(), from + 1);
        QCOMPARE(f.doc.band.bandIndex, from + 1);
        // The band is also written to the settings, so the next start-up opens on this band.
        QCOMPARE(f.settings.band(), from + 1);
        QVERIFY(!f.doc.dataSaved);
        QCOMPARE(f.doc.image.at(ImageOffset::Checksum), f.doc.image.checksum());
        QVERIFY(f.doc.image != before);
        if (model == Model::Lmd470)
            QCOMPARE(f.get<QLabel>("lblStep")->text(), QStringLiteral("Chan Step: 12.5 kHz"));
    }
}

// A key on the closed band list opens it; only a band chosen from it changes the band, with one
// warning. The build options move the focus on arrow keys; only Space or a click chooses.
void TestCommonDataForm::bandAndBuildChangeOnlyOnAChoice() {
    // Each navigation key only opens the popup and leaves currentIndex at from. Escape then closes
    // the popup without a prompt or a change. Typing "8" moves the popup's highlight to the first
    // "800:" entry, and Return turns that highlight into a choice with a single warning.
    for (Model model : {Model::Lmd470, Model::Lmdd470}) {
        FormFixture f(model);
        const int from = f.doc.band.bandIndex;
        const ProgrammingImage before = f.doc.image;
        QComboBox* band = f.get<QComboBox>("cmbBand");
        QAbstractItemView* view = band->view();
        f.focus("cmbBand");
        // Covers arrows, End and PageDown, each of which would move a plain combo box's selection.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_PageDown}) {
            QTest::keyClick(band, key);
            QTRY_VERIFY(view->isVisible());
            QCOMPARE(band->currentIndex(), from);
            QTest::keyClick(view, Qt::Key_Escape);
            QTRY_VERIFY(!view->isVisible());
        }
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.doc.image, before);
        QVERIFY(f.doc.dataSaved);

        // "8" opens the list at the first 800 MHz band; Return chooses it.
        const int eight = band->findText("800:", Qt::MatchStartsWith);
        // Makes sure the 800 MHz band differs from the start band, so choosing it is a real change
        // that must prompt.
        QVERIFY(eight > from);
        f.prompter.answers.push_back(Answer::Ok);
        QTest::keyClicks(band, "8");
        QTRY_VERIFY(view->isVisible());
        // Only the popup's highlighted row moves; the combo box's own index is still the old band.
        QCOMPARE(view->currentIndex().row(), eight);
        QCOMPARE(band->currentIndex(), from);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(f.prompter.lastText().contains("Warning: Changing Frequency Band"));
        QCOMPARE(f.doc.band.bandIndex, eight);
        QCOMPARE(f.settings.band(), eight);
        QVERIFY(f.doc.image != before);
    }

    // The build options are radio buttons: Down moves the focus to optDuplex_1 without checking
    // it. Space checks it, which raises the same confirmation as a click. Cancel restores
    // optDuplex_0 and the image.
    FormFixture f(Model::Lmd470);
    const ProgrammingImage before = f.doc.image;
    f.focus("optDuplex_0");
    QTest::keyClick(f.option("optDuplex_0"), Qt::Key_Down);
    QVERIFY(f.option("optDuplex_1")->hasFocus());
    QVERIFY(f.option("optDuplex_0")->isChecked());
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.doc.image, before);
    f.prompter.answers.push_back(Answer::Cancel);
    QTest::keyClick(f.option("optDuplex_1"), Qt::Key_Space);
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.first().title, QStringLiteral("Frequency Change"));
    QVERIFY(f.option("optDuplex_0")->isChecked());
    QCOMPARE(f.doc.image, before);
}

// Typing on a list finds entries that blanks pad, and stores them as a pick does.
void TestCommonDataForm::typingPicksPaddedEntries() {
    // The list entries start with padding blanks, such as " 8" and " 60 Sec". Typing "8" or "60"
    // still selects them, and the selection is stored at once. Eight channels also shrinks the
    // home list to 8 entries and clears dataSaved.
    for (Model model : {Model::Lmd470, Model::Lmdd470}) {
        FormFixture f(model);
        QComboBox* count = f.get<QComboBox>("cmbNumChans");
        f.focus("cmbNumChans");
        QTest::keyClicks(count, "8");
        // A width-2 entry: the blank pads the single digit.
        QCOMPARE(count->currentText(), QStringLiteral(" 8"));
        QCOMPARE(f.doc.image.at(ImageOffset::NumChannels), 8);
        QCOMPARE(f.doc.channelCount, 8);
        QCOMPARE(f.get<QComboBox>("cmbHome")->count(), 8);
        QVERIFY(!f.doc.dataSaved);

        QComboBox* timeOut = f.get<QComboBox>("cmbTOT");
        f.focus("cmbTOT");
        QTest::keyClicks(timeOut, "60");
        QCOMPARE(timeOut->currentText(), QStringLiteral(" 60 Sec"));
        QCOMPARE(f.doc.image.at(ImageOffset::TimeOutTime), 60);

        // Names for a screen reader.
        QCOMPARE(count->accessibleName(), QStringLiteral("Num of Channels"));
        QCOMPARE(timeOut->accessibleName(), QStringLiteral("Time Out Timer"));
        QCOMPARE(f.get<QComboBox>("cmbBand")->accessibleName(), QStringLiteral("Band"));
        QCOMPARE(f.get<QWidget>("MB_File")->accessibleName(), QStringLiteral("File Name"));
    }
}

// The prepared name has a lower-case letter at offset 3, so the box shows the banner text instead
// of the stored name. storeChecksum keeps the prepared image consistent, so that "nothing stored"
// can be checked by comparing the whole image.
void TestCommonDataForm::nameBox() {
    FormFixture f(Model::Lmd470, [](Document& doc) {
        // The 'x' is the lower-case letter that makes the stored name show as the banner.
        doc.image.set(ImageOffset::RadioName + 3, 'x'); // lower case: shown as the banner
        doc.image.storeChecksum();
    });
    const ProgrammingImage before = f.doc.image;
    QLineEdit* name = f.get<QLineEdit>("MB_File");
    QCOMPARE(name->text(), QStringLiteral("TALVERN COMMS  "));

    // Passing through the box stores nothing: the odd stored name stays.
    f.focus("MB_File");
    f.focus("cmbNumChans");
    QCOMPARE(f.doc.image, before);
    QVERIFY(f.doc.dataSaved);

    // Typing is upper case; what the radio cannot show is refused.
    f.focus("MB_File");
    name->selectAll();
    // The braces and tilde are dropped and the letters upper-cased. That leaves "NORTH RIDGE", 11
    // characters, with blanks to 15.
    QTest::keyClicks(name, QStringLiteral("north {ridge}~"));
    QCOMPARE(name->text(), QStringLiteral("NORTH RIDGE    "));
    // Typing goes on at the cursor after "RIDGE". Only 4 of the 9 characters fit in the
    // 15-character box, so "_123" is kept and the rest is dropped.
    QTest::keyClicks(name, QStringLiteral("_12345678"));
    QCOMPARE(name->text(), QStringLiteral("NORTH RIDGE_123"));
    // Leaving the box is what stores the name, with a fresh checksum.
    f.focus("cmbNumChans");
    QCOMPARE(f.doc.image.radioNameText(), QStringLiteral("NORTH RIDGE_123"));
    QVERIFY(!f.doc.dataSaved);
    QCOMPARE(f.doc.image.at(ImageOffset::Checksum), f.doc.image.checksum());

    // An emptied box becomes the banner, in the box and in the image.
    f.focus("MB_File");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    // Deleting the text and typing only blanks leaves an empty name. On leaving, the banner is put
    // back into both the box and the image.
    QTest::keyClicks(name, QStringLiteral("   "));
    f.focus("cmbNumChans");
    QCOMPARE(name->text(), QStringLiteral("TALVERN COMMS  "));
    QCOMPARE(f.doc.image.radioNameText(), QStringLiteral("TALVERN COMMS  "));
}

// Starts at 10 channels with home channel 8 and the home flag on. Going up to 11 keeps home at 8.
// Going down to 6 leaves 8 beyond the list, so home resets to 1. End then picks the last of the 6
// entries, and the image follows each step.
void TestCommonDataForm::channelCountAndHomeChannel() {
    FormFixture f(Model::Lmd470, [](Document& doc) {
        doc.image.set(ImageOffset::NumChannels, 10);
        doc.image.set(ImageOffset::HomeChannel, 8);
        doc.image.setBit(ImageOffset::FeatureFlags, FeatureFlag::HomeChannel, true);
    });
    QComboBox* count = f.get<QComboBox>("cmbNumChans");
    QComboBox* home = f.get<QComboBox>("cmbHome");
    f.focus("cmbNumChans");
    // One step down the list adds one channel: 10 becomes 11.
    QTest::keyClick(count, Qt::Key_Down); // 11 channels: home stays
    QCOMPARE(home->count(), 11);
    QCOMPARE(home->currentText(), QStringLiteral("8"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(count, Qt::Key_Up); // down to 6 channels: home back to 1
    QCOMPARE(count->currentText(), QStringLiteral(" 6"));
    QCOMPARE(home->count(), 6);
    QCOMPARE(home->itemText(5), QStringLiteral("6"));
    QCOMPARE(home->currentText(), QStringLiteral("1"));
    QCOMPARE(f.doc.image.at(ImageOffset::HomeChannel), 1);
    QCOMPARE(f.doc.channelCount, 6);

    f.focus("cmbHome");
    QTest::keyClick(home, Qt::Key_End);
    // End selects the last entry, channel 6, and stores it immediately.
    QCOMPARE(f.doc.image.at(ImageOffset::HomeChannel), 6);

    // "Last Ch" disables the list and keeps the home channel.
    QTest::mouseClick(f.option("optHome_0"), Qt::LeftButton);
    QVERIFY(!home->isEnabled());
    QCOMPARE(f.doc.image.at(ImageOffset::HomeChannel), 6);
    // Only the feature flag is cleared; the home channel byte keeps its last value.
    QVERIFY(!f.doc.image.bit(ImageOffset::FeatureFlags, FeatureFlag::HomeChannel));
    // Disabled, the list wears the menu colour.
    QCOMPARE(home->palette().color(QPalette::Disabled, QPalette::Button),
             QApplication::palette("QMenu").color(QPalette::Window));
}

// Starts with priority sampling on and an interval of 150, so the interval list is enabled.
// Focusing the priority box changes how it is drawn and sets its help topic, and moving the focus
// away restores its look. Unchecking the box disables the interval list but keeps the stored
// interval.
void TestCommonDataForm::checkBoxesAndDependentLists() {
    FormFixture f(Model::Lmd470, [](Document& doc) {
        doc.image.set(ImageOffset::SampleTime, 150);
        doc.image.setBit(ImageOffset::OpFlags, OpFlag::PrioritySampling, true);
    });
    QCheckBox* priority = f.get<QCheckBox>("cbPriority");
    QComboBox* sample = f.get<QComboBox>("cmbSample");
    QVERIFY(priority->isChecked());
    QVERIFY(sample->isEnabled());

    // The focus look: the box draws differently while it has the focus.
    const QImage unfocused = priority->grab().toImage();
    f.focus("cbPriority");
    QCOMPARE(f.doc.helpTopic, QStringLiteral("~PRIORITY SAMPLE"));
    const QImage focused = priority->grab().toImage();
    QVERIFY(focused != unfocused);
    f.focus("cbLocalMic");
    QCOMPARE(priority->grab().toImage(), unfocused);

    QTest::mouseClick(priority, Qt::LeftButton);
    QVERIFY(!sample->isEnabled());
    // Drawn in the menu colour, its interval still readable.
    QCOMPARE(RenderedLook::textBackground(sample),
             QApplication::palette("QMenu").color(QPalette::Window));
    // RenderedLook checks the disabled list as drawn: its background colour and a text contrast of
    // at least 3.0, printing the contrast on failure.
    QVERIFY2(RenderedLook::textContrast(sample) >= 3.0,
             qPrintable(QString::number(RenderedLook::textContrast(sample))));
    QVERIFY(!f.doc.image.bit(ImageOffset::OpFlags, OpFlag::PrioritySampling));
    QCOMPARE(f.doc.image.at(ImageOffset::SampleTime), 150); // the interval stays
    QVERIFY(!f.doc.dataSaved);

    QTest::keyClick(f.get<QCheckBox>("cbLocalMic"), Qt::Key_Space);
    QVERIFY(f.doc.image.bit(ImageOffset::OpFlags, OpFlag::LocalMicRepeat));
    // The local-mic box toggled by Space sets its flag, and the checksum is stored again.
    QCOMPARE(f.doc.image.at(ImageOffset::Checksum), f.doc.image.checksum());
}

// One row per control and the help topic that focusing it should set. The last two rows expect
// "~BAND" because the test focuses the band list first.
void TestCommonDataForm::helpKeysOnFocus_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    const Model a = Model::Lmd470;
    QTest::newRow("name") << a << "MB_File"
                          << "~FILE NAME";
    QTest::newRow("count") << a << "cmbNumChans"
                           << "~NUMBER OF CHANNELS";
    QTest::newRow("power up") << a << "optHome_1"
                              << "~LAST CHANNEL";
    QTest::newRow("home") << a << "cmbHome"
                          << "~HOME CHANNEL";
    QTest::newRow("duplex") << a << "optDuplex_0"
                            << "~DUPLEX";
    QTest::newRow("emg format") << a << "optEmgFormat_0"
                                << "~EMG FORMAT";
    QTest::newRow("priority format") << a << "optPriFormat_1"
                                     << "~PRIORITY FORMAT";
    QTest::newRow("emg io") << a << "optEmgIO_0"
                            << "~EMG FORMAT";
    QTest::newRow("outputs") << a << "optOutputs_3"
                             << "~OUTPUTS";
    QTest::newRow("tqs") << a << "cbTQS"
                         << "~TQS470";
    QTest::newRow("rx audio") << a << "optRxAud_0"
                              << "~RECEIVE AUDIO";
    QTest::newRow("tx audio") << a << "optTxAud_1"
                              << "~TRANSMIT AUDIO";
    QTest::newRow("on air") << a << "optOnAir_0"
                            << "~ON-AIR POL";
    QTest::newRow("radio") << a << "optRadio_2"
                           << "~MOBILE TYPE";
    QTest::newRow("cor") << a << "optCOR_1"
                         << "~MOBILE COR";
    QTest::newRow("local mic") << a << "cbLocalMic"
                               << "~LOCAL MIC";
    QTest::newRow("interval") << a << "cmbSample"
                              << "~INTERVAL";
    QTest::newRow("band") << a << "cmbBand"
                          << "~BAND";
    QTest::newRow("tot") << a << "cmbTOT"
                         << "~TIME OUT TIMER";
    QTest::newRow("ok") << a << "btnOK"
                        << "~ABOUT";
    QTest::newRow("P25 unit id") << Model::Lmdd470 << "mskUnitID"
                                 << "~UNIT ID";
    QTest::newRow("P25 rx audio") << Model::Lmdd470 << "optRxAud_1"
                                  << "~RECEIVE AUDIO";
    // The P25 boxes have no topic of their own: the previous one stays.
    QTest::newRow("P25 CAI EMG") << Model::Lmdd470 << "cbP25EMG"
                                 << "~BAND";
    QTest::newRow("P25 beacon") << Model::Lmdd470 << "cbP25BeaconAud"
                                << "~BAND";
}

// Sets the home, priority sampling and KAV priority flags, so that the home list, the interval
// list and the P25 beacon box are enabled and can take focus. Focusing cmbBand first gives every
// row the same known topic. A control without its own topic therefore leaves "~BAND" in place.
void TestCommonDataForm::helpKeysOnFocus() {
    QFETCH(Model, model);
    QFETCH(QString, control);
    FormFixture f(model, [](Document& doc) {
        doc.image.setBit(ImageOffset::FeatureFlags, FeatureFlag::KavPriority, true);
        doc.image.setBit(ImageOffset::OpFlags, OpFlag::PrioritySampling, true);
        doc.image.setBit(ImageOffset::FeatureFlags, FeatureFlag::HomeChannel, true);
    });
    f.focus("cmbBand");
    f.focus(control);
    QTEST(f.doc.helpTopic, "key");
}

// Each list names only some controls, in the order they must appear; other controls may sit
// between them in the chain.
void TestCommonDataForm::tabOrderFollowsLayout_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QStringList>("order");
    // Name row, then down the left, middle and right columns, then OK.
    QTest::newRow("LMD-470") << Model::Lmd470
                             << QStringList{
                                    "MB_File",    "cmbNumChans",    "cmbHome",      "cmbBand",
                                    "cmbTOT",     "optDuplex_0",    "cbTQS",        "cbLocalMic",
                                    "cbPriority", "cmbSample",      "optRadio_0",   "optCOR_0",
                                    "optTxAud_1", "optEmgFormat_0", "optOutputs_3", "btnOK"};
    QTest::newRow("LMD-D470") << Model::Lmdd470
                              << QStringList{"MB_File",    "cmbNumChans",    "cmbHome",
                                             "cmbBand",    "cmbTOT",         "mskUnitID",
                                             "optRadio_0", "optTxAud_1",     "optEmgFormat_0",
                                             "cbP25EMG",   "optPriFormat_1", "cbP25BeaconAud",
                                             "cbLocalMic", "cbPriority",     "cmbSample",
                                             "btnOK"};
}

// Walks the focus chain from the name box until it returns to it, or for at most 100 steps. It
// collects each named widget once. Every expected name must then sit later in the chain than the
// one before. A name missing from the chain has index -1, which fails the check as well.
void TestCommonDataForm::tabOrderFollowsLayout() {
    QFETCH(Model, model);
    QFETCH(QStringList, order);
    FormFixture f(model);
    QStringList chain;
    QWidget* w = f.get<QWidget>("MB_File");
    for (int guard = 0; guard < 100 && w; ++guard) {
        if (!w->objectName().isEmpty() && !chain.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
        if (w == f.get<QWidget>("MB_File"))
            break;
    }
    int last = -1;
    for (const QString& name : order) {
        const int at = chain.indexOf(name);
        QVERIFY2(at > last, qPrintable(name + " out of order in " + chain.join(' ')));
        last = at;
    }
}

// The existing comment names the two set flags in 0x18. Choosing the other priority format clears
// both and disables and unchecks the beacon box, leaving 0x00. Going back enables the box again
// but leaves it unchecked, so a click is needed to restore 0x18. The CAI EMG box then adds 0x20,
// giving 0x38.
void TestCommonDataForm::p25PriorityAndBeacon() {
    FormFixture f(Model::Lmdd470, [](Document& doc) {
        doc.image.set(ImageOffset::FeatureFlags, 0x18); // KAV priority, beacon audible
    });
    QCheckBox* beacon = f.get<QCheckBox>("cbP25BeaconAud");
    QVERIFY(beacon->isEnabled());
    QVERIFY(beacon->isChecked());

    QTest::mouseClick(f.option("optPriFormat_0"), Qt::LeftButton);
    QVERIFY(!beacon->isChecked());
    QVERIFY(!beacon->isEnabled());
    QCOMPARE(f.doc.image.at(ImageOffset::FeatureFlags), 0x00);
    QVERIFY(!f.doc.dataSaved);
    // The disabled box also takes the menu colour as its disabled button colour.
    QCOMPARE(beacon->palette().color(QPalette::Disabled, QPalette::Button),
             QApplication::palette("QMenu").color(QPalette::Window));
    // As drawn, it looks disabled: unlike the enabled boxes beside it.
    const qreal enabledBox = RenderedLook::boxGrey(f.get<QCheckBox>("cbLocalMic"));
    QVERIFY(f.get<QCheckBox>("cbLocalMic")->isEnabled());
    QVERIFY(qAbs(RenderedLook::boxGrey(beacon) - enabledBox) > 8);
    QVERIFY(qAbs(RenderedLook::boxGrey(beacon) -
                 RenderedLook::plainBoxGrey(false, false, beacon->size())) < 4);

    QTest::mouseClick(f.option("optPriFormat_1"), Qt::LeftButton);
    QVERIFY(beacon->isEnabled());
    QVERIFY(!beacon->isChecked());
    QTest::mouseClick(beacon, Qt::LeftButton);
    QCOMPARE(f.doc.image.at(ImageOffset::FeatureFlags), 0x18);

    QTest::mouseClick(f.get<QCheckBox>("cbP25EMG"), Qt::LeftButton);
    QCOMPARE(f.doc.image.at(ImageOffset::FeatureFlags), 0x38);

    // The interval label follows the interval list.
    QTest::mouseClick(f.get<QCheckBox>("cbPriority"), Qt::LeftButton);
    QVERIFY(f.get<QLabel>("lblSample")->isEnabled());
    QVERIFY(f.get<QComboBox>("cmbSample")->isEnabled());
}

// Unit id bytes 0x12 0x34 0x56 after a zero byte show as the seven digits "0123456". Entering and
// leaving the box changes nothing. Typing keeps only digits, so "7x-" leaves "7" followed by
// blanks. Leaving the box pads it with zeros on the left to "0000007" and stores the bytes 00 00
// 00 07 with a fresh checksum.
void TestCommonDataForm::p25UnitId() {
    FormFixture f(Model::Lmdd470, [](Document& doc) {
        doc.image.set(ImageOffset::UnitId + 1, 0x12);
        doc.image.set(ImageOffset::UnitId + 2, 0x34);
        doc.image.set(ImageOffset::UnitId + 3, 0x56);
        doc.image.storeChecksum();
    });
    QLineEdit* unit = f.get<QLineEdit>("mskUnitID");
    QCOMPARE(unit->text(), QStringLiteral("0123456"));

    f.focus("mskUnitID");
    f.focus("cmbTOT");
    QVERIFY(f.doc.dataSaved); // passing through is no edit

    f.focus("mskUnitID");
    unit->selectAll();
    QTest::keyClicks(unit, QStringLiteral("7x-"));
    QCOMPARE(unit->text(), QStringLiteral("7      "));
    f.focus("cmbTOT");
    QCOMPARE(unit->text(), QStringLiteral("0000007"));
    QCOMPARE(f.doc.image.at(ImageOffset::UnitId), 0x00);
    QCOMPARE(f.doc.image.at(ImageOffset::UnitId + 1), 0x00);
    QCOMPARE(f.doc.image.at(ImageOffset::UnitId + 2), 0x00);
    QCOMPARE(f.doc.image.at(ImageOffset::UnitId + 3), 0x07);
    QVERIFY(!f.doc.dataSaved);
    QCOMPARE(f.doc.image.at(ImageOffset::Checksum), f.doc.image.checksum());
}

// Each row gives the box, a cursor position, the text to type, the text the box should then show
// and the value that should be stored.
void TestCommonDataForm::typingAtTheCursor_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // Position 7 is just after "HILLTOP". The blank and the 2 overwrite two padding blanks, so the
    // length stays 15.
    QTest::newRow("name: after the text") << Model::Lmd470 << "MB_File" << 7 << " 2"
                                          << "HILLTOP 2      "
                                          << "HILLTOP 2      ";
    // At position 0 the S replaces the H instead of being inserted.
    QTest::newRow("name: over a letter") << Model::Lmd470 << "MB_File" << 0 << "S"
                                         << "SILLTOP        "
                                         << "SILLTOP        ";
    // The unit id starts as "0123456"; the 9 replaces the last digit, 6.
    QTest::newRow("unit id: over a digit") << Model::Lmdd470 << "mskUnitID" << 6 << "9"
                                           << "0123459"
                                           << "0123459";
}

// A click puts the cursor where the technician points; typing there overwrites, as a masked
// box does, even though the box is full.
void TestCommonDataForm::typingAtTheCursor() {
    // Sets the cursor first only to read where it is drawn. It then moves the focus away and
    // clicks one pixel right of the cursor's centre, so the click itself must put the cursor back
    // at that position. Tab leaves the box, which stores the typed text, and the image is read
    // back as a name or as unit id text.
    QFETCH(Model, model);
    QFETCH(QString, box);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    FormFixture f(model, [](Document& doc) {
        doc.image.setRadioNameText(QStringLiteral("HILLTOP"));
        doc.image.set(ImageOffset::UnitId + 1, 0x12);
        doc.image.set(ImageOffset::UnitId + 2, 0x34);
        doc.image.set(ImageOffset::UnitId + 3, 0x56);
    });
    auto* edit = f.get<QLineEdit>(box);
    edit->setCursorPosition(position);
    const QPoint at =
        edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(1, 0);
    f.focus("cmbNumChans");
    QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->cursorPosition(), position);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    if (box == QLatin1String("MB_File"))
        QCOMPARE(f.doc.image.radioNameText(), stored);
    else
        QCOMPARE(unitIdText(f.doc.image), stored);
    QVERIFY(!f.doc.dataSaved);
}

void TestCommonDataForm::okClosesAndStoresPendingEdit() {
    FormFixture f(Model::Lmdd470);
    QLineEdit* unit = f.get<QLineEdit>("mskUnitID");
    f.focus("mskUnitID");
    unit->selectAll();
    QTest::keyClicks(unit, QStringLiteral("1234567"));
    // Sets a topic by hand, so that the check after OK shows that OK itself set its own topic.
    f.doc.helpTopic = QStringLiteral("~UNIT ID");

    // OK by keyboard keeps the focus in the box until the form goes.
    QPushButton* ok = f.get<QPushButton>("btnOK");
    // Clicks through the meta-object call rather than with the mouse, so the focus stays in the
    // unit id box. Only the form's own closing can then store the typed digits. "1234567" is
    // stored as the bytes 01 23 45 67.
    QMetaObject::invokeMethod(ok, &QPushButton::click);
    QVERIFY(f.form->isHidden());
    QCOMPARE(f.doc.helpTopic, QStringLiteral("~ABOUT"));
    QCOMPARE(f.doc.image.at(ImageOffset::UnitId), 0x01);
    QCOMPARE(f.doc.image.at(ImageOffset::UnitId + 3), 0x67);
}

// Runs once for each kit's profile, with a main window whose only editor is that kit's common-data
// form. The menu action opens the form, registered as "SysData". The toolbar key closes it and
// opens it again; the name still being typed is stored when it closes, and the new form shows it.
// OK then closes the form, sets the "~ABOUT" topic and adds no prompts.
void TestCommonDataForm::openedFromTheMainWindow() {
    for (const ModelProfile* profile : {&analogKit().profile, &p25Kit().profile}) {
        ScriptedPrompter prompter;
        ProgramParts parts;
        parts.editors.commonData = editorsOf(ModelKits::of(*profile)).commonData;
        MainWindow window(*profile, parts, prompter, portOpensEnvironment());
        window.show();
        window.startUp();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const Document& doc = window.document();
        // Counts the start-up messages, so the final check only looks at prompts raised by the
        // form.
        const int startMessages = prompter.messages.size(); // a missing help file is reported

        window.findChild<QAction*>("mnuCommonData")->trigger();
        auto* form = qobject_cast<QWidget*>(window.childForms().form("SysData"));
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("frmSysData"));
        QVERIFY(doc.dataSaved);

        // An edit still in the name box is stored when the menu closes the form to reopen it.
        auto* name = form->findChild<QLineEdit*>("MB_File");
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("relay 9"));
        window.commands().runToolbarKey(QStringLiteral("Common Data"));
        // The stored name is upper-cased and padded to 15 characters.
        QCOMPARE(doc.image.radioNameText(), QStringLiteral("RELAY 9        "));
        QVERIFY(!doc.dataSaved);
        form = window.childForms().form("SysData");
        QVERIFY(form);
        QCOMPARE(form->findChild<QLineEdit*>("MB_File")->text(), QStringLiteral("RELAY 9        "));

        // OK closes the form and its child window and names the general topic.
        QTest::mouseClick(form->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        QCOMPARE(doc.helpTopic, QStringLiteral("~ABOUT"));
        // QTRY because the child window is removed from the main window some time after OK is
        // handled.
        QTRY_VERIFY(!window.childForms().form("SysData"));
        QCOMPARE(prompter.messages.size(), startMessages);
    }
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the test
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestCommonDataForm)
#include "tst_common_data_form.moc"
