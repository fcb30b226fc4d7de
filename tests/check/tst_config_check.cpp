// The configuration check: each planted problem gives exactly its line, with the editor's own
// text; default data of every band and a configuration typed through the rules give none.
#include "analog/analog_channel_record.h"
#include "analog/analog_channel_rows.h"
#include "analog/analog_common_data_rules.h"
#include "check/config_check.h"
#include "common_data/common_data_rules.h"
#include "image/conversions.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/startup_image.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_channel_rows.h"
#include "support/kits.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Zero-based record index where every problem is planted: index 2 is the third record, which the
// expected lines call "ch3".
constexpr int Ch3 = 2; // the row problems are planted in

using Plant = std::function<void(Document&, ChannelRules&)>;

// Returns true for every Message it receives. It is passed to the rule calls below that take a
// message callback, so each message they raise is answered the same way.
const auto yes = [](const Message&) { return true; };

// Start-up data of a band with three channels (four on request), full duplex on request.
std::unique_ptr<Document> startupData(Model model, int band, bool duplex = false,
                                      int channels = 3) {
    // The document takes the model's profile, and the band's start-up image is built on it before
    // any choice is made. This way the duplex and channel-count choices act on that band's data.
    auto doc = std::make_unique<Document>(profileOf(model));
    buildStartupImage(*doc, band);
    if (duplex)
        AnalogCommonDataRules(*doc).chooseDuplex(1, yes);
    // The count is chosen by list position, one below the count itself: the default three channels
    // passes 2, and defaultsHaveNone's 20 passes 19.
    kitOf(model).commonDataRules(*doc)->chooseChannelCount(channels - 1);
    return doc;
}

// The check is taken from the model's kit, so the analog and P25 models each run their own check
// over the same Document type.
ConfigCheck checkOf(Model model, const Document& doc) {
    return kitOf(model).check(doc);
}

// Collects one line per problem in the order the check lists them. Callers compare the whole list,
// so both the count and the order of problems matter.
QStringList lines(const ConfigCheck& check) {
    QStringList out;
    for (const ConfigProblem& p : check.problems)
        out << p.line();
    return out;
}

// An analog record's frequencies as counts on divider, as another program may have stored them.
void storeAnalog(Document& doc, int k, double rxMHz, double txMHz, int divider) {
    // Writes the record's divider and counts directly, with no rule or leave check. The check
    // therefore sees exactly these raw values.
    AnalogChannelRecord rec(doc.image, k);
    rec.setRefDivider(divider);
    // Only the receive count includes the band's IF offset. On band 3 (offset -45 MHz), an rx of
    // 460 MHz is stored as the count for 415 MHz. Transmit is stored as given.
    rec.setRxCount(freqToCount((rxMHz + doc.band.ifOffsetMHz) * 1e6, divider));
    rec.setTxCount(freqToCount(txMHz * 1e6, divider));
}

// Edits as the editor stores them before any leave check runs (a pick, a click).
void pick(ChannelRules& rules, int column, const QString& entry) {
    // Finds the entry's position in the column's list for the planted row. QVERIFY2 fails the
    // test, naming the text, if the entry is not listed. It then returns from this helper only,
    // and the rest of the plant still runs.
    const int index = listPosition(rules.row(Ch3)[column].entries, entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    rules.choose(Ch3, column, index);
}

} // namespace

// Registers the Plant function type so a QTest data column can hold it and QFETCH can read it
// back.
Q_DECLARE_METATYPE(Plant)

class TestConfigCheck : public QObject {
    Q_OBJECT
private slots:
    void plantedProblem_data();
    void plantedProblem();
    void defaultsHaveNone_data();
    void defaultsHaveNone();
    void typedConfigurationHasNone();
    void documentIsOnlyRead();
};

// Each row gives model, band, duplex choice, the plant and the exact lines expected. Every row
// starts from a start-up document that checks clean, so the listed lines are the whole effect of
// the plant.
void TestConfigCheck::plantedProblem_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("duplex");
    QTest::addColumn<Plant>("plant");
    QTest::addColumn<QStringList>("expected");

    const Model analog = Model::Lmd470;
    const Model p25 = Model::Lmdd470;
    namespace A = AnalogColumn;
    namespace P = P25Column;
    // Band 3 of the LMD-470: 450-490 MHz on a 12.5 kHz step, IF offset -45 MHz.
    QTest::newRow("analog tx out of band")
        << analog << 3 << false
        << Plant([](Document& d, ChannelRules&) { storeAnalog(d, Ch3, 460, 440, 1024); })
        << QStringList{"error: ch3.tx: 440.00000: Data must be in the range of  450- 490"};
    QTest::newRow("analog rx out of band")
        << analog << 3 << false
        << Plant([](Document& d, ChannelRules&) { storeAnalog(d, Ch3, 500, 460, 1024); })
        << QStringList{"error: ch3.rx: 500.00000: Data must be in the range of  450- 490"};
    // Band 0 limits are 29.7 to 50 MHz. Both frequencies fall outside, so two lines come back, rx
    // before tx, one for each box.
    QTest::newRow("analog both out of band, each box")
        << analog << 0 << false
        << Plant([](Document& d, ChannelRules&) { storeAnalog(d, Ch3, 52, 28, 2560); })
        << QStringList{"error: ch3.rx: 052.00000: Data must be in the range of  29.7- 50",
                       "error: ch3.tx: 028.00000: Data must be in the range of  29.7- 50"};
    // An rx of exactly 29.7 and a tx of exactly 50 give no line, so both written limits count as
    // inside the band.
    QTest::newRow("analog lower limit as written is in the band")
        << analog << 0 << false
        << Plant([](Document& d, ChannelRules&) { storeAnalog(d, Ch3, 29.7, 50, 2560); })
        << QStringList{};
    // 460.0125 lies on the 12.5 kHz step and gives nothing. 465.00625 lies between steps and gives
    // only a warning, quoting the value the editor would store.
    QTest::newRow("analog off the channel step")
        << analog << 3 << false
        << Plant([](Document& d, ChannelRules&) { storeAnalog(d, Ch3, 460.0125, 465.00625, 2048); })
        << QStringList{"warning: ch3.tx: 465.00625: not on the channel step: the editor stores "
                       "\"465.00000\""};
    // 136-174 MHz: each entry chooses its step, 6.25 kHz where the frequency is on that grid.
    QTest::newRow("analog 136-174 MHz, both grids in one row")
        << analog << 1 << false
        << Plant([](Document& d, ChannelRules&) { storeAnalog(d, Ch3, 155, 155.005, 2560); })
        << QStringList{};
    // With full duplex chosen at start-up, equal rx and tx give a single warning, reported against
    // rx only.
    QTest::newRow("analog full duplex, same frequencies")
        << analog << 3 << true
        << Plant([](Document& d, ChannelRules&) { storeAnalog(d, Ch3, 460, 460, 1024); })
        << QStringList{"warning: ch3.rx: 460.00000: Tx and Rx Freq should not be the same when "
                       "Full Duplex operation is selected!"};
    // The picks store codes without leave checks. Emergency is set before RX2 is picked, so the
    // equal RX1 and RX2 codes reach the record and only the check reports them.
    QTest::newRow("analog emergency, RX1 = RX2")
        << analog << 3 << false << Plant([](Document&, ChannelRules& r) {
               pick(r, A::Rx1Code, "100.0");
               r.set(Ch3, A::Emergency, true);
               pick(r, A::Rx2Code, "100.0");
           })
        << QStringList{"error: ch3.rxCode: 100.0: RX1 and RX2 codes cannot be the same!"};
    // RX1 differs, and PL encode is on with TX 100.0. The only clash is RX2 equal to TX while
    // Emergency is set, reported against the emergency dual-code field.
    QTest::newRow("analog emergency, RX2 = TX")
        << analog << 3 << false << Plant([](Document&, ChannelRules& r) {
               pick(r, A::Rx1Code, "67.0");
               r.set(Ch3, A::PlEncode, true);
               pick(r, A::TxCode, "100.0");
               r.set(Ch3, A::Emergency, true);
               pick(r, A::Rx2Code, "100.0");
           })
        << QStringList{"error: ch3.emgDualCode: 100.0: RX2 and TX codes cannot be the same If "
                       "Emergency is Enabled!"};
    // Under Dual Tone the rule runs the other way: RX2 110.9 differing from TX 100.0 is an error,
    // reported against the TX code.
    QTest::newRow("analog dual tone, RX2 differs from TX")
        << analog << 3 << false << Plant([](Document&, ChannelRules& r) {
               pick(r, A::Rx1Code, "67.0");
               r.set(Ch3, A::PlEncode, true);
               pick(r, A::TxCode, "100.0");
               r.set(Ch3, A::DualTone, true);
               pick(r, A::Rx2Code, "110.9");
           })
        << QStringList{"error: ch3.txCode: 100.0: RX2 and TX codes must be the same If Dual Tone "
                       "is Enabled!"};
    // With PL encode on, an RX1 equal to TX gives two warnings, one from each side, rx first.
    QTest::newRow("analog PL encode, RX1 = TX")
        << analog << 3 << false << Plant([](Document&, ChannelRules& r) {
               pick(r, A::Rx1Code, "100.0");
               r.set(Ch3, A::PlEncode, true);
               pick(r, A::TxCode, "100.0");
           })
        << QStringList{"warning: ch3.rxCode: 100.0: RX1 and TX codes should not be the same!",
                       "warning: ch3.txCode: 100.0: TX and RX1 codes should not be the same!"};
    // Dual Tone is set straight in the record while PL encode stays off. The check warns that the
    // editor would store "yes" for PL encode.
    QTest::newRow("analog dual tone without PL encode")
        << analog << 3 << false << Plant([](Document& d, ChannelRules& r) {
               pick(r, A::Rx1Code, "67.0");
               pick(r, A::TxCode, "100.0");
               pick(r, A::Rx2Code, "100.0");
               AnalogChannelRecord(d.image, Ch3).setDualTone(true);
           })
        << QStringList{"warning: ch3.plEncode: no: the editor stores \"yes\" here when Dual Tone "
                       "is left"};
    // Duplex row with DCS squelch and Emergency. Both the squelch and the emergency field give an
    // error.
    QTest::newRow("LMD-472 emergency with DCS")
        << analog << 3 << true << Plant([](Document&, ChannelRules& r) {
               pick(r, A::Squelch, "DCS");
               pick(r, A::Rx1Code, "023");
               r.set(Ch3, A::Emergency, true);
               pick(r, A::Rx2Code, "025");
           })
        << QStringList{
               "error: ch3.squelch: DCS: Dual Decode DCS not supported with LMD-472 Full Duplex!",
               "error: ch3.emergency: yes: Emergency DCS not supported with LMD-472 Full Duplex!"};
    // Same duplex DCS setup with Dual Tone instead. The second error moves to the dual-tone field.
    QTest::newRow("LMD-472 dual tone with DCS")
        << analog << 3 << true << Plant([](Document&, ChannelRules& r) {
               pick(r, A::Squelch, "DCS");
               pick(r, A::Rx1Code, "023");
               r.set(Ch3, A::PlEncode, true);
               pick(r, A::TxCode, "025");
               r.set(Ch3, A::DualTone, true);
               pick(r, A::Rx2Code, "025");
           })
        << QStringList{
               "error: ch3.squelch: DCS: Dual Decode DCS not supported with LMD-472 Full Duplex!",
               "error: ch3.dualTone: yes: Dual Tone DCS not supported with LMD-472 Full Duplex!"};
    // A raw index of 45 is past the code list, which runs 0 to 38. The check shows "-" as the
    // shown value.
    QTest::newRow("analog code beyond its list")
        << analog << 3 << false
        << Plant([](Document& d, ChannelRules&) { AnalogChannelRecord(d.image, Ch3).setRx1Code(45); })
        << QStringList{"error: ch3.rxCode: -: index 45 is beyond the list (0 to 38): the editor "
                       "shows no entry"};
    // RX1 is picked first, then the TX code byte is overwritten with 255. Only that field is
    // reported.
    QTest::newRow("analog code byte 255")
        << analog << 3 << false << Plant([](Document& d, ChannelRules& r) {
               pick(r, A::Rx1Code, "100.0");
               AnalogChannelRecord(d.image, Ch3).setTxCode(255);
           })
        << QStringList{"warning: ch3.txCode: 67.0: the code byte is 255 (erased memory): the "
                       "editor shows \"67.0\" and stores it when it opens"};
    // Both flags are written directly to the record, bypassing the rules. One warning results,
    // against the emergency field.
    QTest::newRow("analog emergency and dual tone both set")
        << analog << 3 << false << Plant([](Document& d, ChannelRules& r) {
               pick(r, A::Rx1Code, "67.0");
               r.set(Ch3, A::PlEncode, true);
               pick(r, A::TxCode, "100.0");
               pick(r, A::Rx2Code, "100.0");
               AnalogChannelRecord rec(d.image, Ch3);
               rec.setDualTone(true);
               rec.setEmergency(true);
           })
        << QStringList{"warning: ch3.emergency: no: EMG and Dual Tone are both set: the editor "
                       "keeps Dual Tone and clears EMG when it opens"};
    // After the raw count write, deriveImageCopies is called so the document's derived data
    // follows the new image.
    QTest::newRow("channel count 0")
        << analog << 3 << false << Plant([](Document& d, ChannelRules&) {
               d.image.set(ImageOffset::NumChannels, 0);
               deriveImageCopies(d);
           })
        << QStringList{"error: common.numChannels: 0: the channel count must be 1 to 20: the "
                       "editors show all 20 records"};
    // The same count rule and text apply to the P25 model: 21 is one past the upper limit of 20.
    QTest::newRow("channel count 21")
        << p25 << 2 << false << Plant([](Document& d, ChannelRules&) {
               d.image.set(ImageOffset::NumChannels, 21);
               deriveImageCopies(d);
           })
        << QStringList{"error: common.numChannels: 21: the channel count must be 1 to 20: the "
                       "editors show all 20 records"};
    // A raw time-out value that is not in the list gives an error with no shown entry.
    QTest::newRow("time-out not in its list")
        << analog << 3 << false
        << Plant([](Document& d, ChannelRules&) { d.image.set(ImageOffset::TimeOutTime, 20); })
        << QStringList{"error: common.timeOut: -: the stored value is not in the list: the form "
                       "shows no entry"};

    // LMD-D470, band 2: 400-470 MHz; band 3: 450-530 MHz, wideband above 470 MHz.
    auto p25Tx = [](double mhz) {
        // Writes the BCD transmit frequency straight into the P25 record.
        return Plant([mhz](Document& d, ChannelRules&) {
            P25ChannelRecord(d.image, Ch3).setTxFreqBcd(encodeBcdFrequency(mhz));
        });
    };
    QTest::newRow("P25 tx out of band")
        << p25 << 2 << false << p25Tx(380)
        << QStringList{"error: ch3.tx: 380.00000: Data must be in the range of  400- 470"};
    // Band 4 accepts 764-776 or 850-870 MHz, so 800 MHz falls in the gap between them.
    QTest::newRow("P25 tx in the 800 MHz gap")
        << p25 << 4 << false << p25Tx(800)
        << QStringList{"error: ch3.tx: 800.00000: Data must be in the range of 764-776MHz or "
                       "850-870MHz"};
    // 480 MHz lies above 470 in band 3. It is accepted with a warning rather than an error.
    QTest::newRow("P25 wideband")
        << p25 << 3 << false << p25Tx(480)
        << QStringList{"warning: ch3.tx: 480.00000: Use of Wideband is Only Permitted With Proper "
                       "Waiver or Grant!"};
    // Turns APCO on through the rules first, then lets the row's lambda overwrite NACs directly in
    // the record.
    auto p25Row = [](std::function<void(P25ChannelRecord&)> nacs) {
        return Plant([nacs](Document& d, ChannelRules& r) {
            r.set(Ch3, P::Apco, true); // NACs 293, 505 and 296
            P25ChannelRecord rec(d.image, Ch3);
            nacs(rec);
        });
    };
    QTest::newRow("P25 emergency, RX1 = RX2")
        << p25 << 2 << false << p25Row([](P25ChannelRecord& rec) {
               rec.setEmergency(true);
               rec.setNac(P25ChannelRecord::Rx2Code, QStringLiteral("293"));
           })
        << QStringList{"error: ch3.rxCode: 293: RX1 and RX2 codes cannot be the same!"};
    QTest::newRow("P25 emergency, RX2 = TX")
        << p25 << 2 << false << p25Row([](P25ChannelRecord& rec) {
               rec.setEmergency(true);
               rec.setNac(P25ChannelRecord::Rx2Code, QStringLiteral("296"));
           })
        << QStringList{"error: ch3.emgCode: 296: RX2 and TX codes cannot be the same If Emergency "
                       "is Enabled!"};
    QTest::newRow("P25 RX1 = TX")
        << p25 << 2 << false << p25Row([](P25ChannelRecord& rec) {
               rec.setNac(P25ChannelRecord::TxCode, QStringLiteral("293"));
           })
        << QStringList{"warning: ch3.rxCode: 293: RX1 and TX codes should not be the same!",
                       "warning: ch3.txCode: 293: TX and RX1 codes should not be the same!"};
    QTest::newRow("P25 NAC beyond three hex digits")
        << p25 << 2 << false << Plant([](Document& d, ChannelRules& r) {
               r.set(Ch3, P::Apco, true);
               // Writes 0x12 as the first raw byte of the transmit NAC. The check reports the
               // value the editor would show and store.
               d.image.set(ProgrammingImage::recordOffset(Ch3) + P25ChannelRecord::TxCode, 0x12);
           })
        << QStringList{"error: ch3.txCode: 296: the NAC is not three hex digits (its first byte "
                       "is 0x12): the editor shows and stores \"296\""};
    QTest::newRow("P25 analog row, code beyond its list")
        << p25 << 2 << false << Plant([](Document& d, ChannelRules&) {
               // This row has no APCO set, so the byte after the RX1 code offset is read as an
               // analog code index. Here 60 is past the 38 limit.
               d.image.set(ProgrammingImage::recordOffset(Ch3) + P25ChannelRecord::Rx1Code + 1, 60);
           })
        << QStringList{"error: ch3.rxCode: -: index 60 is beyond the list (0 to 38): the editor "
                       "shows no entry"};
}

// The first comparison proves the start-up data is clean. Any line seen afterwards therefore comes
// from the plant.
void TestConfigCheck::plantedProblem() {
    QFETCH(Model, model);
    QFETCH(int, band);
    QFETCH(bool, duplex);
    QFETCH(Plant, plant);
    QFETCH(QStringList, expected);
    const std::unique_ptr<Document> doc = startupData(model, band, duplex);
    QCOMPARE(lines(checkOf(model, *doc)), QStringList{});
    {
        // The rules object lives only in this block, so it is gone before the second check reads
        // the document.
        const std::unique_ptr<ChannelRules> rules = kitOf(model).channelRules(*doc);
        plant(*doc, *rules);
    }
    QCOMPARE(lines(checkOf(model, *doc)), expected);
}

void TestConfigCheck::defaultsHaveNone_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("duplex");
    // Both models run over every band in their band plan. Duplex rows are added only for the
    // LMD-470.
    for (Model model : {Model::Lmd470, Model::Lmdd470}) {
        const int bands = profileOf(model).bandPlan->bandCount();
        for (int band = 0; band < bands; ++band) {
            for (bool duplex : {false, true}) {
                if (duplex && model != Model::Lmd470)
                    continue;
                QTest::addRow("%s band %d%s", qPrintable(profileOf(model).appTitle), band,
                              duplex ? " duplex" : "")
                    << model << band << duplex;
            }
        }
    }
}

// Every band's start-up data, and the channel table a band chosen in the common data writes,
// with all 20 channels in use.
void TestConfigCheck::defaultsHaveNone() {
    QFETCH(Model, model);
    QFETCH(int, band);
    QFETCH(bool, duplex);
    const std::unique_ptr<Document> doc = startupData(model, band, duplex, 20);
    QCOMPARE(lines(checkOf(model, *doc)), QStringList{});
    // The second document starts from a different band, 1 when band is 0 and 0 otherwise, then
    // switches with chooseBand. So band 3 is reached from band 0, and band 0 from band 1.
    const int other = band == 0 ? 1 : 0;
    const std::unique_ptr<Document> chosen = startupData(model, other, duplex, 20);
    kitOf(model).commonDataRules(*chosen)->chooseBand(band, yes);
    // Confirms the band switch took effect before the table it wrote is checked.
    QCOMPARE(chosen->band.bandIndex, band);
    QCOMPARE(lines(checkOf(model, *chosen)), QStringList{});
}

// What a technician types through the editors' rules, control by control and in the order the
// messages ask for, passes the check.
void TestConfigCheck::typedConfigurationHasNone() {
    // One typed control: channel index, column, and the text as typed.
    struct Entry {
        int k;
        int column;
        const char* text;
    };
    namespace A = AnalogColumn;
    namespace P = P25Column;
    // Order follows what the rules require. Emergency is enabled before its RX2 code is entered.
    // Dual Tone is enabled before RX2 and TX are entered equal at 110.9.
    const QVector<Entry> analog = {
        {0, A::RxFreq, "451.0125"}, {0, A::TxFreq, "456.0125"}, {0, A::Squelch, "DCS"},
        {0, A::Rx1Code, "023"},     {0, A::PlEncode, "Y"},      {0, A::TxCode, "025"},
        {0, A::Emergency, "Y"},     {0, A::Rx2Code, "026"},     {1, A::RxFreq, "470.5"},
        {1, A::Rx1Code, "100.0"},   {1, A::DualTone, "Y"},      {1, A::Rx2Code, "110.9"},
        {1, A::TxCode, "110.9"},    {1, A::Courtesy, "Y"},      {2, A::TxFreq, "489.9875"},
        {2, A::LockTone, "682.5"},
    };
    // NACs are three hex digits each and all differ, so neither the RX1-and-TX nor the emergency
    // rule applies.
    const QVector<Entry> p25 = {
        {0, P::RxFreq, "451.0125"}, {0, P::TxFreq, "456.0125"}, {0, P::Apco, "Y"},
        {0, P::Rx1Nac, "1A3"},      {0, P::TxNac, "2B4"},       {0, P::Emergency, "Y"},
        {0, P::Rx2Nac, "3C5"},      {0, P::Encrypt, "Y"},       {0, P::Key, "5"},
        {1, P::Squelch, "DCS"},     {1, P::Rx1Code, "023"},     {1, P::PlEncode, "Y"},
        {1, P::TxCode, "754"},      {2, P::TxFreq, "469.99"},   {2, P::Power, "1.0W"},
    };
    for (auto [model, entries] : {std::pair{Model::Lmd470, analog}, std::pair{Model::Lmdd470, p25}}) {
        // Both models start on band 3. The typed frequencies, 451.0125 to 489.9875 for analog and
        // up to 469.99 for P25, lie inside it.
        const std::unique_ptr<Document> doc = startupData(model, model == Model::Lmd470 ? 3 : 3);
        const std::unique_ptr<ChannelRules> rules = kitOf(model).channelRules(*doc);
        // The editor is opened before any entry, so entries are made as in an open editor.
        rules->openEditor();
        for (const Entry& e : entries) {
            // A refused entry fails the test, naming the control, the text and the message the
            // rules returned.
            const ChannelReply reply = rules->enter(e.k, e.column, QString::fromLatin1(e.text));
            QVERIFY2(!reply.refused, qPrintable(QStringLiteral("%1 %2: %3")
                                                    .arg(rules->editLabel(e.k, e.column),
                                                         e.text, reply.messageText())));
        }
        QCOMPARE(lines(checkOf(model, *doc)), QStringList{});
    }
}

// Plants several problems at once, including an out-of-band tx of 440 MHz that makes the check
// report errors. The test then requires the check to leave every part of the document as it was.
void TestConfigCheck::documentIsOnlyRead() {
    const std::unique_ptr<Document> doc = startupData(Model::Lmd470, 3);
    AnalogChannelRecord rec(doc->image, Ch3);
    rec.setTxCode(255);
    rec.setDualTone(true);
    rec.setEmergency(true);
    storeAnalog(*doc, Ch3, 460.0125, 440, 2048);
    // The state snapshot and the saved flag are taken after planting and before checking. Only the
    // check's own effect is measured.
    const DocumentState before = doc->state();
    const bool saved = doc->dataSaved;
    QVERIFY(checkOf(Model::Lmd470, *doc).hasErrors());
    QVERIFY(doc->state() == before);
    QCOMPARE(doc->image.bytes(), before.image.bytes());
    QCOMPARE(doc->band.bandRefDivider, before.band.bandRefDivider);
    QCOMPARE(doc->rowStates, before.rowStates);
    QCOMPARE(doc->dataSaved, saved);
}

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestConfigCheck)
#include "tst_config_check.moc"
