// The rules of the LMD-470 channel editor and the transmit offset, without widgets.
#include "analog/analog_channel_record.h"
#include "analog/analog_channel_rules.h"
#include "analog/tx_offset_rules.h"
#include "image/conversions.h"
#include "models/document.h"
#include "models/edit_history.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "support/kits.h"
#include "support/test_names.h"

#include <QtTest>

using namespace AnalogColumn;

Q_DECLARE_METATYPE(MessageIcon)

namespace {
// Record index 3, the channel that edit labels call "Ch 4".
constexpr int Row = 3;

Document startupDocument(int band) {
    Document doc(analogKit().profile);
    buildStartupImage(doc, band);
    return doc;
}

// Message texts are compared verbatim, including the \r\n breaks.
const QString Rx1Rx2 = "RX1 and RX2 codes cannot be the same!";
const QString Rx2TxEmg = "RX2 and TX codes cannot be the same\r\nIf Emergency is Enabled!";
const QString Rx2TxDual = "RX2 and TX codes must be the same\r\nIf Dual Tone is Enabled!";
const QString Rx1Tx = "RX1 and TX codes should not be the same!";
const QString TxRx1 = "TX and RX1 codes should not be the same!";

// The one message of a reply; a null message when it has none.
Message messageOf(const ChannelReply& reply) {
    return reply.messages.isEmpty() ? Message{} : reply.messages.first();
}

// The cells a reply shows again, in column order.
QList<int> reshown(const ChannelReply& reply) {
    // Sorting makes the comparison independent of the order in which the rules list the cells.
    QList<int> cells = reply.reshow;
    std::sort(cells.begin(), cells.end());
    return cells;
}

// The texts of both frequency boxes of a row, as the boxes hold them.
RowEntries boxes(const QString& rx, const QString& tx) {
    // Only the two frequency boxes get text. The other Count entries stay empty strings.
    RowEntries entries(Count);
    entries[RxFreq] = rx;
    entries[TxFreq] = tx;
    return entries;
}

// Record bytes 0..7 as counts and divider.
struct Synth {
    int rx, tx, divider;
};
// Reads back the receive count, transmit count and divider stored in record k.
Synth synth(const Document& doc, int k) {
    const AnalogChannelRecord rec(doc.image, k);
    return {rec.rxCount(), rec.txCount(), rec.refDivider()};
}
} // namespace

class TestAnalogRules : public QObject {
    Q_OBJECT
private slots:
    void leaveChecks_data();
    void leaveChecks();
    void squelchChange_data();
    void squelchChange();
    void optionsAndEnabling();
    void codeAndLockToneChoices();
    void frequencyEntry_data();
    void frequencyEntry();
    void vhfStepFollowsTheEntry();
    void refusedTransmitHalfCanBeUndone();
    void offsetList();
    void offsetChoice_data();
    void offsetChoice();
};

// Leaving a list or an option box: flags are record byte 14 (bit 2 emergency, 3 dual tone,
// 4 PL encode, 5-6 squelch), codes bytes 8, 9, 10.
void TestAnalogRules::leaveChecks_data() {
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<int>("focus");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("flagsAfter");
    QTest::addColumn<QList<int>>("codesAfter");

    // Critical marks the code conflicts, Exclamation the rx1/tx warnings, and None both the
    // absence of a message and the full duplex notes.
    const auto C = MessageIcon::Critical;
    const auto X = MessageIcon::Exclamation;
    const auto N = MessageIcon::None;
    // Code triples are rx1, rx2, tx: same12 has rx1 = rx2, same2t has rx2 = tx, same1t has rx1 =
    // tx, and distinct has no two equal.
    const QList<int> same12{4, 4, 7}, same2t{3, 7, 7}, same1t{7, 4, 7}, distinct{1, 2, 3};
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

    // Columns in order: leaving cell, flags, codes, build, message, icon, focus cell (-1 for
    // none), verdict, then flags and codes expected afterwards.
    row("rx1 = rx2 with emergency: refused")
        << int(Rx1Code) << 0x04 << same12 << Build::Simplex << Rx1Rx2 << C << int(Rx1Code)
        << Verdict::Refused << 0x04 << same12;
    // With 0x00 neither emergency nor dual tone is on, so Rx2Code is off and its equality with rx1
    // is not checked.
    row("rx1 = rx2 with the list off: no check")
        << int(Rx1Code) << 0x00 << same12 << Build::Simplex << "" << N << -1 << Verdict::Accepted
        << 0x00 << same12;
    // With PL encode alone, rx1 = tx only warns: focus stays -1, so the user may move on.
    row("rx1 = tx with PL encode: warning only")
        << int(Rx1Code) << 0x10 << same1t << Build::Simplex << Rx1Tx << X << -1 << Verdict::Accepted
        << 0x10 << same1t;
    row("rx1 = tx without PL encode: no check")
        << int(Rx1Code) << 0x00 << same1t << Build::Simplex << "" << N << -1 << Verdict::Accepted
        << 0x00 << same1t;
    row("rx2 = rx1: refused") << int(Rx2Code) << 0x08 << same12 << Build::Simplex << Rx1Rx2 << C
                              << int(Rx2Code) << Verdict::Refused << 0x08 << same12;
    row("rx2 = tx with emergency: refused")
        << int(Rx2Code) << 0x04 << same2t << Build::Simplex << Rx2TxEmg << C << int(Rx2Code)
        << Verdict::Refused << 0x04 << same2t;
    // Dual tone needs rx2 = tx. Leaving rx2 with a different tx copies rx2 (2) into tx, giving {1,
    // 2, 2}, while the message still shows and focus goes to TxCode.
    row("rx2 != tx with dual tone: copied into tx")
        << int(Rx2Code) << 0x18 << distinct << Build::Simplex << Rx2TxDual << C << int(TxCode)
        << Verdict::Accepted << 0x18 << QList<int>{1, 2, 2};
    row("tx = rx2 with emergency: refused")
        << int(TxCode) << 0x14 << same2t << Build::Simplex << Rx2TxEmg << C << int(TxCode)
        << Verdict::Refused << 0x14 << same2t;
    // Leaving TxCode in the same state is refused instead, and nothing is copied.
    row("tx != rx2 with dual tone: refused")
        << int(TxCode) << 0x18 << distinct << Build::Simplex << Rx2TxDual << C << int(TxCode)
        << Verdict::Refused << 0x18 << distinct;
    row("tx = rx1: warning only") << int(TxCode) << 0x10 << same1t << Build::Simplex << TxRx1 << X
                                  << -1 << Verdict::Accepted << 0x10 << same1t;
    // 0x24 is emergency with squelch bits 01 (DCS). On Duplex builds the note carries no icon and
    // keeps focus on Squelch, yet the verdict is accepted.
    row("squelch DCS on full duplex with emergency")
        << int(Squelch) << 0x24 << distinct << Build::Duplex
        << "Dual Decode DCS not supported\r\nwith LMD-472 Full Duplex!" << N << int(Squelch)
        << Verdict::Accepted << 0x24 << distinct;
    row("squelch DCS on simplex with emergency: fine")
        << int(Squelch) << 0x24 << distinct << Build::Simplex << "" << N << -1 << Verdict::Accepted
        << 0x24 << distinct;
    row("squelch CTCSS on full duplex with dual tone: fine")
        << int(Squelch) << 0x08 << distinct << Build::Duplex << "" << N << -1 << Verdict::Accepted
        << 0x08 << distinct;
    row("PL encode, emergency, rx2 = tx")
        << int(PlEncode) << 0x14 << same2t << Build::Simplex << Rx2TxEmg << C << int(TxCode)
        << Verdict::Accepted << 0x14 << same2t;
    row("PL encode, dual tone, rx2 != tx")
        << int(PlEncode) << 0x18 << distinct << Build::Simplex << Rx2TxDual << C << int(TxCode)
        << Verdict::Accepted << 0x18 << distinct;
    row("PL encode, tx = rx1") << int(PlEncode) << 0x10 << same1t << Build::Simplex << TxRx1 << X
                               << -1 << Verdict::Accepted << 0x10 << same1t;
    row("PL encode unchecked: nothing") << int(PlEncode) << 0x00 << same1t << Build::Simplex << ""
                                        << N << -1 << Verdict::Accepted << 0x00 << same1t;
    // 0x64 is emergency with squelch bits 11 (INV DCS).
    row("emergency with INV DCS on full duplex")
        << int(Emergency) << 0x64 << distinct << Build::Duplex
        << "Emergency DCS not supported\r\nwith LMD-472 Full Duplex!" << N << int(Emergency)
        << Verdict::Accepted << 0x64 << distinct;
    // Checking an option box sends focus to the conflicting list, Rx2Code, but accepts the box
    // itself.
    row("emergency, rx2 = rx1") << int(Emergency) << 0x04 << same12 << Build::Simplex << Rx1Rx2 << C
                                << int(Rx2Code) << Verdict::Accepted << 0x04 << same12;
    row("emergency, rx2 = tx") << int(Emergency) << 0x04 << same2t << Build::Simplex << Rx2TxEmg
                               << C << int(Rx2Code) << Verdict::Accepted << 0x04 << same2t;
    row("emergency unchecked: nothing") << int(Emergency) << 0x00 << same12 << Build::Duplex << ""
                                        << N << -1 << Verdict::Accepted << 0x00 << same12;
    // 0x28 is dual tone with DCS. The result 0x38 adds bit 4, so PL encode is switched on with
    // dual tone even when the note is shown.
    row("dual tone with DCS on full duplex turns PL encode on")
        << int(DualTone) << 0x28 << same2t << Build::Duplex
        << "Dual Tone DCS not supported\r\nwith LMD-472 Full Duplex!" << N << int(DualTone)
        << Verdict::Accepted << 0x38 << same2t;
    // 0x08 becomes 0x18: PL encode turns on even though the rx1 = rx2 conflict is reported.
    row("dual tone, rx2 = rx1") << int(DualTone) << 0x08 << same12 << Build::Simplex << Rx1Rx2 << C
                                << int(Rx2Code) << Verdict::Accepted << 0x18 << same12;
    row("dual tone, rx2 != tx") << int(DualTone) << 0x18 << distinct << Build::Simplex << Rx2TxDual
                                << C << int(Rx2Code) << Verdict::Accepted << 0x18 << distinct;
    row("dual tone, codes fine: PL encode on, focus goes on")
        << int(DualTone) << 0x08 << same2t << Build::Simplex << "" << N << -1 << Verdict::Accepted
        << 0x18 << same2t;
}

void TestAnalogRules::leaveChecks() {
    QFETCH(int, leaving);
    QFETCH(int, flags);
    QFETCH(QList<int>, codes);
    QFETCH(Build, build);
    QFETCH(QString, text);
    QFETCH(MessageIcon, icon);
    QFETCH(int, focus);
    QFETCH(Verdict, verdict);
    QFETCH(int, flagsAfter);
    QFETCH(QList<int>, codesAfter);

    Document doc = startupDocument(2);
    // Build only decides fullDuplex. Everything else comes from the band 2 startup image.
    doc.fullDuplex = build == Build::Duplex;
    AnalogChannelRecord rec(doc.image, Row);
    rec.setField(AnalogField::ToneFlags, flags);
    rec.setRx1Code(codes[0]);
    rec.setRx2Code(codes[1]);
    rec.setTxCode(codes[2]);
    const ProgrammingImage before = doc.image;

    const ChannelReply reply = AnalogChannelRules(doc).leave(Row, leaving, {});
    QVERIFY(reply.messages.size() <= 1);
    QCOMPARE(messageOf(reply).text, text);
    QCOMPARE(messageOf(reply).icon, icon);
    QVERIFY(messageOf(reply).title.isEmpty()); // the application title
    QCOMPARE(reply.focus, focus);
    // letsGo holds only when there is no focus cell and no refusal.
    QCOMPARE(reply.letsGo(), focus < 0 && verdict != Verdict::Refused);
    QCOMPARE(reply.refused, verdict == Verdict::Refused);
    QCOMPARE(rec.field(AnalogField::ToneFlags), flagsAfter);
    QCOMPARE((QList<int>{rec.rx1Code(), rec.rx2Code(), rec.txCode()}), codesAfter);
    // Only a check that stored something counts as a change.
    QCOMPARE(doc.dataSaved, doc.image == before);
    // Only record Row may change. The other 19 records keep every byte.
    for (int k = 0; k < 20; ++k) {
        if (k != Row)
            QCOMPARE(AnalogChannelRecord(doc.image, k).bytes(),
                     AnalogChannelRecord(before, k).bytes());
    }
}

void TestAnalogRules::squelchChange_data() {
    QTest::addColumn<int>("squelchBits"); // record byte 14 bits 5-6
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("bitsAfter");
    QTest::addColumn<QList<int>>("codesAfter");
    QTest::addColumn<int>("listSize");
    QTest::newRow("DCS 754 to CTCSS: first tone")
        << 1 << QList<int>{82, 0, 38} << 0 << 0 << QList<int>{0, 0, 38} << 39;
    QTest::newRow("DCS 023 to CTCSS keeps it")
        << 1 << QList<int>{0, 39, 40} << 0 << 0 << QList<int>{0, 0, 0} << 39;
    QTest::newRow("a code past the DCS list stays")
        << 3 << QList<int>{90, 82, 255} << 0 << 0 << QList<int>{90, 0, 255} << 39;
    QTest::newRow("CTCSS to DCS keeps the positions")
        << 0 << QList<int>{38, 5, 1} << 1 << 1 << QList<int>{38, 5, 1} << 83;
    QTest::newRow("INV DCS writes 11")
        << 0 << QList<int>{1, 2, 3} << 2 << 3 << QList<int>{1, 2, 3} << 83;
    // Stored bits 10 show as INV DCS, and choosing DCS (1) writes 01.
    QTest::newRow("bits 10 shown as INV DCS, DCS writes 01")
        << 2 << QList<int>{60, 2, 3} << 1 << 1 << QList<int>{60, 2, 3} << 83;
}

void TestAnalogRules::squelchChange() {
    QFETCH(int, squelchBits);
    QFETCH(QList<int>, codes);
    QFETCH(int, choice);
    QFETCH(int, bitsAfter);
    QFETCH(QList<int>, codesAfter);
    QFETCH(int, listSize);

    Document doc = startupDocument(0);
    AnalogChannelRecord rec(doc.image, Row);
    // 0x80, 0x10 and 0x02 surround the squelch bits so that the 0x9F mask below can show they
    // survive.
    rec.setField(AnalogField::ToneFlags, 0x80 | 0x10 | (squelchBits << 5) | 0x02);
    rec.setRx1Code(codes[0]);
    rec.setRx2Code(codes[1]);
    rec.setTxCode(codes[2]);

    // The fill does not run the squelch change.
    AnalogChannelRules rules(doc);
    // While formLoading is set, choose stores nothing: no reshow, an unchanged image, and
    // dataSaved still true.
    doc.formLoading = true;
    const ProgrammingImage before = doc.image;
    QVERIFY(rules.choose(Row, Squelch, choice).reshow.isEmpty());
    QCOMPARE(doc.image, before);
    QVERIFY(doc.dataSaved);
    doc.formLoading = false;

    const ChannelReply reply = rules.choose(Row, Squelch, choice);
    QVERIFY(!doc.dataSaved);
    QCOMPARE(rec.field(AnalogField::Squelch), bitsAfter);
    // 0x9F clears bits 5-6, the squelch bits, from the comparison.
    QCOMPARE(rec.field(AnalogField::ToneFlags) & 0x9F, 0x80 | 0x10 | 0x02); // other bits kept
    QCOMPARE((QList<int>{rec.rx1Code(), rec.rx2Code(), rec.txCode()}), codesAfter);
    // Changing the squelch reshows its own cell and all three code lists, whose entries depend on
    // it.
    QCOMPARE(reshown(reply), (QList<int>{Squelch, Rx1Code, Rx2Code, TxCode}));
    const AnalogRow row = analogRow(doc, Row);
    QCOMPARE(row[Rx1Code].entries.size(), listSize);
    QCOMPARE(row[TxCode].entries.size(), listSize);
    // Storing a choice leaves the checksum byte as it was.
    QCOMPARE(doc.image.at(ImageOffset::Checksum), before.at(ImageOffset::Checksum));
}

void TestAnalogRules::optionsAndEnabling() {
    Document doc = startupDocument(1); // narrow band fixed
    AnalogChannelRecord rec(doc.image, Row);
    // Zero flags start with every tone option off.
    rec.setField(AnalogField::ToneFlags, 0);
    AnalogChannelRules rules(doc);
    auto set = [&](Id box, bool on) { return rules.set(Row, box, on); };

    // PL encode enables the transmit list in the row colour.
    QCOMPARE(reshown(set(PlEncode, true)), (QList<int>{TxCode, PlEncode}));
    QVERIFY(!doc.dataSaved);
    QVERIFY(rec.plEncode() && analogRow(doc, Row)[TxCode].enabled);
    QCOMPARE(analogRow(doc, Row)[TxCode].colour, CellColour::Row);
    set(PlEncode, false);
    QVERIFY(!analogRow(doc, Row)[TxCode].enabled);
    QCOMPARE(analogRow(doc, Row)[TxCode].colour, CellColour::Menu);

    // Emergency and dual tone exclude each other; the list stays on while one of them is.
    set(DualTone, true);
    set(Emergency, true);
    QVERIFY(rec.emergency() && !rec.dualTone());
    QVERIFY(analogRow(doc, Row)[Rx2Code].enabled);
    set(DualTone, true);
    QVERIFY(!rec.emergency() && rec.dualTone());
    set(DualTone, false);
    QVERIFY(!rec.emergency() && !rec.dualTone());
    QCOMPARE(analogRow(doc, Row)[Rx2Code].colour, CellColour::Menu);

    // Narrow band stays set in the bands that fix it, not elsewhere.
    set(Narrow, false);
    QVERIFY(rec.narrow());
    doc.band.bandIndex = 2;
    set(Narrow, false);
    QVERIFY(!rec.narrow());

    set(Courtesy, true);
    set(AuxRx, true);
    QCOMPARE(rec.field(AnalogField::OptionFlags) & 0x06, 0x06);
    set(Courtesy, false);
    QCOMPARE(rec.field(AnalogField::OptionFlags) & 0x06, 0x04);
}

void TestAnalogRules::codeAndLockToneChoices() {
    Document doc = startupDocument(4);
    AnalogChannelRecord rec(doc.image, Row);
    const ProgrammingImage before = doc.image;
    AnalogChannelRules rules(doc);
    // Positions outside the list change nothing (a CTCSS row has no position 39), nor does the
    // entry the list shows already.
    QVERIFY(rules.choose(Row, TxCode, 39).reshow.isEmpty());
    QVERIFY(rules.choose(Row, LockTone, 4).reshow.isEmpty());
    // Squelch 3 is past the last choice, INV DCS at 2.
    QVERIFY(rules.choose(Row, Squelch, 3).reshow.isEmpty());
    QVERIFY(rules.choose(Row, Rx1Code, rec.rx1Code()).reshow.isEmpty());
    QVERIFY(rules.choose(Row, Squelch, 0).reshow.isEmpty());
    QCOMPARE(doc.image, before);
    QVERIFY(doc.dataSaved);

    // Valid choices are stored as list positions. They clear dataSaved but leave the checksum
    // untouched.
    rules.choose(Row, Rx1Code, 38);
    rules.choose(Row, Rx2Code, 12);
    rules.choose(Row, TxCode, 0);
    rules.choose(Row, LockTone, 3);
    QCOMPARE((QList<int>{rec.rx1Code(), rec.rx2Code(), rec.txCode(), rec.lockTone()}),
             (QList<int>{38, 12, 0, 3}));
    QVERIFY(!doc.dataSaved);
    QCOMPARE(doc.image.at(ImageOffset::Checksum), before.at(ImageOffset::Checksum));
}

// Frequency entry in row 3. Texts are as the boxes show them, unfilled places blank.
void TestAnalogRules::frequencyEntry_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("rxText");
    QTest::addColumn<QString>("txText");
    QTest::addColumn<QString>("rxShown");
    QTest::addColumn<QString>("txShown"); // empty: the box is left as it is
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QList<int>>("stored"); // rx count, tx count, divider; -1: unchanged

    // A null string means there is no message, or, for txShown, that the box is left alone.
    const QString none;
    const QString uhf = "Data must be in the range of  450- 490";
    const QString low = "Data must be in the range of  29.7- 50";
    const QList<int> unchanged{-1, -1, -1};
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

    // Band 3 counts 80 per MHz here with divider 1024, a 12.5 kHz grid. 450.01 lies between
    // 450.0000 and 450.0125 and snaps down to 450.00000. The receive count is (450 - 45) * 80 =
    // 32400.
    row("snapped down, not rounded")
        << 3 << Build::Simplex << int(RxFreq) << "450.01   "
        << "460.61250"
        << "450.00000"
        << "460.61250" << none << -1 << Verdict::Accepted << QList<int>{32400, 36849, 1024};
    // The receive count is (460 - 45) * 80 = 33200. The transmit count 460.6125 * 80 = 36849
    // carries no IF.
    row("receive count has the IF: -45 MHz")
        << 3 << Build::Simplex << int(RxFreq) << "460.00000"
        << "460.61250"
        << "460.00000"
        << "460.61250" << none << -1 << Verdict::Accepted << QList<int>{33200, 36849, 1024};
    // "460.     " reads as 460.00000, giving the transmit count 460 * 80 = 36800. The receive
    // count is (460.6125 - 45) * 80 = 33249.
    row("transmit count has no IF")
        << 3 << Build::Simplex << int(TxFreq) << "460.61250"
        << "460.     "
        << "460.61250"
        << "460.00000" << none << -1 << Verdict::Accepted << QList<int>{33249, 36800, 1024};
    // Band 0 counts 200 per MHz with divider 2560, a 5 kHz grid. The receive count is (40 + 70) *
    // 200 = 22000 and the transmit count 40.1 * 200 = 8020.
    row("receive count has the IF: +70 MHz")
        << 0 << Build::Simplex << int(RxFreq) << "040.00000"
        << "040.10000"
        << "040.00000"
        << "040.10000" << none << -1 << Verdict::Accepted << QList<int>{22000, 8020, 2560};
    // Blanks are ignored, so "29 .7" reads as 29.7, and (29.7 + 70) * 200 = 19940.
    row("the lower limit as written is in range")
        << 0 << Build::Simplex << int(RxFreq) << "29 .7    "
        << "040.10000"
        << "029.70000"
        << "040.10000" << none << -1 << Verdict::Accepted << QList<int>{19940, 8020, 2560};
    // 029.69999 snaps down to 029.69500, below 29.7. The entry is refused with the snapped text
    // shown and nothing stored.
    row("just below the lower limit")
        << 0 << Build::Simplex << int(RxFreq) << "029.69999"
        << "040.10000"
        << "029.69500" << none << low << int(RxFreq) << Verdict::Refused << unchanged;
    // "050" reads as 50.00000, giving the transmit count 50 * 200 = 10000. The receive count is
    // stored again as (40.1 + 70) * 200 = 22020.
    row("the upper limit is in range")
        << 0 << Build::Simplex << int(TxFreq) << "040.10000"
        << "050"
        << "040.10000"
        << "050.00000" << none << -1 << Verdict::Accepted << QList<int>{22020, 10000, 2560};
    // A blank box reads as zero, which lies outside 450-490, so it is refused.
    row("an empty box reads as zero")
        << 3 << Build::Simplex << int(RxFreq) << "   .     "
        << "460.61250"
        << "000.00000" << none << uhf << int(RxFreq) << Verdict::Refused << unchanged;
    // The receive count 32800 = (455 - 45) * 80 is stored. The out-of-band transmit side is
    // reported with focus on TxFreq but stays unchanged.
    row("receive taken, re-snapped transmit out of band")
        << 3 << Build::Simplex << int(RxFreq) << "455.00000"
        << "440.00000"
        << "455.00000"
        << "440.00000" << uhf << int(TxFreq) << Verdict::Accepted << QList<int>{32800, -1, 1024};
    // The transmit count 36400 = 455 * 80 is stored before the receive side is refused, so a
    // refusal can still leave a partial change.
    row("transmit taken, re-snapped receive out of band: refused")
        << 3 << Build::Simplex << int(TxFreq) << "000.00000"
        << "455.00000"
        << "000.00000"
        << "455.00000" << uhf << int(RxFreq) << Verdict::Refused << QList<int>{-1, 36400, 1024};
    // In full duplex, equal frequencies only draw advice, and both counts are stored.
    row("full duplex, equal frequencies: advice, both stored")
        << 3 << Build::Duplex << int(TxFreq) << "460.61250"
        << "460.61250"
        << "460.61250"
        << "460.61250"
        << "Tx and Rx Freq should not be the same\r\nwhen Full Duplex operation is selected!" << -1
        << Verdict::Accepted << QList<int>{33249, 36849, 1024};
    // The receive count is (465.6125 - 45) * 80 = 33649.
    row("full duplex, different frequencies")
        << 3 << Build::Duplex << int(RxFreq) << "465.61250"
        << "460.61250"
        << "465.61250"
        << "460.61250" << none << -1 << Verdict::Accepted << QList<int>{33649, 36849, 1024};
}

void TestAnalogRules::frequencyEntry() {
    QFETCH(int, band);
    QFETCH(Build, build);
    QFETCH(int, box);
    QFETCH(QString, rxText);
    QFETCH(QString, txText);
    QFETCH(QString, rxShown);
    QFETCH(QString, txShown);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(Verdict, verdict);
    QFETCH(QList<int>, stored);

    Document doc = startupDocument(band);
    doc.fullDuplex = build == Build::Duplex;
    // dataSaved starts true so that the check at the end shows frequency stores do not clear it.
    doc.dataSaved = true;
    const Synth before = synth(doc, Row);
    const ProgrammingImage image = doc.image;

    const ChannelReply reply = AnalogChannelRules(doc).leave(Row, box, boxes(rxText, txText));
    QCOMPARE(reply.textOf(RxFreq), rxShown);
    QCOMPARE(reply.textOf(TxFreq), txShown);
    QCOMPARE(messageOf(reply).text, message);
    if (message.startsWith("Data must")) {
        QCOMPARE(messageOf(reply).title, QString("Data Entry Error"));
        QCOMPARE(messageOf(reply).icon, MessageIcon::None);
    } else {
        QVERIFY(messageOf(reply).title.isEmpty());
    }
    QCOMPARE(reply.focus, focus);
    QCOMPARE(reply.refused, verdict == Verdict::Refused);
    const Synth after = synth(doc, Row);
    QCOMPARE(after.rx, stored[0] < 0 ? before.rx : stored[0]);
    QCOMPARE(after.tx, stored[1] < 0 ? before.tx : stored[1]);
    QCOMPARE(after.divider, stored[2] < 0 ? before.divider : stored[2]);
    // The frequency stores leave DataSaved and every other byte alone.
    QVERIFY(doc.dataSaved);
    // Outside bytes 0..7 of record Row, every byte of the image must be identical.
    for (int i = 0; i < ProgrammingImage::Size; ++i) {
        const int offset = i - ProgrammingImage::recordOffset(Row);
        if (offset < 0 || offset > 7)
            QCOMPARE(doc.image.at(i), image.at(i));
    }
}

// A transmit entry refused because the receive side is out of band has stored the transmit
// count on the way: the editor's edit is then a step, and undo puts back every byte.
void TestAnalogRules::refusedTransmitHalfCanBeUndone() {
    Document doc = startupDocument(3);
    EditHistory history;
    // With the history attached as journal, each EditScope can become an undo step.
    doc.setJournal(&history);
    AnalogChannelRules rules(doc);
    const ProgrammingImage before = doc.image;
    {
        EditScope scope(doc, "Ch 4 Tx Frequency");
        const ChannelReply reply = rules.leave(Row, TxFreq, boxes("000.00000", "455.00000"));
        QVERIFY(reply.refused);
        // refuse() still leaves a step here, because the transmit count was already written.
        scope.refuse();
    }
    QCOMPARE(synth(doc, Row).tx, 36400);
    QCOMPARE(history.undoLabel(), QString("Ch 4 Tx Frequency"));
    QVERIFY(history.undo(doc));
    QCOMPARE(doc.image, before);

    // A refusal that stored nothing is no step.
    {
        EditScope scope(doc, "Ch 4 Rx Frequency");
        // 500 MHz lies outside 450-490 and is refused before anything is stored.
        QVERIFY(rules.leave(Row, RxFreq, boxes("500.00000", "460.61250")).refused);
        scope.refuse();
    }
    QVERIFY(!history.canUndo());
}

// In 136-174 MHz each entry chooses its step, stores it as BandRefDivider at once (also when
// the entry is refused) and re-snaps the other frequency of the row to it.
void TestAnalogRules::vhfStepFollowsTheEntry() {
    struct Case {
        QString entry;
        int divider;
        QString shown;
        QString otherShown;
    };
    const Case cases[] = {
        {"155.00625", 2048, "155.00625", "160.60625"}, // 160.61 is not on the 6.25 kHz grid
        {"155.005  ", 2560, "155.00500", "160.61000"},
        {"155.025  ", 2048, "155.02500", "160.60625"}, // on both grids: 6.25 kHz
    };
    for (const Case& c : cases) {
        Document doc = startupDocument(1);
        const ChannelReply reply =
            AnalogChannelRules(doc).leave(Row, RxFreq, boxes(c.entry, QStringLiteral("160.61000")));
        QCOMPARE(reply.textOf(RxFreq), c.shown);
        QCOMPARE(reply.textOf(TxFreq), c.otherShown);
        QVERIFY(reply.messages.isEmpty());
        QCOMPARE(doc.band.bandRefDivider, c.divider);
        const AnalogChannelRecord rec(doc.image, Row);
        QCOMPARE(rec.refDivider(), c.divider);
        // Reading the record back through frequencyBoxText gives the same texts, so the stored
        // counts match the stored divider.
        QCOMPARE(frequencyBoxText(rec.rxMHz(doc.band.ifOffsetMHz)), c.shown);
        QCOMPARE(frequencyBoxText(rec.txMHz()), c.otherShown);
    }

    Document doc = startupDocument(1);
    // 180 MHz lies outside 136-174. The band divider still becomes 2048 because 180.00000 lies on
    // both grids, while the record keeps 2560 since nothing is stored.
    const ChannelReply refused = AnalogChannelRules(doc).leave(
        Row, TxFreq, boxes(QStringLiteral("160.61000"), QStringLiteral("180.00000")));
    QCOMPARE(messageOf(refused).text, QString("Data must be in the range of  136- 174"));
    QCOMPARE(doc.band.bandRefDivider, 2048); // chosen before the range check
    QCOMPARE(AnalogChannelRecord(doc.image, Row).refDivider(), 2560);
}

void TestAnalogRules::offsetList() {
    Document doc = startupDocument(0); // 5 kHz in record 0
    TxOffset::Choices c = TxOffset::choices(doc);
    // The list covers -50 to +50 steps, which at 5 kHz each runs from -250 to +250 kHz.
    QCOMPARE(c.entries.size(), 101);
    QCOMPARE(c.entries.first(), QString("-250 kHz"));
    QCOMPARE(c.entries[40], QString("-50 kHz"));
    QCOMPARE(c.entries[50], QString("0 kHz"));
    QCOMPARE(c.entries[60], QString("+50 kHz"));
    QCOMPARE(c.entries.last(), QString("+250 kHz"));
    QCOMPARE(c.index, 60); // the band default: 10 steps

    AnalogChannelRecord first(doc.image, 0);
    first.setTxOffsetSteps(-10); // stored as 246
    // 246 = 256 - 10, written at byte 43, which is record 0's start at 32 plus offset 11.
    QCOMPARE(doc.image.at(43), uint8_t(246));
    QCOMPARE(TxOffset::choices(doc).index, 40);
    first.setTxOffsetSteps(51);
    // 51 steps lies beyond the list's ±50, so nothing is selected. Byte 200 reads as -56 and is
    // likewise out of the list.
    QCOMPARE(TxOffset::choices(doc).index, -1);
    doc.image.set(43, 200); // -56
    QCOMPARE(TxOffset::choices(doc).index, -1);

    // Divider 2048 gives a 6.25 kHz step, so entry 73 is 23 steps, 143.75 kHz.
    first.setRefDivider(2048);
    c = TxOffset::choices(doc);
    QCOMPARE(c.entries[73], QString("+143.75 kHz"));
    QCOMPARE(c.entries[27], QString("-143.75 kHz"));
    // Erased memory in record 0: the band's step stands in for the divider.
    first.setRefDivider(0xFFFF);
    QCOMPARE(TxOffset::choices(doc).entries[60], QString("+50 kHz"));
    first.setRefDivider(0);
    QCOMPARE(TxOffset::choices(doc).entries[60], QString("+50 kHz"));
}

void TestAnalogRules::offsetChoice_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("divider"); // record 0's
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("stored"); // byte 11 of every record; -1: refused
    QTest::addColumn<QString>("message");
    const QString min50 = "Offset must be 50kHz or more!";
    const QString min150 = "Offset must be 150kHz or more!";
    // Position 60 is +10 steps, 50 kHz at 5 kHz, and is stored as 10.
    QTest::newRow("+50 kHz at 5 kHz") << 0 << 2560 << 60 << 10 << "";
    // Position 59 is +9 steps, 45 kHz, which is below the 50 kHz minimum.
    QTest::newRow("+45 kHz refused") << 0 << 2560 << 59 << -1 << min50;
    // Position 40 is -10 steps, stored as 256 - 10.
    QTest::newRow("-50 kHz stored as 246") << 0 << 2560 << 40 << 246 << "";
    QTest::newRow("0 kHz refused") << 3 << 1024 << 50 << -1 << min50;
    // Position 74 is 24 steps * 6.25 = 150 kHz, the minimum in this band.
    QTest::newRow("+150 kHz at 6.25 kHz in 806-824") << 5 << 2048 << 74 << 24 << "";
    QTest::newRow("+143.75 kHz refused in 806-824") << 5 << 2048 << 73 << -1 << min150;
    // Position 26 is -24 steps, stored as 256 - 24 = 232.
    QTest::newRow("-150 kHz in 764-806") << 4 << 2048 << 26 << 232 << "";
    // Position 58 is 8 steps * 12.5 = 100 kHz, which meets the 50 kHz minimum.
    QTest::newRow("+100 kHz is enough below 764 MHz") << 3 << 1024 << 58 << 8 << "";
    QTest::newRow("0 kHz refused in 900 MHz") << 8 << 2048 << 50 << -1 << min150;
    // The records' own dividers do not count: the step count is the same in all of them.
    QTest::newRow("mixed dividers in VHF") << 1 << 2048 << 58 << 8 << "";
}

void TestAnalogRules::offsetChoice() {
    QFETCH(int, band);
    QFETCH(int, divider);
    QFETCH(int, position);
    QFETCH(int, stored);
    QFETCH(QString, message);

    Document doc = startupDocument(band);
    AnalogChannelRecord(doc.image, 0).setRefDivider(divider);
    // Record 7 always gets 2560, so a second divider differs from record 0's in most cases.
    AnalogChannelRecord(doc.image, 7).setRefDivider(2560);
    const ProgrammingImage before = doc.image;

    // check only reports the message. choose returns the same text and stores only when there is
    // none.
    QCOMPARE(TxOffset::check(doc, position).text, message);
    const Message refusal = TxOffset::choose(doc, position);
    QCOMPARE(refusal.text, message);
    if (stored < 0) {
        QCOMPARE(refusal.icon, MessageIcon::Critical);
        QVERIFY(refusal.title.isEmpty());
        QCOMPARE(doc.image, before);
        QVERIFY(doc.dataSaved);
        return;
    }
    QVERIFY(!doc.dataSaved);
    for (int i = 0; i < ProgrammingImage::Size; ++i) {
        // The offset is byte 11 of each of the 20 16-byte records from byte 32 to 351, and each
        // record gets the same step count.
        const bool offsetByte = i >= 32 && i < 352 && (i - 32) % 16 == 11;
        QCOMPARE(int(doc.image.at(i)), offsetByte ? stored : int(before.at(i)));
    }
    // Nothing selected: OK may close, nothing is stored.
    QVERIFY(TxOffset::check(doc, -1).isNull());
}

QTEST_APPLESS_MAIN(TestAnalogRules)
#include "tst_analog_rules.moc"
