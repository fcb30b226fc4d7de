/*
 * Tests the common-data rules of both radio models, using Qt's data-driven tests. It checks the
 * programming-image bytes that each form edit writes, and the list positions, texts and summary
 * lines that are read back from stored bytes. Every test builds a Fixture, which gives a Document
 * its start-up image for the model's default band and puts the analog or P25 rules object over
 * that document. Edits are replayed through apply, which turns an Edit record into the matching
 * rules call. A ConfirmSpy answers confirmations, so band and duplex changes can be tested with
 * both answers. Expected images are built by copying the document's image, patching bytes and
 * storing the checksum, so one comparison also proves that no other byte moved.
 */
#include "analog/analog_common_data_rules.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_common_data_rules.h"

#include "support/kits.h"
#include "support/test_environment.h"

#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace {

// One edit of a common-data form, as the widgets pass it to the rules.
struct Edit {
    // Kind picks which rules call apply makes. The which field is only read for Option and Check,
    // and stays zero for the three list choices.
    enum Kind { Option, Check, Home, Sample, TimeOut } kind = Option;
    int which = 0; // OptionGroup or CheckOption
    // For Home, Sample and TimeOut the value is a list position, not the stored number: Home
    // position 4 stores channel 5 (row "A home 5").
    int value = 0; // option index, checked, or list index
};

// The group is stored as an int so that Edit stays a plain aggregate that can travel in a test
// column; apply casts it back to OptionGroup.
Edit option(OptionGroup g, int index) {
    return {Edit::Option, static_cast<int>(g), index};
}
// The checkbox state is kept as 1 or 0, and apply treats any nonzero value as checked.
Edit check(CheckOption c, bool on) {
    return {Edit::Check, static_cast<int>(c), on ? 1 : 0};
}

// Sends one Edit to exactly one rules method, the same entry points the form's widgets use, so the
// tests go through the rules and never write the changed bytes themselves.
void apply(CommonDataRules& rules, const Edit& e) {
    switch (e.kind) {
    case Edit::Option:
        rules.selectOption(static_cast<OptionGroup>(e.which), e.value);
        break;
    case Edit::Check:
        rules.setChecked(static_cast<CheckOption>(e.which), e.value != 0);
        break;
    case Edit::Home:
        rules.chooseHomeChannel(e.value);
        break;
    case Edit::Sample:
        rules.chooseSampleTime(e.value);
        break;
    case Edit::TimeOut:
        rules.chooseTimeOut(e.value);
        break;
    }
}

using Bytes = QList<QPair<int, int>>; // (offset, value)

// A model's document at start-up, as the main window builds it, with saved data.
struct Fixture {
    // doc and settings take the same model profile. The start-up image is built for the profile's
    // default band and bandIndex is set to match before the rules are made over doc. Only Lmd470
    // gets the analog rules; any other model gets the P25 rules. Because rules is declared after
    // doc, it is destroyed first.
    explicit Fixture(Model model) : doc(profileOf(model)), settings(profileOf(model)) {
        buildStartupImage(doc, doc.profile().defaultBand);
        doc.band.bandIndex = doc.profile().defaultBand;
        if (model == Model::Lmd470)
            rules = std::make_unique<AnalogCommonDataRules>(doc);
        else
            rules = std::make_unique<P25CommonDataRules>(doc);
    }
    // Both casts are unchecked: use analog() only on an Lmd470 fixture and p25() only on another
    // model, or the behaviour is undefined.
    AnalogCommonDataRules& analog() { return static_cast<AnalogCommonDataRules&>(*rules); }
    P25CommonDataRules& p25() { return static_cast<P25CommonDataRules&>(*rules); }

    // The document under test: tests write image bytes straight into it and read dataSaved,
    // formLoading, channelCount and band state back from it.
    Document doc;
    // Kept apart from the document so bandChange can check that chooseBand never stores the band
    // in the settings.
    AppSettings settings;
    // Owned through the base class, so the same test code runs against either model's rules.
    std::unique_ptr<CommonDataRules> rules;
};

// Answers a confirmation and remembers what it was shown.
struct ConfirmSpy {
    // Returned for every confirmation; tests change it between calls to try both cancel and
    // proceed.
    bool answer = true;
    // Every message passed in, in order, so a test can count the questions asked and check each
    // one's title, icon and text.
    QList<Message> shown;
    // The callable captures this, so the spy must stay alive for as long as the Confirm it returns
    // is used; every test keeps its spy as a local that outlives the calls.
    Confirm fn() {
        return [this](const Message& m) {
            shown << m;
            return answer;
        };
    }
};

} // namespace

// Lets QTest::addColumn<Edit> and QFETCH carry Edit values through the test table.
Q_DECLARE_METATYPE(Edit)

class TestCommonDataRules : public QObject {
    Q_OBJECT
private slots:

    // Each _data slot fills the table that its matching slot then runs once per row.
    void editChangesOnlyItsBits_data();
    void editChangesOnlyItsBits();
    void editsDoNothingWhileLoading();
    void controlsTheModelLacksChangeNothing();
    void optionShownForStoredBits_data();
    void optionShownForStoredBits();
    void listPositionsForStoredValues_data();
    void listPositionsForStoredValues();
    void channelCountKeepsHomeInRange();
    void nameBox_data();
    void nameBox();
    void firmwareText_data();
    void firmwareText();
    void bandChange_data();
    void bandChange();
    void duplexChange();
    void ifAndStepLabels();
    void unitId_data();
    void unitId();
    void beaconFollowsPriorityFormat();
    void summaryShowsWhatTheFormShows();

private:
    // Settings (the band a form stores) live in a temporary folder.
    TestEnvironment env_;
};

// Each row is a model, bytes to preset, one edit, and the bytes expected afterwards; "A" rows run
// on the analog model and "P" rows on the P25 model. Bytes listed in after replace those preset in
// before, and every byte not listed must keep the start-up image's value.
void TestCommonDataRules::editChangesOnlyItsBits_data() {
    using namespace ImageOffset;
    // Column names must match the QFETCH names in editChangesOnlyItsBits.
    QTest::addColumn<Model>("model");
    QTest::addColumn<Bytes>("before");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Bytes>("after");

    const Model a = Model::Lmd470;
    const Model p = Model::Lmdd470;
    using G = OptionGroup;
    using C = CheckOption;
    // Each bit is driven against a byte full of the opposite bits, so a stray write shows.
    QTest::newRow("A COR High") << a << Bytes{{OpFlags, 0x00}} << option(G::Cor, 0)
                                << Bytes{{OpFlags, 0x01}};
    // COR Low against 0xFF gives 0xFE, so option 1 clears only bit 0 and the other seven bits
    // survive.
    QTest::newRow("A COR Low") << a << Bytes{{OpFlags, 0xFF}} << option(G::Cor, 1)
                               << Bytes{{OpFlags, 0xFE}};
    QTest::newRow("A On-Air High")
        << a << Bytes{{OpFlags, 0x00}} << option(G::OnAir, 0) << Bytes{{OpFlags, 0x02}};
    QTest::newRow("A On-Air Low") << a << Bytes{{OpFlags, 0xFF}} << option(G::OnAir, 1)
                                  << Bytes{{OpFlags, 0xFD}};
    QTest::newRow("A Rx Pre-Emp") << a << Bytes{{OpFlags, 0x00}} << option(G::RxAudio, 0)
                                  << Bytes{{OpFlags, 0x04}};
    QTest::newRow("A Rx Flat") << a << Bytes{{OpFlags, 0xFF}} << option(G::RxAudio, 1)
                               << Bytes{{OpFlags, 0xFB}};
    QTest::newRow("A Tx De-Emp") << a << Bytes{{OpFlags, 0x00}} << option(G::TxAudio, 0)
                                 << Bytes{{OpFlags, 0x08}};
    QTest::newRow("A Tx Flat") << a << Bytes{{OpFlags, 0xFF}} << option(G::TxAudio, 1)
                               << Bytes{{OpFlags, 0xF7}};
    // EmgFormat is reversed against its options: index 1 (with voice) sets FeatureFlags bit 2
    // (0x04) and index 0 clears it (0xFF to 0xFB).
    QTest::newRow("A EMG w/Voice") << a << Bytes{{FeatureFlags, 0x00}} << option(G::EmgFormat, 1)
                                   << Bytes{{FeatureFlags, 0x04}};
    QTest::newRow("A EMG Only") << a << Bytes{{FeatureFlags, 0xFF}} << option(G::EmgFormat, 0)
                                << Bytes{{FeatureFlags, 0xFB}};
    // KAV Priority sets FeatureFlags bit 3 (0x08); the analog Legacy row below clears only that
    // bit, 0xFF to 0xF7, so bit 4 (TQS) stays.
    QTest::newRow("A KAV Priority") << a << Bytes{{FeatureFlags, 0x00}}
                                    << option(G::PriorityFormat, 1) << Bytes{{FeatureFlags, 0x08}};
    QTest::newRow("A Legacy keeps TQS")
        << a << Bytes{{FeatureFlags, 0xFF}} << option(G::PriorityFormat, 0)
        << Bytes{{FeatureFlags, 0xF7}};
    QTest::newRow("A Continuous") << a << Bytes{{FeatureFlags, 0x00}} << option(G::EmgIo, 1)
                                  << Bytes{{FeatureFlags, 0x20}};
    QTest::newRow("A Momentary") << a << Bytes{{FeatureFlags, 0xFF}} << option(G::EmgIo, 0)
                                 << Bytes{{FeatureFlags, 0xDF}};
    // Radio type spans two bytes, so these rows preset both. Conv. clears OpFlags bit 4 (0xFF to
    // 0xEF) and FeatureFlags bit 0 (0xFF to 0xFE).
    QTest::newRow("A Conv.") << a << Bytes{{OpFlags, 0xFF}, {FeatureFlags, 0xFF}}
                             << option(G::RadioType, 0)
                             << Bytes{{OpFlags, 0xEF}, {FeatureFlags, 0xFE}};
    // Trunked sets OpFlags bit 4 (0x10) and still clears FeatureFlags bit 0, since a stale MSAT
    // bit would be read back as MSV MSAT.
    QTest::newRow("A Trunked") << a << Bytes{{OpFlags, 0x00}, {FeatureFlags, 0xFF}}
                               << option(G::RadioType, 1)
                               << Bytes{{OpFlags, 0x10}, {FeatureFlags, 0xFE}};
    // MSV MSAT sets both bits: 0x10 in OpFlags and 0x01 in FeatureFlags.
    QTest::newRow("A MSV MSAT") << a << Bytes{{OpFlags, 0x00}, {FeatureFlags, 0x00}}
                                << option(G::RadioType, 2)
                                << Bytes{{OpFlags, 0x10}, {FeatureFlags, 0x01}};
    QTest::newRow("A Home Ch") << a << Bytes{{FeatureFlags, 0x00}} << option(G::PowerUpChannel, 1)
                               << Bytes{{FeatureFlags, 0x02}};
    // Last Ch clears only FeatureFlags bit 1; HomeChannel, preset to 7, must still be 7.
    QTest::newRow("A Last Ch keeps home")
        << a << Bytes{{FeatureFlags, 0xFF}, {HomeChannel, 7}} << option(G::PowerUpChannel, 0)
        << Bytes{{FeatureFlags, 0xFD}, {HomeChannel, 7}};
    // Outputs replaces the low nibble of OutputMode and keeps the high one. Index 0 stores 0, and
    // index n from 1 to 3 stores bit n-1: 0xFF gives 0xF0 and 0xF1, 0xA5 gives 0xA2, 0x00 gives
    // 0x04.
    QTest::newRow("A Outputs None")
        << a << Bytes{{OutputMode, 0xFF}} << option(G::Outputs, 0) << Bytes{{OutputMode, 0xF0}};
    QTest::newRow("A Chan 1-4") << a << Bytes{{OutputMode, 0xFF}} << option(G::Outputs, 1)
                                << Bytes{{OutputMode, 0xF1}};
    QTest::newRow("A Chan Binary")
        << a << Bytes{{OutputMode, 0xA5}} << option(G::Outputs, 2) << Bytes{{OutputMode, 0xA2}};
    QTest::newRow("A Rptr Functions")
        << a << Bytes{{OutputMode, 0x00}} << option(G::Outputs, 3) << Bytes{{OutputMode, 0x04}};
    // LocalMicRepeat is OpFlags bit 7 (0x80); off against 0xFF gives 0x7F.
    QTest::newRow("A Local Mic on")
        << a << Bytes{{OpFlags, 0x00}} << check(C::LocalMicRepeat, true) << Bytes{{OpFlags, 0x80}};
    QTest::newRow("A Local Mic off")
        << a << Bytes{{OpFlags, 0xFF}} << check(C::LocalMicRepeat, false) << Bytes{{OpFlags, 0x7F}};
    QTest::newRow("A Priority on") << a << Bytes{{OpFlags, 0x00}}
                                   << check(C::PrioritySampling, true) << Bytes{{OpFlags, 0x40}};
    // Priority off clears OpFlags bit 6 (0xFF to 0xBF) and leaves the stored interval of 75 in
    // place.
    QTest::newRow("A Priority off keeps interval")
        << a << Bytes{{OpFlags, 0xFF}, {SampleTime, 75}} << check(C::PrioritySampling, false)
        << Bytes{{OpFlags, 0xBF}, {SampleTime, 75}};
    QTest::newRow("A TQS on") << a << Bytes{{FeatureFlags, 0x00}} << check(C::TqsInstalled, true)
                              << Bytes{{FeatureFlags, 0x10}};
    QTest::newRow("A TQS off") << a << Bytes{{FeatureFlags, 0xFF}} << check(C::TqsInstalled, false)
                               << Bytes{{FeatureFlags, 0xEF}};
    // Home positions are zero-based while stored channels are one-based: position 4 stores 5.
    QTest::newRow("A home 5") << a << Bytes{} << Edit{Edit::Home, 0, 4} << Bytes{{HomeChannel, 5}};
    // Interval positions step by 25 starting at 25: position 3 stores 25*(3+1) = 100, and position
    // 9 stores 250.
    QTest::newRow("A interval 1.00")
        << a << Bytes{} << Edit{Edit::Sample, 0, 3} << Bytes{{SampleTime, 100}};
    QTest::newRow("A interval 2.50")
        << a << Bytes{} << Edit{Edit::Sample, 0, 9} << Bytes{{SampleTime, 250}};
    // Time-out positions step by 5 starting at 30: position 0 stores 30, 14 stores 100, and 42
    // stores 240. The preset 60 shows the byte is overwritten, not combined.
    QTest::newRow("A TOT 30") << a << Bytes{{TimeOutTime, 60}} << Edit{Edit::TimeOut, 0, 0}
                              << Bytes{{TimeOutTime, 30}};
    QTest::newRow("A TOT 240") << a << Bytes{} << Edit{Edit::TimeOut, 0, 42}
                               << Bytes{{TimeOutTime, 240}};

    // The P25 radio: the audio groups swap bits, bits 4 and 5 of byte 6 are its own.
    QTest::newRow("P COR High") << p << Bytes{{OpFlags, 0x00}} << option(G::Cor, 0)
                                << Bytes{{OpFlags, 0x01}};
    // On P25, Rx option 0 sets OpFlags bit 3 (0x08) and Tx option 0 sets bit 2 (0x04), the
    // opposite of the analog rows.
    QTest::newRow("P Rx De-Emp") << p << Bytes{{OpFlags, 0x00}} << option(G::RxAudio, 0)
                                 << Bytes{{OpFlags, 0x08}};
    QTest::newRow("P Rx Flat") << p << Bytes{{OpFlags, 0xFF}} << option(G::RxAudio, 1)
                               << Bytes{{OpFlags, 0xF7}};
    QTest::newRow("P Tx Pre-Emp") << p << Bytes{{OpFlags, 0x00}} << option(G::TxAudio, 0)
                                  << Bytes{{OpFlags, 0x04}};
    QTest::newRow("P Tx Flat") << p << Bytes{{OpFlags, 0xFF}} << option(G::TxAudio, 1)
                               << Bytes{{OpFlags, 0xFB}};
    QTest::newRow("P EMG /w Voice") << p << Bytes{{FeatureFlags, 0x00}} << option(G::EmgFormat, 1)
                                    << Bytes{{FeatureFlags, 0x04}};
    QTest::newRow("P MSV MSAT") << p << Bytes{{OpFlags, 0x00}, {FeatureFlags, 0x00}}
                                << option(G::RadioType, 2)
                                << Bytes{{OpFlags, 0x10}, {FeatureFlags, 0x01}};
    QTest::newRow("P KAV Priority") << p << Bytes{{FeatureFlags, 0x00}}
                                    << option(G::PriorityFormat, 1) << Bytes{{FeatureFlags, 0x08}};
    // P25 Legacy clears bit 3 and also bit 4 (beacon audible), so 0xFF gives 0xE7, while the
    // analog row gives 0xF7.
    QTest::newRow("P Legacy clears beacon")
        << p << Bytes{{FeatureFlags, 0xFF}} << option(G::PriorityFormat, 0)
        << Bytes{{FeatureFlags, 0xE7}};
    // The preset already has the KAV bit (0x08); turning the beacon on adds bit 4 and gives 0x18.
    QTest::newRow("P beacon on") << p << Bytes{{FeatureFlags, 0x08}}
                                 << check(C::BeaconAudible, true) << Bytes{{FeatureFlags, 0x18}};
    QTest::newRow("P beacon off") << p << Bytes{{FeatureFlags, 0xFF}}
                                  << check(C::BeaconAudible, false) << Bytes{{FeatureFlags, 0xEF}};
    // CAI EMG is FeatureFlags bit 5 (0x20) on P25, the same bit the analog model uses for EMG I/O.
    QTest::newRow("P CAI EMG on") << p << Bytes{{FeatureFlags, 0x00}} << check(C::CaiEmg, true)
                                  << Bytes{{FeatureFlags, 0x20}};
    QTest::newRow("P CAI EMG off") << p << Bytes{{FeatureFlags, 0xFF}} << check(C::CaiEmg, false)
                                   << Bytes{{FeatureFlags, 0xDF}};
    QTest::newRow("P Local Mic on")
        << p << Bytes{{OpFlags, 0x00}} << check(C::LocalMicRepeat, true) << Bytes{{OpFlags, 0x80}};
    QTest::newRow("P TOT 100") << p << Bytes{} << Edit{Edit::TimeOut, 0, 14}
                               << Bytes{{TimeOutTime, 100}};
}

// Presets the bytes, stores the checksum and marks the data saved, so the image starts consistent.
// The expected copy gets the after bytes and a fresh checksum, so comparing whole images also
// requires the rules to refresh the checksum and touch nothing else.
void TestCommonDataRules::editChangesOnlyItsBits() {
    QFETCH(Model, model);
    QFETCH(Bytes, before);
    QFETCH(Edit, edit);
    QFETCH(Bytes, after);

    Fixture f(model);
    for (const auto& [offset, value] : before)
        f.doc.image.set(offset, static_cast<uint8_t>(value));
    f.doc.image.storeChecksum();
    // Marked saved here so the check after the edit proves the edit cleared the flag.
    f.doc.dataSaved = true;
    ProgrammingImage expected = f.doc.image;
    for (const auto& [offset, value] : after)
        expected.set(offset, static_cast<uint8_t>(value));
    expected.storeChecksum();

    apply(*f.rules, edit);

    QCOMPARE(f.doc.image, expected);
    QVERIFY(!f.doc.dataSaved);
}

// Between beginLoad and endLoad, every kind of edit on both models must be ignored: the image
// stays the same and dataSaved stays true.
void TestCommonDataRules::editsDoNothingWhileLoading() {
    for (Model model : {Model::Lmd470, Model::Lmdd470}) {
        Fixture f(model);
        const ProgrammingImage before = f.doc.image;
        f.rules->beginLoad();
        for (const Edit& e :
             {option(OptionGroup::Cor, 1), option(OptionGroup::RadioType, 2),
              option(OptionGroup::Outputs, 3), option(OptionGroup::PriorityFormat, 1),
              check(CheckOption::LocalMicRepeat, true), check(CheckOption::BeaconAudible, true),
              Edit{Edit::Home, 0, 0}, Edit{Edit::Sample, 0, 9}, Edit{Edit::TimeOut, 0, 42}})
            apply(*f.rules, e);
        // beginLoad is what sets formLoading; endLoad is only called after this check.
        QVERIFY(f.doc.formLoading);
        f.rules->endLoad();
        QCOMPARE(f.doc.image, before);
        QVERIFY(f.doc.dataSaved);
    }
    // Here formLoading is set directly. leaveUnitId then hands back the entry as typed ("7", not
    // the padded "0000007"), and the data stays saved.
    Fixture p(Model::Lmdd470);
    p.doc.formLoading = true;
    QCOMPARE(p.p25().leaveUnitId(QStringLiteral("7")), QStringLiteral("7"));
    QVERIFY(p.doc.dataSaved);
}

// Each model is sent controls it does not have: beacon and CAI EMG on the analog model, and
// outputs, EMG I/O, duplex and TQS on P25. None of them may change bytes or the saved flag.
void TestCommonDataRules::controlsTheModelLacksChangeNothing() {
    Fixture a(Model::Lmd470);
    const ProgrammingImage analogBefore = a.doc.image;
    a.rules->setChecked(CheckOption::BeaconAudible, true);
    a.rules->setChecked(CheckOption::CaiEmg, true);
    // A build change only goes through its confirmation.
    a.rules->selectOption(OptionGroup::Duplex, 1);
    QCOMPARE(a.doc.image, analogBefore);
    QVERIFY(a.doc.dataSaved);

    Fixture p(Model::Lmdd470);
    // OutputMode is zeroed first, so a stray Chan Binary write (0x02) would show.
    p.doc.image.set(ImageOffset::OutputMode, 0x00);
    const ProgrammingImage p25Before = p.doc.image;
    p.rules->selectOption(OptionGroup::Outputs, 2);
    p.rules->selectOption(OptionGroup::EmgIo, 1);
    p.rules->selectOption(OptionGroup::Duplex, 1);
    p.rules->setChecked(CheckOption::TqsInstalled, true);
    QCOMPARE(p.doc.image, p25Before);
    QVERIFY(p.doc.dataSaved);
    // A group the model lacks reports -1, the same value used when no option matches.
    QCOMPARE(p.rules->optionIndex(OptionGroup::Duplex), -1);
}

// Each row gives the three raw flag bytes and the option index the group should show; -1 means
// none.
void TestCommonDataRules::optionShownForStoredBits_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("opFlags");
    QTest::addColumn<int>("featureFlags");
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<OptionGroup>("group");
    QTest::addColumn<int>("shown");

    const Model a = Model::Lmd470;
    const Model p = Model::Lmdd470;
    using G = OptionGroup;
    // These bit groups show option 0 when their bit is set: COR with bit 0 set shows High (0), and
    // with it clear shows Low (1).
    QTest::newRow("COR set = High") << a << 0x01 << 0 << 0 << G::Cor << 0;
    QTest::newRow("COR clear = Low") << a << 0xFE << 0 << 0 << G::Cor << 1;
    // The MSAT bit in FeatureFlags is checked first: when it is set, radio type reads 2 whatever
    // OpFlags bit 4 holds. Only after that does bit 4 choose trunked (1) over conventional (0).
    QTest::newRow("MSAT wins over trunked") << a << 0x10 << 0x01 << 0 << G::RadioType << 2;
    QTest::newRow("MSAT bit alone") << a << 0x00 << 0x01 << 0 << G::RadioType << 2;
    QTest::newRow("trunked") << a << 0x10 << 0x00 << 0 << G::RadioType << 1;
    QTest::newRow("conventional") << a << 0xEF << 0xFE << 0 << G::RadioType << 0;
    // Duplex is read from OpFlags bit 5 (0x20): set shows index 1.
    QTest::newRow("duplex build") << a << 0x20 << 0 << 0 << G::Duplex << 1;
    QTest::newRow("simplex build") << a << 0xDF << 0 << 0 << G::Duplex << 0;
    QTest::newRow("Home Ch") << a << 0 << 0x02 << 0 << G::PowerUpChannel << 1;
    // The analog model reads Rx from bit 2 and Tx from bit 3. With only 0x04 set, Rx shows 0 and
    // Tx shows 1.
    QTest::newRow("analog Rx from bit 2") << a << 0x04 << 0 << 0 << G::RxAudio << 0;
    QTest::newRow("analog Tx from bit 3") << a << 0x04 << 0 << 0 << G::TxAudio << 1;
    QTest::newRow("EMG I/O") << a << 0 << 0x20 << 0 << G::EmgIo << 1;
    // The lowest set bit among bits 0 to 2 wins: 0x07 shows 1, 0x06 shows 2, 0x04 shows 3. In 0x08
    // only bit 3 is set, and it is not read, so the result is 0.
    QTest::newRow("outputs bit 0 first") << a << 0 << 0 << 0x07 << G::Outputs << 1;
    QTest::newRow("outputs bit 1") << a << 0 << 0 << 0x06 << G::Outputs << 2;
    QTest::newRow("outputs bit 2") << a << 0 << 0 << 0x04 << G::Outputs << 3;
    QTest::newRow("outputs none, bit 3 ignored") << a << 0 << 0 << 0x08 << G::Outputs << 0;
    QTest::newRow("P25 Rx from bit 3") << p << 0x08 << 0 << 0 << G::RxAudio << 0;
    QTest::newRow("P25 Tx from bit 2") << p << 0x08 << 0 << 0 << G::TxAudio << 1;
    QTest::newRow("P25 KAV priority") << p << 0 << 0x08 << 0 << G::PriorityFormat << 1;
    // P25 reports -1 for outputs even with bit 0 set.
    QTest::newRow("P25 has no outputs") << p << 0 << 0 << 0x01 << G::Outputs << -1;
}

// All three flag bytes are written on every row, so start-up bits cannot leak into the result;
// only reads are checked, so no checksum is stored.
void TestCommonDataRules::optionShownForStoredBits() {
    QFETCH(Model, model);
    QFETCH(int, opFlags);
    QFETCH(int, featureFlags);
    QFETCH(int, outputMode);
    QFETCH(OptionGroup, group);
    QFETCH(int, shown);

    Fixture f(model);
    f.doc.image.set(ImageOffset::OpFlags, static_cast<uint8_t>(opFlags));
    f.doc.image.set(ImageOffset::FeatureFlags, static_cast<uint8_t>(featureFlags));
    f.doc.image.set(ImageOffset::OutputMode, static_cast<uint8_t>(outputMode));
    QCOMPARE(f.rules->optionIndex(group), shown);
}

// Each row stores a channel count, home channel, interval and time-out, then gives the list
// positions expected back. In "between grid steps", a count of 12 gives 11, the home list has 12
// entries, home 3 gives 2, interval 74 rounds down to 1 (50), and time-out 33 rounds down to 0
// (30).
void TestCommonDataRules::listPositionsForStoredValues_data() {
    QTest::addColumn<int>("numChannels");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("timeOut");
    QTest::addColumn<int>("countIndex");
    QTest::addColumn<int>("homeEntries");
    QTest::addColumn<int>("homeIndex");
    QTest::addColumn<int>("sampleIndex");
    QTest::addColumn<int>("timeOutIndex");

    QTest::newRow("lowest") << 1 << 1 << 25 << 30 << 0 << 1 << 0 << 0 << 0;
    QTest::newRow("highest") << 20 << 20 << 250 << 240 << 19 << 20 << 19 << 9 << 42;
    QTest::newRow("between grid steps") << 12 << 3 << 74 << 33 << 11 << 12 << 2 << 1 << 0;
    // Values no list holds (damaged or foreign data) select nothing rather than a wrong entry.
    QTest::newRow("outside the lists") << 0 << 0 << 24 << 29 << -1 << 0 << -1 << -1 << -1;
    // A count of 25 is past the highest list entry (20) and gives -1, and the home list is capped
    // at 20 entries so home 21 gives -1. An interval of 255 maps to the last entry (9), while a
    // time-out of 245 maps to none.
    QTest::newRow("past the ends") << 25 << 21 << 255 << 245 << -1 << 20 << -1 << 9 << -1;
    // Home 9 with only 4 channels selects nothing, though the list still has 4 entries; an
    // interval of 0 and a time-out of 250 also select nothing.
    QTest::newRow("home past count") << 4 << 9 << 0 << 250 << 3 << 4 << -1 << -1 << -1;
}

void TestCommonDataRules::listPositionsForStoredValues() {
    QFETCH(int, numChannels);
    QFETCH(int, home);
    QFETCH(int, sample);
    QFETCH(int, timeOut);

    Fixture f(Model::Lmd470);
    ProgrammingImage& image = f.doc.image;
    image.set(ImageOffset::NumChannels, static_cast<uint8_t>(numChannels));
    image.set(ImageOffset::HomeChannel, static_cast<uint8_t>(home));
    image.set(ImageOffset::SampleTime, static_cast<uint8_t>(sample));
    image.set(ImageOffset::TimeOutTime, static_cast<uint8_t>(timeOut));

    // QTEST compares each result with the column of that name in the current row.
    QTEST(f.rules->channelCountIndex(), "countIndex");
    QTEST(f.rules->homeChannelList().entries, "homeEntries");
    QTEST(f.rules->homeChannelList().index, "homeIndex");
    QTEST(f.rules->sampleTimeIndex(), "sampleIndex");
    QTEST(f.rules->timeOutIndex(), "timeOutIndex");
}

// chooseChannelCount takes a list position (count minus one). It returns a new home-channel list
// only when the count changes, and it keeps the home channel in range.
void TestCommonDataRules::channelCountKeepsHomeInRange() {
    Fixture f(Model::Lmd470);
    ProgrammingImage& image = f.doc.image;
    image.set(ImageOffset::NumChannels, 10);
    image.set(ImageOffset::HomeChannel, 8);
    image.storeChecksum();

    // The stored count again: nothing happens, not even a mark.
    QVERIFY(!f.rules->chooseChannelCount(9));
    QVERIFY(f.doc.dataSaved);

    // Raising keeps the home channel.
    auto list = f.rules->chooseChannelCount(15);
    QVERIFY(list);
    QCOMPARE(list->entries, 16);
    QCOMPARE(list->index, 7);
    QCOMPARE(image.at(ImageOffset::NumChannels), 16);
    QCOMPARE(image.at(ImageOffset::HomeChannel), 8);
    QCOMPARE(f.doc.channelCount, 16);
    QVERIFY(!f.doc.dataSaved);
    QCOMPARE(image.at(ImageOffset::Checksum), image.checksum());

    // Still at the home channel: kept; below it: back to channel 1.
    list = f.rules->chooseChannelCount(7);
    QCOMPARE(list->index, 7);
    QCOMPARE(image.at(ImageOffset::HomeChannel), 8);
    list = f.rules->chooseChannelCount(6);
    QCOMPARE(list->entries, 7);
    QCOMPARE(list->index, 0);
    QCOMPARE(image.at(ImageOffset::HomeChannel), 1);
    QCOMPARE(f.doc.channelCount, 7);

    // No selection (an empty list) is not a count.
    const ProgrammingImage before = image;
    QVERIFY(!f.rules->chooseChannelCount(-1));
    // Position 20 would be 21 channels, past the 20-entry list, so it is refused like -1 and
    // leaves the image unchanged.
    QVERIFY(!f.rules->chooseChannelCount(20));
    QCOMPARE(image, before);
}

// Each row gives 15 stored name bytes and the text the name box shows. A single unaccepted byte in
// any place makes the box show the banner instead of the stored text.
void TestCommonDataRules::nameBox_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");

    const QString banner = QStringLiteral("TALVERN COMMS  ");
    QTest::newRow("upper case") << QByteArray("REPEATER 7 WEST") << "REPEATER 7 WEST";
    // Codes 30 and 96 are accepted, while 29 (row "control code 29") and lower-case letters are
    // not.
    QTest::newRow("codes 30 and 96 are shown") << QByteArray("\x1E"
                                                             "ABCDEFGHIJKLM`")
                                               << QStringLiteral("\x1E"
                                                                 "ABCDEFGHIJKLM`");
    QTest::newRow("lower case in the last place") << QByteArray("REPEATER 7 WESt") << banner;
    QTest::newRow("lower case in the first place") << QByteArray("rEPEATER 7 WEST") << banner;
    QTest::newRow("control code 29") << QByteArray("REPEATER\x1D"
                                                   "7 WEST")
                                     << banner;
    // Erased memory (all 0xFF) and all zeros also fall back to the banner.
    QTest::newRow("erased memory") << QByteArray(15, '\xFF') << banner;
    QTest::newRow("zeros") << QByteArray(15, '\0') << banner;
}

// Writes the stored bytes one by one from RadioName, so every row's array must hold at least 15
// bytes.
void TestCommonDataRules::nameBox() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);

    Fixture f(Model::Lmd470);
    for (int i = 0; i < 15; ++i)
        f.doc.image.set(ImageOffset::RadioName + i, static_cast<uint8_t>(stored.at(i)));
    const ProgrammingImage before = f.doc.image;
    QCOMPARE(f.rules->nameBoxText(), shown);
    // Showing the banner never rewrites the stored bytes.
    QCOMPARE(f.doc.image, before);
}

// Major 0 means the version is unknown and gives empty text. Only the low nibble of major is
// printed (0x32 gives 2). Minor is printed as its two nibbles, each in decimal, side by side: 0x23
// gives "23" and 0x09 gives "09".
void TestCommonDataRules::firmwareText_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << 0 << 35 << QString();
    QTest::newRow("1.23") << 1 << 0x23 << QStringLiteral("Firmware Version: 1.23");
    QTest::newRow("high bits of major ignored")
        << 0x32 << 0x09 << QStringLiteral("Firmware Version: 2.09");
    // Major 15 prints as 15; minor 0xAF prints its high nibble 10 and then its low nibble 15,
    // giving "1015".
    QTest::newRow("nibbles above 9") << 15 << 0xAF << QStringLiteral("Firmware Version: 15.1015");
}

void TestCommonDataRules::firmwareText() {
    QFETCH(int, major);
    QFETCH(int, minor);
    Fixture f(Model::Lmdd470);
    f.doc.image.set(ImageOffset::FirmwareMajor, static_cast<uint8_t>(major));
    f.doc.image.set(ImageOffset::FirmwareMinor, static_cast<uint8_t>(minor));
    QTEST(f.rules->firmwareText(), "text");
}

// deriveIfFromBandCode sets band.ifMHz from the BandCode byte: 8 gives 45, 0xC0 gives 48, and 0x81
// gives 70. The on-load texts show a minus sign and no space before kHz, while the after-reset
// texts show a plus sign and a space.
void TestCommonDataRules::ifAndStepLabels() {
    Fixture f(Model::Lmd470);
    f.doc.band.bandIndex = 8;
    // Cleared first, so reading 45 proves the derivation wrote the value.
    f.doc.band.ifMHz = 0;
    f.doc.image.set(ImageOffset::BandCode, 8);
    f.analog().deriveIfFromBandCode();
    QCOMPARE(f.doc.band.ifMHz, 45);
    QCOMPARE(f.analog().ifTextOnLoad(), QStringLiteral("IF Freq:-45 MHz"));
    QCOMPARE(f.analog().stepTextOnLoad(), QStringLiteral("Chan Step: 6.25kHz"));
    f.doc.image.set(ImageOffset::BandCode, 0x40 | 0x80);
    f.analog().deriveIfFromBandCode();
    QCOMPARE(f.doc.band.ifMHz, 48);
    f.doc.image.set(ImageOffset::BandCode, 0x80 | 0x01);
    f.analog().deriveIfFromBandCode();
    QCOMPARE(f.doc.band.ifMHz, 70);

    // After a full-duplex reset in band 8 the sign follows the reset: +45.
    ConfirmSpy spy;
    f.doc.image.set(ImageOffset::BandCode, 8);
    // chooseDuplex returns the index the form should show; the spy answers yes, so the reset runs
    // and sets ifOffsetMHz.
    QCOMPARE(f.analog().chooseDuplex(1, spy.fn()), 1);
    QCOMPARE(f.doc.band.ifOffsetMHz, 45);
    QCOMPARE(f.analog().ifTextAfterReset(), QStringLiteral("IF Freq:+45 MHz"));
    QCOMPARE(f.analog().stepTextAfterReset(), QStringLiteral("Chan Step: 6.25 kHz"));
}

// Each row gives the start band, the target band, the BandCode the reset must store, and the bytes
// every channel record must hold after the reset.
void TestCommonDataRules::bandChange_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("fromBand");
    QTest::addColumn<int>("toBand");
    QTest::addColumn<int>("bandCode");
    QTest::addColumn<QByteArray>("record0");

    QTest::newRow("analog to 900 high")
        << Model::Lmd470 << 1 << 8 << 8 << QByteArray::fromHex("022e82024aa2080000010220");
    // The P25 record is compared over 8 bytes and the analog one over 12, so analog bytes 12 and
    // 13 are left out of that check.
    QTest::newRow("P25 to 800") << Model::Lmdd470 << 0 << 4 << 16
                                << QByteArray::fromHex("7706125077061250");
}

void TestCommonDataRules::bandChange() {
    QFETCH(Model, model);
    QFETCH(int, fromBand);
    QFETCH(int, toBand);
    QFETCH(int, bandCode);
    QFETCH(QByteArray, record0);

    Fixture f(model);
    buildStartupImage(f.doc, fromBand);
    f.doc.band.bandIndex = fromBand;
    f.settings.setBand(fromBand);
    // Record bytes 12 and 13 are the channel's own and a reset leaves them alone in the analog
    // radio; the name and the system bytes other than the band code stay too.
    f.doc.image.set(ImageOffset::ChannelTable + 12, 0x5A);
    f.doc.image.setRadioNameText(QStringLiteral("SITE 4"));
    f.doc.image.storeChecksum();
    f.doc.dataSaved = true;
    const ProgrammingImage before = f.doc.image;
    ConfirmSpy spy;

    // The current band again: no question, nothing changes.
    QCOMPARE(f.rules->chooseBand(fromBand, spy.fn()), fromBand);
    QVERIFY(spy.shown.isEmpty());

    // Cancel: the list goes back to the old band; image, band and setting as before.
    spy.answer = false;
    QCOMPARE(f.rules->chooseBand(toBand, spy.fn()), fromBand);
    QCOMPARE(spy.shown.size(), 1);
    const Message& warning = spy.shown.first();
    QCOMPARE(warning.title, QStringLiteral("Frequency Change"));
    QCOMPARE(warning.icon, MessageIcon::Critical);
    QCOMPARE(warning.text, QStringLiteral("Warning: Changing Frequency Band\r\n"
                                          "will Reset All Frequency Data!\r\nProceed Anyway?"));
    QCOMPARE(f.doc.image, before);
    QCOMPARE(f.doc.band.bandIndex, fromBand);
    QVERIFY(f.doc.dataSaved);
    QCOMPARE(f.settings.band(), fromBand);

    // OK: reset for the new band, data unsaved, checksum current; storing the band is the
    // caller's.
    spy.answer = true;
    // After OK the new band is returned and the form's band index follows it.
    QCOMPARE(f.rules->chooseBand(toBand, spy.fn()), toBand);
    QCOMPARE(f.doc.band.bandIndex, toBand);
    QCOMPARE(f.doc.image.at(ImageOffset::BandCode), bandCode);
    // All 20 records must start with the record0 bytes for the new band.
    for (int k = 0; k < 20; ++k) {
        const int base = ProgrammingImage::recordOffset(k);
        for (int i = 0; i < record0.size(); ++i)
            QCOMPARE(f.doc.image.at(base + i), static_cast<uint8_t>(record0.at(i)));
    }
    QVERIFY(!f.doc.dataSaved);
    QCOMPARE(f.doc.image.at(ImageOffset::Checksum), f.doc.image.checksum());
    QCOMPARE(f.settings.band(), fromBand);
    // The name reads back padded with spaces to 15 characters.
    QCOMPARE(f.doc.image.radioNameText(), QStringLiteral("SITE 4         "));
    // The first 32 image bytes must be unchanged except BandCode.
    for (int i = 0; i < 32; ++i) {
        if (i != ImageOffset::BandCode)
            QCOMPARE(f.doc.image.at(i), before.at(i));
    }
    if (model == Model::Lmd470)
        QCOMPARE(f.doc.image.at(ImageOffset::ChannelTable + 12), 0x5A);

    // A band the list does not have is no change.
    QCOMPARE(f.rules->chooseBand(-1, spy.fn()), toBand);
    QCOMPARE(spy.shown.size(), 2);
}

// The analog model is moved between simplex and duplex in band 8, first cancelling and then
// accepting the confirmation.
void TestCommonDataRules::duplexChange() {
    Fixture f(Model::Lmd470);
    buildStartupImage(f.doc, 8);
    f.doc.band.bandIndex = 8;
    f.doc.fullDuplex = false;
    const ProgrammingImage before = f.doc.image;
    ConfirmSpy spy;

    spy.answer = false;
    // Cancelling returns the shown build (0) and leaves the image, fullDuplex and the saved flag
    // as they were.
    QCOMPARE(f.analog().chooseDuplex(1, spy.fn()), 0);
    QCOMPARE(spy.shown.size(), 1);
    QCOMPARE(spy.shown.first().text,
             QStringLiteral("LMD-470 Simplex/Duplex Requires Different\r\n"
                            "Hardware and Firmware for each version\r\n    \r\n"
                            "Warning: Changing Simplex/Duplex\r\n"
                            "will Reset All Frequency Data!\r\nProceed Anyway?"));
    QCOMPARE(spy.shown.first().title, QStringLiteral("Frequency Change"));
    QCOMPARE(spy.shown.first().icon, MessageIcon::Critical);
    QCOMPARE(f.doc.image, before);
    QVERIFY(!f.doc.fullDuplex);
    QVERIFY(f.doc.dataSaved);

    // The shown build again is no change and asks nothing.
    QCOMPARE(f.analog().chooseDuplex(0, spy.fn()), 0);
    QCOMPARE(spy.shown.size(), 1);

    spy.answer = true;
    QCOMPARE(f.analog().chooseDuplex(1, spy.fn()), 1);
    // Only the FullDuplex bit (0x20) may differ in OpFlags; all other bits must match the earlier
    // byte.
    QVERIFY(f.doc.image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex));
    QCOMPARE(f.doc.image.at(ImageOffset::OpFlags) & ~0x20, before.at(ImageOffset::OpFlags) & ~0x20);
    QVERIFY(f.doc.fullDuplex);
    QVERIFY(!f.doc.dataSaved);
    QCOMPARE(f.doc.image.at(ImageOffset::Checksum), f.doc.image.checksum());
    // Every record now receives on 899.6125 MHz: the duplex column of band 8.
    for (int k = 0; k < 20; ++k) {
        const int base = ProgrammingImage::recordOffset(k);
        QCOMPARE(f.doc.image.at(base), 2);
        QCOMPARE(f.doc.image.at(base + 1), 78);
        QCOMPARE(f.doc.image.at(base + 2), 98);
    }

    // And back to simplex: the simplex receive column.
    QCOMPARE(f.analog().chooseDuplex(0, spy.fn()), 0);
    QVERIFY(!f.doc.fullDuplex);
    QVERIFY(!f.doc.image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex));
    QCOMPARE(f.doc.image.at(ImageOffset::ChannelTable + 1), 46);
}

// Each row gives the text typed, the text shown after leaving the box, and the four stored bytes.
// Digits are packed two to a byte and padded to seven: "1234567" gives 01 23 45 67. Blanks are
// trimmed, and an empty entry stores zeros.
void TestCommonDataRules::unitId_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one digit") << "7"
                               << "0000007" << QByteArray::fromHex("00000007");
    QTest::newRow("seven digits") << "1234567"
                                  << "1234567" << QByteArray::fromHex("01234567");
    QTest::newRow("blanks around") << " 42 "
                                   << "0000042" << QByteArray::fromHex("00000042");
    QTest::newRow("empty") << ""
                           << "0000000" << QByteArray::fromHex("00000000");
}

void TestCommonDataRules::unitId() {
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);

    Fixture f(Model::Lmdd470);
    // The preset 0x09 in the first unit-id byte makes the zeros in the "one digit" and "empty"
    // rows prove that byte was written.
    f.doc.image.set(ImageOffset::UnitId, 0x09);
    const ProgrammingImage before = f.doc.image;
    QCOMPARE(f.p25().leaveUnitId(entry), shown);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.doc.image.at(ImageOffset::UnitId + i), static_cast<uint8_t>(bytes.at(i)));
    QVERIFY(!f.doc.dataSaved);
    QCOMPARE(f.doc.image.at(ImageOffset::Checksum), f.doc.image.checksum());
    // Every byte outside the four unit-id bytes and the checksum must match the earlier image.
    for (int i = 0; i < ProgrammingImage::Size; ++i) {
        if (i < ImageOffset::UnitId || (i > ImageOffset::UnitId + 3 && i != ImageOffset::Checksum))
            QCOMPARE(f.doc.image.at(i), before.at(i));
    }
    QCOMPARE(f.p25().unitIdText(), shown);
}

// unitIdText reads seven digits from the low nibble of the first byte and both nibbles of the next
// three: 00 12 34 56 gives "0123456". A nibble above 9 prints as a hex letter, so 0xA1 shows "A1".
void TestCommonDataRules::beaconFollowsPriorityFormat() {
    Fixture f(Model::Lmdd470);
    f.doc.image.set(ImageOffset::UnitId, 0x00);
    f.doc.image.set(ImageOffset::UnitId + 1, 0x12);
    f.doc.image.set(ImageOffset::UnitId + 2, 0x34);
    f.doc.image.set(ImageOffset::UnitId + 3, 0x56);
    QCOMPARE(f.p25().unitIdText(), QStringLiteral("0123456"));
    f.doc.image.set(ImageOffset::UnitId + 1, 0xA1);
    QCOMPARE(f.p25().unitIdText(), QStringLiteral("0A13456"));

    // 0x18 sets the KAV bit (3) and the beacon bit (4).
    f.doc.image.set(ImageOffset::FeatureFlags, 0x18);
    QVERIFY(f.p25().beaconAudibleEnabled());
    QVERIFY(f.rules->isChecked(CheckOption::BeaconAudible));
    // Choosing Legacy both disables the beacon box and clears its bit.
    f.rules->selectOption(OptionGroup::PriorityFormat, 0);
    QVERIFY(!f.p25().beaconAudibleEnabled());
    QVERIFY(!f.rules->isChecked(CheckOption::BeaconAudible));
    // Back to the KAV format: enabled again, but not checked.
    f.rules->selectOption(OptionGroup::PriorityFormat, 1);
    QVERIFY(f.p25().beaconAudibleEnabled());
    QVERIFY(!f.rules->isChecked(CheckOption::BeaconAudible));
}

// The summary is what the printout and lmdtool show: the form's texts, not raw bytes.
void TestCommonDataRules::summaryShowsWhatTheFormShows() {
    Fixture a(Model::Lmd470);
    ProgrammingImage& image = a.doc.image;
    image.set(ImageOffset::NumChannels, 5);
    image.set(ImageOffset::HomeChannel, 3);
    image.set(ImageOffset::TimeOutTime, 45);
    image.set(ImageOffset::SampleTime, 100);
    image.set(ImageOffset::OpFlags, 0x20 | 0x10);      // duplex, trunked, priority sampling off
    image.set(ImageOffset::FeatureFlags, 0x01 | 0x08); // MSV MSAT, KAV priority
    image.set(ImageOffset::OutputMode, 0x04);
    image.set(ImageOffset::FirmwareMajor, 2);
    image.set(ImageOffset::FirmwareMinor, 0x05);
    // Lines are indexed by key. operator[] on a missing key gives a default line, so a missing
    // entry fails its check rather than crashing.
    QMap<QString, CommonDataLine> lines;
    for (const CommonDataLine& line : a.rules->summary())
        lines.insert(line.key, line);
    QCOMPARE(lines["name"].value, QStringLiteral("TALVERN COMMS  "));
    QCOMPARE(lines["firmware"].value, QStringLiteral("2.05"));
    QCOMPARE(lines["numChannels"].value, QStringLiteral("5"));
    // FeatureFlags bit 1 is clear, so the power-up choice is Last Ch; the home channel still shows
    // 3 but is disabled.
    QCOMPARE(lines["powerUpChannel"].value, QStringLiteral("Last Ch"));
    QCOMPARE(lines["homeChannel"].value, QStringLiteral("3"));
    QVERIFY(!lines["homeChannel"].enabled);
    QCOMPARE(lines["timeOut"].value, QStringLiteral("45 Sec"));
    // The duplex bit set in OpFlags gives the duplex model text.
    QCOMPARE(lines["model"].value, QStringLiteral("LMD-472 Duplex"));
    QCOMPARE(lines["radioType"].value, QStringLiteral("MSV MSAT"));
    QCOMPARE(lines["outputs"].label, QStringLiteral("Outputs"));
    QCOMPARE(lines["outputs"].value, QStringLiteral("Rptr Functions"));
    QCOMPARE(lines["priorityFormat"].value, QStringLiteral("LMD470 KAV\u00AE Priority"));
    QCOMPARE(lines["prioritySampling"].value, QStringLiteral("No"));
    // A stored 100 shows as "1.00 Sec", and it is disabled because priority sampling is off.
    QCOMPARE(lines["interval"].value, QStringLiteral("1.00 Sec"));
    QVERIFY(!lines["interval"].enabled);
    QCOMPARE(lines["ifFreq"].value, QStringLiteral("IF Freq:+45 MHz"));
    QVERIFY(lines["chanStep"].value.startsWith(QStringLiteral("Chan Step: ")));
    // The two labels carry their own caption; the option groups do not.
    QVERIFY(lines["ifFreq"].caption && lines["chanStep"].caption && !lines["outputs"].caption);
    // Only the P25 summary has a unit-id line.
    QVERIFY(!lines.contains("unitId"));

    // Only unit-id byte 3 is set, so the line must read the padded "0000007".
    Fixture p(Model::Lmdd470);
    p.doc.image.set(ImageOffset::UnitId + 3, 0x07);
    p.doc.image.set(ImageOffset::FeatureFlags, 0x10); // beacon audible, legacy priority format
    QStringList keys;
    for (const CommonDataLine& line : p.rules->summary()) {
        keys << line.key;
        if (line.key == QLatin1String("unitId"))
            QCOMPARE(line.value, QStringLiteral("0000007"));
        if (line.key == QLatin1String("mobileRxAudio"))
            QCOMPARE(line.label, QStringLiteral("Mob Rx Audio"));
        // As on the form: checked, but disabled while the legacy format is chosen.
        if (line.key == QLatin1String("p25BeaconAudible"))
            QVERIFY(line.value == QLatin1String("Yes") && !line.enabled);
    }
    // The P25 summary adds unitId and p25CaiEmg lines and has no model line.
    QVERIFY(keys.contains("unitId") && keys.contains("p25CaiEmg") && !keys.contains("model"));
    QVERIFY(keys.contains("p25BeaconAudible"));
    QVERIFY(!keys.contains("firmware")); // no version reported
}

// Builds a main() that runs the test without a GUI application; the .moc include supplies the
// meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestCommonDataRules)
#include "tst_common_data_rules.moc"
