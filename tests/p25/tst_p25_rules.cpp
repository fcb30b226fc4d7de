/*
 * Qt Test cases for P25ChannelRules, the per-row rules of the P25 channel editor, run against
 * record Row of a band's start-up image. Each case builds a Fixture, most of them with record
 * bytes overwritten to set up the situation under test. It then calls leave (a box or list is
 * left), set (a check box is clicked) or choose (a list entry is picked). Finally it compares the
 * ChannelReply, the ChannelRow the rules show, and the record bytes as lower-case hex.
 * Document::dataSaved is set true once the editor is open, and the cases use it to tell which
 * handlers count as a click on the form. Each _data function feeds rows through QFETCH to the case
 * of the same name.
 */
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_channel_rules.h"
#include "support/kits.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace P25Column;

// Registers the column id and the icon enum with Qt's meta-type system, which QTest::addColumn and
// QFETCH need for any type they carry.
Q_DECLARE_METATYPE(P25Column::Id)
Q_DECLARE_METATYPE(MessageIcon)

namespace {

// Every case reads and writes this one record; only everyEditKeepsUnownedBits also checks that the
// bytes of the other records stay untouched.
constexpr int Row = 6; // an odd row in the middle of the table
// Expected message texts are compared character for character, so the CR-LF break here and the
// three trailing spaces of IllegalNac must match what the rules produce.
const QString EmgTx =
    QStringLiteral("RX2 and TX codes cannot be the same\r\nIf Emergency is Enabled!");
// Rx1Rx2 and EmgTx come with the Critical icon and refuse the entry; Rx1Tx and TxRx1 come with
// Exclamation and the entry is still stored, as the NAC rows show.
const QString Rx1Rx2 = QStringLiteral("RX1 and RX2 codes cannot be the same!");
const QString Rx1Tx = QStringLiteral("RX1 and TX codes should not be the same!");
const QString TxRx1 = QStringLiteral("TX and RX1 codes should not be the same!");
const QString IllegalNac = QStringLiteral("Illegal NAC Code...Must be 0-9,A-F   ");

// What the boxes hold when text is typed into the box of column.
RowEntries boxEntry(int column, const QString& text) {
    // Only the slot of column is filled; the rules read the text of the box being left from it,
    // and the record supplies everything else.
    RowEntries entries(Count);
    entries[column] = text;
    return entries;
}

// The editor opened on the start-up image of a band; bytes 8..15 of record Row as given.
struct Fixture {
    // The p25Kit profile is used for every band; codesAndFlags is written from byte 8 of the
    // record for as many bytes as it holds, so a 7-byte array leaves byte 15 as the start-up image
    // had it.
    explicit Fixture(int band, const QByteArray& codesAndFlags = {}) : doc(p25Kit().profile) {
        buildStartupImage(doc, band);
        for (int i = 0; i < codesAndFlags.size(); ++i)
            doc.image.set(ProgrammingImage::recordOffset(Row) + 8 + i,
                          static_cast<uint8_t>(codesAndFlags.at(i)));
        // The editor is opened only after the bytes are written, so the per-row state it builds,
        // such as whether the narrow box is editable, comes from the record under test.
        rules.openEditor();
        // Marked saved last, so a later false can only come from the handler a case calls; this is
        // how the cases tell that a handler counted as a click.
        doc.dataSaved = true;
    }
    // Record bytes from..to (inclusive) as hex.
    QByteArray bytes(int from, int to) const {
        // Builds a fresh P25ChannelRecord view on each call, so it sees bytes the rules wrote; mid
        // takes to - from + 1 bytes, e.g. bytes(8, 13) gives six bytes, twelve hex digits, and
        // toHex writes lower case, hence expected values like "0a9f".
        return P25ChannelRecord(doc.image, Row).bytes().mid(from, to - from + 1).toHex();
    }
    P25ChannelRecord record() { return P25ChannelRecord(doc.image, Row); }

    Document doc;
    // Declared after doc and so constructed after it, since members are built in declaration order
    // and the rules are built from the document.
    P25ChannelRules rules{doc};
};

// Text of the single message; with none or several it returns a count such as "<2 messages>", so a
// comparison against one expected text fails with the count visible.
QString onlyText(const ChannelReply& edit) {
    return edit.messages.size() == 1 ? edit.messages.first().text
                                     : QStringLiteral("<%1 messages>").arg(edit.messages.size());
}

} // namespace

// Each private slot is one case run by QTEST_APPLESS_MAIN; a slot named X_data supplies the rows
// for X.
class TestP25Rules : public QObject {
    Q_OBJECT
private slots:
    void nacChecks_data();
    void nacChecks();
    void codeListChecks_data();
    void codeListChecks();
    void plEncodeAndEmergencyLeaving();
    void switchToP25_data();
    void switchToP25();
    void switchToAnalog();
    void switchesDoNothingWhileLoading();
    void squelchChange_data();
    void squelchChange();
    void clickHandlersOwnTheirBits_data();
    void clickHandlersOwnTheirBits();
    void powerThreeKeptUntilPicked();
    void frequencyEntry_data();
    void frequencyEntry();
    void narrowBandAfterBand3TransmitEntry();
    void everyEditKeepsUnownedBits();
};

// Record bytes 8..15 of a P25 row: TX 296, RX1 293, EMG 505; emergency on or off.
static const QByteArray P25Emg = QByteArray::fromHex("02960293050511"
                                                     "20");
// Differs from P25Emg only in byte 14, 01 against 11, the emergency flag; the "emergency off" row
// of clickHandlersOwnTheirBits shows that flag is bit 4 (ff becomes ef).
static const QByteArray P25NoEmg = QByteArray::fromHex("02960293050501"
                                                       "20");

void TestP25Rules::nacChecks_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<Id>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("codes"); // bytes 8..13 afterwards

    const auto crit = MessageIcon::Critical;
    const auto excl = MessageIcon::Exclamation;
    const auto none = MessageIcon::None;
    // Bytes 8..13 of both P25 records as hex, expected in rows where the entry is refused and
    // nothing is written.
    const QByteArray unchanged = "029602930505";
    // A NAC needs three hex digits; the placeholders the input mask leaves ("2_3", "29_") and a
    // non-hex G are refused with the Critical icon.
    QTest::newRow("unfilled place")
        << P25Emg << Rx1Nac << "2_3" << IllegalNac << crit << false << unchanged;
    QTest::newRow("two digits") << P25Emg << TxNac << "29_" << IllegalNac << crit << false
                                << unchanged;
    QTest::newRow("G is no hex digit")
        << P25Emg << Rx2Nac << "G00" << IllegalNac << crit << false << unchanged;
    // Lower-case digits are refused with the same message as a non-hex digit.
    QTest::newRow("lower case never reaches the check")
        << P25Emg << Rx1Nac << "a9f" << IllegalNac << crit << false << unchanged;
    // Stored rows show where each box lands: RX1 in bytes 10..11 (A9F gives 0a9f), TX in bytes
    // 8..9 (F7E gives 0f7e), EMG in bytes 12..13.
    QTest::newRow("A9F stored") << P25Emg << Rx1Nac << "A9F"
                                << "" << none << true << QByteArray("02960a9f0505");
    QTest::newRow("F7E into TX") << P25Emg << TxNac << "F7E"
                                 << "" << none << true << QByteArray("0f7e02930505");
    // EMG, the RX2 NAC, takes part in the comparisons only while emergency is on: with P25Emg an
    // RX1 of 505 is refused, with P25NoEmg it is stored as 0505 in bytes 10..11.
    QTest::newRow("RX1 = EMG with emergency on")
        << P25Emg << Rx1Nac << "505" << Rx1Rx2 << crit << false << unchanged;
    QTest::newRow("RX1 = EMG, emergency off: EMG not compared")
        << P25NoEmg << Rx1Nac << "505"
        << "" << none << true << QByteArray("029605050505");
    // Equal RX1 and TX is only a warning: Exclamation icon, not refused, code stored.
    QTest::newRow("RX1 = TX warns and stores")
        << P25NoEmg << Rx1Nac << "296" << Rx1Tx << excl << true << QByteArray("029602960505");
    // Leaving the EMG box checks it against RX1 293 and TX 296 from P25Emg, and either equality
    // refuses.
    QTest::newRow("EMG = RX1") << P25Emg << Rx2Nac << "293" << Rx1Rx2 << crit << false << unchanged;
    QTest::newRow("EMG = TX") << P25Emg << Rx2Nac << "296" << EmgTx << crit << false << unchanged;
    QTest::newRow("TX = EMG with emergency on")
        << P25Emg << TxNac << "505" << EmgTx << crit << false << unchanged;
    QTest::newRow("TX = EMG, emergency off") << P25NoEmg << TxNac << "505"
                                             << "" << none << true << QByteArray("050502930505");
    QTest::newRow("TX = RX1 warns and stores")
        << P25Emg << TxNac << "293" << TxRx1 << excl << true << QByteArray("029302930505");
}

void TestP25Rules::nacChecks() {
    QFETCH(QByteArray, record);
    QFETCH(Id, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(MessageIcon, icon);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, codes);
    Fixture f(2, record);
    const ChannelReply edit = f.rules.leave(Row, box, boxEntry(box, text));
    QCOMPARE(!edit.refused, accepted);
    QCOMPARE(edit.messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(edit.messages.first().text, message);
        QCOMPARE(edit.messages.first().icon, icon);
        QVERIFY(edit.messages.first().title.isEmpty()); // the application title
    }
    // A refused entry sends the focus back to the box just left.
    if (!accepted)
        QVERIFY(edit.focus == box);
    QCOMPARE(f.bytes(8, 13), codes);
    QVERIFY(f.doc.dataSaved); // a NAC store is no click
}

// Leaving a code list compares the list indices stored in the record, not typed text, so leave is
// given empty entries.
void TestP25Rules::codeListChecks_data() {
    QTest::addColumn<QByteArray>("record"); // bytes 8..15 of an analog row
    QTest::addColumn<Id>("list");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    // TX index 1, RX1 1, EMG 2.
    const QByteArray plOn = QByteArray::fromHex("0001000100020820");
    // plOff differs from plOn only in byte 14, 00 against 08; switchToAnalog names bit 3 as PL
    // encode.
    const QByteArray plOff = QByteArray::fromHex("0001000100020020");
    QTest::newRow("RX1 = TX with PL encode on") << plOn << Rx1Code << Rx1Tx << true;
    // With PL encode off the TX list takes no part, so an RX1 equal to TX gives no message.
    QTest::newRow("RX1 = TX, TX list disabled") << plOff << Rx1Code << "" << true;
    QTest::newRow("TX = RX1") << plOn << TxCode << TxRx1 << true;
    QTest::newRow("RX2 = RX1 refused")
        << QByteArray::fromHex("0001000100010820") << Rx2Code << Rx1Rx2 << false;
    // Index 99 (0x63) lies beyond both code lists (39 CTCSS and 83 DCS entries, as squelchChange
    // checks), so three equal indices give no message.
    QTest::newRow("indices beyond the list are no codes")
        << QByteArray::fromHex("0063006300630820") << TxCode << "" << true;
    QTest::newRow("different codes")
        << QByteArray::fromHex("0005000100020820") << TxCode << "" << true;
}

void TestP25Rules::codeListChecks() {
    QFETCH(QByteArray, record);
    QFETCH(Id, list);
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    Fixture f(1, record);
    const QByteArray before = f.bytes(0, 15);
    const ChannelReply edit = f.rules.leave(Row, list, {});
    QCOMPARE(!edit.refused, accepted);
    QCOMPARE(edit.messages.isEmpty() ? QString() : onlyText(edit), message);
    if (!accepted)
        QVERIFY(edit.focus == list);
    // In each of these rows, accepted or refused, leaving a list writes nothing: all 16 record
    // bytes match the snapshot.
    QCOMPARE(f.bytes(0, 15), before);
}

void TestP25Rules::plEncodeAndEmergencyLeaving() {
    // PL encode left while checked: TX = RX1 is a warning and the focus goes on.
    Fixture analog(1, QByteArray::fromHex("0001000100020820"));
    // PL encode is on here (byte 14 is 08) and TX and RX1 are both index 1, so leaving the check
    // box warns as leaving the TX list does, without refusing.
    ChannelReply edit = analog.rules.leave(Row, PlEncode, {});
    QCOMPARE(onlyText(edit), TxRx1);
    QVERIFY(!edit.refused);
    // Once PL encode is cleared the TX code takes no part and the warning goes away.
    analog.rules.set(Row, PlEncode, false);
    QVERIFY(analog.rules.leave(Row, PlEncode, {}).messages.isEmpty());

    // Emergency left while checked: EMG equal to RX1 and to TX gives both messages, and the
    // focus goes to the EMG box.
    Fixture p25(2, QByteArray::fromHex("02930293029311"));
    // Seven bytes, so byte 15 keeps its start-up value; TX, RX1 and EMG are all 293 and byte 14 is
    // 11, emergency on, and the messages come RX1-against-RX2 first, then RX2-against-TX.
    edit = p25.rules.leave(Row, Emergency, {});
    QCOMPARE(edit.messages.size(), 2);
    QCOMPARE(edit.messages.at(0).text, Rx1Rx2);
    QCOMPARE(edit.messages.at(1).text, EmgTx);
    QVERIFY(edit.refused);
    QVERIFY(edit.focus == Rx2Nac);
    p25.rules.set(Row, Emergency, false);
    // Each leave returns its own reply, so the two checks call it anew; neither refuses once
    // emergency is off.
    QVERIFY(p25.rules.leave(Row, Emergency, {}).refused == false);
    QVERIFY(p25.rules.leave(Row, Emergency, {}).messages.isEmpty());
}

void TestP25Rules::switchToP25_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<QByteArray>("before"); // bytes 8..15
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("narrowEditable");
    // Lock tone 3, courtesy, PL encode, narrow band, DCS; key 10, power 2, bit 6 of byte 15.
    QTest::newRow("band 2: narrow band stays editable")
        << 2 << QByteArray::fromHex("000500060007ee6a") << QByteArray("029602930505e56a") << true;
    // Bit 4, emergency, set in a record that was analog, survives the switch: 1a becomes 11.
    QTest::newRow("band 4, emergency bit left over from an odd image")
        << 4 << QByteArray::fromHex("0001000000021a20") << QByteArray("0296029305051120") << true;
    QTest::newRow("band 0: narrow band off and fixed")
        << 0 << QByteArray::fromHex("0001000000020aa0") << QByteArray("02960293050501a0") << false;
    // The row name places this channel at 460 MHz; narrowBandAfterBand3TransmitEntry shows that a
    // band 3 transmit frequency at or below 470 MHz fixes the narrow box.
    QTest::newRow("band 3 at 460 MHz")
        << 3 << QByteArray::fromHex("0001000000020220") << QByteArray("0296029305050120") << false;
}

void TestP25Rules::switchToP25() {
    QFETCH(int, band);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, narrowEditable);
    Fixture f(band, before);
    // Bytes 0..7 hold the TX and RX frequencies (0..3 and 4..7, see frequencyEntry), which the
    // switch leaves alone.
    const QByteArray frequencies = f.bytes(0, 7);
    const ChannelReply edit = f.rules.set(Row, Apco, true);
    QCOMPARE(f.bytes(8, 15), after);
    QCOMPARE(f.bytes(0, 7), frequencies);
    // The switch is a click: dataSaved goes false.
    QVERIFY(!f.doc.dataSaved);
    QVERIFY(edit.reshow.contains(Rx1Nac) && edit.reshow.contains(Narrow));

    const ChannelRow row = f.rules.row(Row);
    QCOMPARE(row[Squelch].entries, QStringList{"NAC"});
    QVERIFY(row[Rx1Nac].visible && row[Rx2Nac].visible && row[TxNac].visible);
    QVERIFY(!row[Rx1Code].visible && !row[TxCode].visible);
    QCOMPARE(row[Rx1Nac].text, QStringLiteral("293"));
    QCOMPARE(row[Rx2Nac].text, QStringLiteral("505"));
    QCOMPARE(row[TxNac].text, QStringLiteral("296"));
    // The P25 lock-tone list has four entries; the analog list shows a different text for the same
    // index (757.5 in switchToAnalog).
    QCOMPARE(row[LockTone].entries, (QStringList{"682", "757", "832", "847"}));
    QVERIFY(!row[PlEncode].enabled && !row[PlEncode].checked);
    QVERIFY(row[Emergency].enabled);
    // The EMG box is editable only while emergency is checked, and is drawn in the menu colour
    // while it is not.
    QCOMPARE(row[Rx2Nac].enabled, row[Emergency].checked);
    QCOMPARE(row[Rx2Nac].colour, row[Emergency].checked ? CellColour::Row : CellColour::Menu);
    QVERIFY(row[Encrypt].enabled);
    // The key list follows the encryption check box in the same way.
    QCOMPARE(row[Key].enabled, row[Encrypt].checked);
    // The switch's narrow-band rule holds until the editor opens again.
    QVERIFY(!row[Narrow].checked);
    QCOMPARE(row[Narrow].enabled, narrowEditable);
    f.rules.openEditor();
    // p25Row builds the cell from the document alone; after the reopen the rules' cell matches it.
    QVERIFY(f.rules.row(Row)[Narrow] == p25Row(f.doc, Row)[Narrow]);
}

void TestP25Rules::switchToAnalog() {
    // A P25 row with DCS bit, emergency, courtesy, lock tone 1; encryption, bit 6, key 7,
    // power 1; switched to analog and back in band 2.
    Fixture f(2, QByteArray::fromHex("0123045607895fd7"));
    f.rules.set(Row, Apco, false);
    // Codes become TX index 1, RX1 0, RX2 2, the same triple squelchChange's reset writes; byte 14
    // loses bit 4 and bit 0 but keeps DCS (bit 2) and PL encode (bit 3), so 5f becomes 4e; byte 15
    // loses bit 7, encryption, so d7 becomes 57.
    QCOMPARE(f.bytes(8, 15), QByteArray("000100000002"
                                        "4e57"));
    ChannelRow row = f.rules.row(Row);
    QCOMPARE(row[Squelch].text, QStringLiteral("DCS"));
    QCOMPARE(row[Rx1Code].text, QStringLiteral("023"));
    QCOMPARE(row[Rx2Code].text, QStringLiteral("026"));
    QCOMPARE(row[TxCode].text, QStringLiteral("025"));
    QVERIFY(row[Rx1Code].visible && !row[Rx1Nac].visible);
    // Lock-tone index 1, kept from the P25 row, shows with the analog list's text.
    QCOMPARE(row[LockTone].text, QStringLiteral("757.5"));
    // PL encode is bit 3, which a P25 row in an odd image may hold: the list follows it.
    QVERIFY(row[PlEncode].enabled && row[PlEncode].checked && row[TxCode].enabled);
    QVERIFY(!row[Rx2Code].enabled && row[Rx2Code].colour == CellColour::Menu);
    QVERIFY(!row[Emergency].enabled && !row[Emergency].checked);
    QVERIFY(!row[Encrypt].enabled && !row[Encrypt].checked);
    QVERIFY(!row[Key].enabled && row[Key].colour == CellColour::Menu);
    QCOMPARE(row[Key].index, -1); // an analog row selects no key; its record keeps it
    // Power index 1 comes from bits 4..5 of byte 15 (57).
    QCOMPARE(row[Power].index, 1);
    // Not editable until the editor opens again, though an analog row in band 2 would be.
    QVERIFY(!row[Narrow].enabled && row[Narrow].checked);
    f.rules.openEditor();
    QVERIFY(f.rules.row(Row)[Narrow].enabled);

    // Back to P25: the P25 defaults, DCS kept, PL encode and narrow band cleared.
    f.rules.set(Row, Apco, true);
    // Byte 14 goes from 4e to 45: bits 3 and 1 cleared, bit 0 set, DCS bit 2 kept; byte 15 stays
    // 57, so the key kept in the record through the analog spell comes back.
    QCOMPARE(f.bytes(8, 15), QByteArray("029602930505"
                                        "4557"));
    // The key list shows the stored low nibble plus one, in two characters: a stored 7 shows as "
    // 8".
    QCOMPARE(f.rules.row(Row)[Key].text, QStringLiteral(" 8"));
    f.rules.set(Row, Apco, false);
    // The DCS bit kept through the P25 spell shows again in the squelch list.
    QCOMPARE(f.rules.row(Row)[Squelch].text, QStringLiteral("DCS"));
}

void TestP25Rules::switchesDoNothingWhileLoading() {
    Fixture f(2);
    const QByteArray before = f.bytes(0, 15);
    // Handlers called while formLoading is set return an empty reshow, write no byte and leave
    // dataSaved true.
    f.doc.formLoading = true;
    // The braced list calls all four handlers, in this order, before the loop checks any reply.
    for (const ChannelReply& edit : {f.rules.set(Row, Apco, true), f.rules.choose(Row, Squelch, 1),
                                     f.rules.choose(Row, Key, 5), f.rules.choose(Row, Power, 0)})
        QVERIFY(edit.reshow.isEmpty());
    QCOMPARE(f.bytes(0, 15), before);
    QVERIFY(f.doc.dataSaved);
}

void TestP25Rules::squelchChange_data() {
    QTest::addColumn<QByteArray>("before"); // bytes 8..15
    QTest::addColumn<int>("choice");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("rx1Text");
    // Analog rows in band 1; choice 1 picks DCS and sets bit 2 of byte 14 (0020 becomes 0420),
    // choice 0 picks CTCSS and clears it; index 38 (0x26) fits both lists, so RX1 keeps it and
    // only its text changes.
    QTest::newRow("CTCSS RX1 38 to DCS keeps 38")
        << QByteArray::fromHex("0001002600020020") << 1 << QByteArray("0001002600020420") << "265";
    QTest::newRow("DCS RX1 38 to CTCSS keeps 38") << QByteArray::fromHex("0001002600020420") << 0
                                                  << QByteArray("0001002600020020") << "250.3";
    // TX index 40 (0x28) fits the DCS list but not the 39-entry CTCSS list, so all three codes are
    // reset to TX 1, RX1 0, RX2 2.
    QTest::newRow("DCS TX 40 to CTCSS takes TX 1")
        << QByteArray::fromHex("0028002900520420") << 0 << QByteArray("0001000000020020") << "67.0";
    // Index 96 (0x60) fits neither list, and unlike 40 it is kept as stored; only the squelch bit
    // changes, and RX1, index 0, shows 67.0.
    QTest::newRow("DCS index beyond both lists is left for the user")
        << QByteArray::fromHex("0060000000020420") << 0 << QByteArray("0060000000020020") << "67.0";
    // On a P25 row (byte 14 is 05, bit 0 set) the choice writes nothing and is no click.
    QTest::newRow("P25 row: nothing")
        << QByteArray::fromHex("0296029305050520") << 0 << QByteArray("0296029305050520") << "";
}

void TestP25Rules::squelchChange() {
    QFETCH(QByteArray, before);
    QFETCH(int, choice);
    QFETCH(QByteArray, after);
    QFETCH(QString, rx1Text);
    Fixture f(1, before);
    f.rules.choose(Row, Squelch, choice);
    QCOMPARE(f.bytes(8, 15), after);
    const bool p25 = f.record().apco();
    // A squelch change on an analog row counts as a click; on the P25 row dataSaved stays true.
    QCOMPARE(f.doc.dataSaved, p25);
    if (!p25) {
        const ChannelRow row = f.rules.row(Row);
        QCOMPARE(row[Rx1Code].text, rx1Text);
        // The RX1 list holds 83 entries after DCS is picked and 39 after CTCSS.
        QCOMPARE(row[Rx1Code].entries.size(), choice == 1 ? 83 : 39);
    }
}

void TestP25Rules::clickHandlersOwnTheirBits_data() {
    QTest::addColumn<QByteArray>("before"); // bytes 14..15
    QTest::addColumn<int>("handler");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("after");
    // Local indices 0..7 for the switch in clickHandlersOwnTheirBits; in this function they hide
    // the P25Column ids of the same names, which is why the rows store int(...).
    enum { LockTone, Key, Power, Encrypt, PlEncode, Emergency, Narrow, Courtesy };
    // Each row gives bytes 14..15 before and after one handler: lock tone 2 sets bit 7 of byte 14
    // (3f to bf), and power 0 clears bits 4..5 of byte 15 (70 to 40) while bit 6 stays.
    QTest::newRow("lock tone 2") << QByteArray::fromHex("3f40") << int(LockTone) << 2
                                 << QByteArray("bf40");
    // Key 16 is list index 15, written into the low nibble of byte 15 (f0 to ff).
    QTest::newRow("key 16") << QByteArray::fromHex("00f0") << int(Key) << 15 << QByteArray("00ff");
    QTest::newRow("power 0, index 3 before")
        << QByteArray::fromHex("0070") << int(Power) << 0 << QByteArray("0040");
    // Clearing encryption drops bit 7 of byte 15 (c9 to 49) but keeps the key nibble 9.
    QTest::newRow("encryption off keeps the key")
        << QByteArray::fromHex("01c9") << int(Encrypt) << 0 << QByteArray("0149");
    QTest::newRow("encryption on")
        << QByteArray::fromHex("0149") << int(Encrypt) << 1 << QByteArray("01c9");
    QTest::newRow("PL encode on") << QByteArray::fromHex("f740") << int(PlEncode) << 1
                                  << QByteArray("ff40");
    QTest::newRow("emergency off")
        << QByteArray::fromHex("ff40") << int(Emergency) << 0 << QByteArray("ef40");
    QTest::newRow("narrow on") << QByteArray::fromHex("0040") << int(Narrow) << 1
                               << QByteArray("0240");
    QTest::newRow("courtesy off") << QByteArray::fromHex("ff7f") << int(Courtesy) << 0
                                  << QByteArray("df7f");
    // Courtesy is bit 5 of byte 14; turning it on when it is already on leaves the bytes alone but
    // still counts as a click.
    QTest::newRow("courtesy on, unchanged")
        << QByteArray::fromHex("2000") << int(Courtesy) << 1 << QByteArray("2000");
}

void TestP25Rules::clickHandlersOwnTheirBits() {
    QFETCH(QByteArray, before);
    QFETCH(int, handler);
    QFETCH(int, value);
    QFETCH(QByteArray, after);
    // Six zero bytes put zero codes in bytes 8..13, so before lands on bytes 14..15.
    Fixture f(2, QByteArray(6, '\0') + before);
    const QByteArray codes = f.bytes(0, 13);
    P25ChannelRules& r = f.rules;
    switch (handler) {
    case 0:
        r.choose(Row, LockTone, value);
        break;
    case 1:
        r.choose(Row, Key, value);
        break;
    case 2:
        r.choose(Row, Power, value);
        break;
    case 3:
        r.set(Row, Encrypt, value);
        break;
    case 4:
        r.set(Row, PlEncode, value);
        break;
    case 5:
        r.set(Row, Emergency, value);
        break;
    case 6:
        r.set(Row, Narrow, value);
        break;
    default:
        r.set(Row, Courtesy, value);
        break;
    }
    QCOMPARE(f.bytes(14, 15), after);
    // Frequencies and codes, bytes 0..13, are untouched by every handler in these rows.
    QCOMPARE(f.bytes(0, 13), codes);
    QVERIFY(!f.doc.dataSaved); // also when nothing changed
}

void TestP25Rules::powerThreeKeptUntilPicked() {
    // Analog row in band 4 with byte 15 at 30: power bits 4..5 hold 3, which the three-entry power
    // list cannot select.
    Fixture f(4, QByteArray::fromHex("000100000002"
                                     "0030"));
    // The stored 3 is still shown, as 1.0W.
    QCOMPARE(f.rules.row(Row)[Power].text, QStringLiteral("1.0W"));
    f.rules.choose(Row, LockTone, 1);
    f.rules.set(Row, Apco, true);
    f.rules.set(Row, Apco, false);
    // Neither another pick nor two trips through P25 rewrite the stored power.
    QCOMPARE(f.record().storedPower(), 3);
    f.rules.choose(Row, Power, 3); // not in the list
    // Picking index 3, outside the list, writes nothing.
    QCOMPARE(f.record().storedPower(), 3);
    f.rules.choose(Row, Power, 2);
    // Picking 2 writes 2 into bits 4..5, so byte 15 becomes 20.
    QCOMPARE(f.bytes(15, 15), QByteArray("20"));
}

void TestP25Rules::frequencyEntry_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<Id>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("title"); // of the message; empty: none
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("stored"); // empty: refused, nothing stored

    const QString band4 = QStringLiteral("Data must be in the range of 764-776MHz or 850-870MHz");
    const QString err = QStringLiteral("Data Entry Error");
    // Typed text follows the mask of three digits, a point and five digits, spaces marking blank
    // places; shown is the box text after leaving, zero-padded ("764.     " gives 764.00000).
    // Stored is the eight digits of the shown text, two per byte, in bytes 0..3 or 4..7: 851.01250
    // gives 85101250.
    QTest::newRow("band 4 lower edge") << 4 << RxFreq << "764.     "
                                       << "764.00000"
                                       << ""
                                       << "" << QByteArray("76400000");
    QTest::newRow("band 4 776") << 4 << TxFreq << "776.00000"
                                << "776.00000"
                                << ""
                                << "" << QByteArray("77600000");
    // Band 4 accepts 764..776 and 850..870 MHz inclusive: 776.00625, 849.99375 and 870.00001 are
    // refused under the title Data Entry Error.
    QTest::newRow("band 4 776.00625") << 4 << RxFreq << "776.00625"
                                      << "776.00625" << err << band4 << QByteArray();
    QTest::newRow("band 4 849.99375") << 4 << TxFreq << "849.99375"
                                      << "849.99375" << err << band4 << QByteArray();
    QTest::newRow("band 4 850") << 4 << RxFreq << "850.00000"
                                << "850.00000"
                                << ""
                                << "" << QByteArray("85000000");
    QTest::newRow("band 4 870") << 4 << RxFreq << "870.00000"
                                << "870.00000"
                                << ""
                                << "" << QByteArray("87000000");
    QTest::newRow("band 4 870.00001") << 4 << RxFreq << "870.00001"
                                      << "870.00001" << err << band4 << QByteArray();
    QTest::newRow("band 4 851.0125") << 4 << RxFreq << "851.0125 "
                                     << "851.01250"
                                     << ""
                                     << "" << QByteArray("85101250");
    QTest::newRow("band 0 135.99999")
        << 0 << RxFreq << "135.99999"
        << "135.99999" << err << "Data must be in the range of  136- 174" << QByteArray();
    // A blank box reads as 000.00000 and is refused like any out-of-range value.
    QTest::newRow("band 2 blank box")
        << 2 << TxFreq << "   .     "
        << "000.00000" << err << "Data must be in the range of  400- 470" << QByteArray();
    // Box text is shown zero-padded even when refused: " 85.5    " becomes 085.50000.
    QTest::newRow("band 0 85.5 shown with leading zero")
        << 0 << TxFreq << " 85.5    "
        << "085.50000" << err << "Data must be in the range of  136- 174" << QByteArray();
    QTest::newRow("band 3 460") << 3 << TxFreq << "460.     "
                                << "460.00000"
                                << ""
                                << "" << QByteArray("46000000");
    // A band 3 transmit frequency above 470 MHz is stored but draws a WARNING message; 500 MHz on
    // receive, in the next row, draws none.
    QTest::newRow("band 3 transmit 470.00001 warns")
        << 3 << TxFreq << "470.00001"
        << "470.00001"
        << "WARNING"
        << "Use of Wideband is Only Permitted With Proper Waiver or Grant!"
        << QByteArray("47000001");
    QTest::newRow("band 3 receive 500 never warns") << 3 << RxFreq << "500.     "
                                                    << "500.00000"
                                                    << ""
                                                    << "" << QByteArray("50000000");
}

void TestP25Rules::frequencyEntry() {
    QFETCH(int, band);
    QFETCH(Id, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QByteArray, stored);
    Fixture f(band);
    // TX frequency lives in record bytes 0..3, RX in bytes 4..7.
    const int at = box == TxFreq ? 0 : 4;
    const QByteArray before = f.bytes(0, 15);
    const ChannelReply edit = f.rules.leave(Row, box, boxEntry(box, typed));
    QCOMPARE(edit.textOf(box), shown);
    // An empty stored column marks a row that must be refused.
    QCOMPARE(!edit.refused, !stored.isEmpty());
    QCOMPARE(edit.messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(edit.messages.first().title, title);
        QCOMPARE(edit.messages.first().text, message);
        QCOMPARE(edit.messages.first().icon, MessageIcon::None);
    }
    // A refused frequency leaves all 16 bytes as before and keeps the focus in the box.
    if (stored.isEmpty()) {
        QCOMPARE(f.bytes(0, 15), before);
        QVERIFY(edit.focus == box);
    } else {
        QCOMPARE(f.bytes(at, at + 3), stored);
    }
    // Storing a frequency is no click; only band 3's narrow-band rule may be.
    if (band != 3)
        QVERIFY(f.doc.dataSaved);
}

void TestP25Rules::narrowBandAfterBand3TransmitEntry() {
    Fixture f(3);
    // Above 470 MHz: warned, narrow band editable and left as it is.
    f.rules.set(Row, Narrow, false);
    ChannelReply edit = f.rules.leave(Row, TxFreq, boxEntry(TxFreq, QStringLiteral("500.00000")));
    // Above 470 MHz the narrow cell is redrawn and stays editable, and its flag is not set.
    QVERIFY(edit.reshow.contains(Narrow));
    QVERIFY(f.rules.row(Row)[Narrow].enabled);
    QVERIFY(!f.record().narrow());
    // Reset so the check below catches only the click made by the 470 MHz entry.
    f.doc.dataSaved = true;
    // Back at 470 MHz: silently checked and fixed, which is a click on the box.
    edit = f.rules.leave(Row, TxFreq, boxEntry(TxFreq, QStringLiteral("470.00000")));
    // At 470 MHz there is no message, unlike the warning above it.
    QVERIFY(edit.messages.isEmpty());
    QVERIFY(f.record().narrow());
    QVERIFY(!f.rules.row(Row)[Narrow].enabled && f.rules.row(Row)[Narrow].checked);
    QVERIFY(!f.doc.dataSaved);
    // The same in a P25 row, where the switch had made it fixed and unchecked.
    f.rules.set(Row, Apco, true);
    // The P25 switch leaves the narrow box unchecked, as switchToP25 shows.
    QVERIFY(!f.rules.row(Row)[Narrow].checked);
    f.rules.leave(Row, TxFreq, boxEntry(TxFreq, QStringLiteral("470.00625")));
    // 470.00625, one step above 470, makes the box editable again and leaves the flag off.
    QVERIFY(f.rules.row(Row)[Narrow].enabled);
    QVERIFY(!f.record().narrow());
}

void TestP25Rules::everyEditKeepsUnownedBits() {
    // Every edit on random records leaves bit 6 of byte 15 and the other records alone.
    QRandomGenerator random(11);
    // Seed 11 makes the 200 rounds repeat the same bands, bytes and picks on every run.
    for (int round = 0; round < 200; ++round) {
        // bounded(5) picks a band from 0 to 4.
        Fixture f(random.bounded(5));
        // Bytes are overwritten after the Fixture opened the editor, so the rules act on a record
        // whose per-row state came from the start-up image.
        for (int i = 0; i < 16; ++i)
            f.doc.image.set(ProgrammingImage::recordOffset(Row) + i,
                            static_cast<uint8_t>(random.bounded(256)));
        // Bit 6 of byte 15 is owned by no handler, so every edit must keep it.
        const bool bit6 = f.doc.image.bit(ProgrammingImage::recordOffset(Row) + 15, 6);
        QByteArray others = f.doc.image.radioBytes();
        // The rest of the image, with this record's 16 bytes cut out, must not change either.
        others.remove(ProgrammingImage::recordOffset(Row), 16);
        const int pick = random.bounded(16);
        const bool on = random.bounded(2);
        P25ChannelRules& r = f.rules;
        // Bounds match the list sizes used elsewhere: 39 CTCSS codes, 4 lock tones, 16 keys, 3
        // powers, 83 DCS codes.
        switch (pick) {
        case 0:
            r.set(Row, Apco, on);
            break;
        case 1:
            // on converts to 0 or 1, CTCSS or DCS.
            r.choose(Row, Squelch, on);
            break;
        case 2:
            r.choose(Row, Rx1Code, random.bounded(39));
            break;
        case 3:
            r.choose(Row, LockTone, random.bounded(4));
            break;
        case 4:
            r.choose(Row, Key, random.bounded(16));
            break;
        case 5:
            r.choose(Row, Power, random.bounded(3));
            break;
        case 6:
            r.set(Row, Encrypt, on);
            break;
        case 7:
            r.set(Row, PlEncode, on);
            break;
        case 8:
            r.set(Row, Emergency, on);
            break;
        case 9:
            r.set(Row, Narrow, on);
            break;
        case 10:
            r.set(Row, Courtesy, on);
            break;
        case 11:
            r.leave(Row, TxNac, boxEntry(TxNac, QStringLiteral("ABC")));
            break;
        case 12:
            r.leave(Row, TxFreq, boxEntry(TxFreq, QStringLiteral("470.00000")));
            break;
        case 13:
            r.leave(Row, RxFreq, boxEntry(RxFreq, QStringLiteral("851.00000")));
            break;
        case 14:
            r.leave(Row, TxCode, {});
            break;
        default:
            r.choose(Row, TxCode, random.bounded(83));
            break;
        }
        QCOMPARE(f.doc.image.bit(ProgrammingImage::recordOffset(Row) + 15, 6), bit6);
        QByteArray after = f.doc.image.radioBytes();
        after.remove(ProgrammingImage::recordOffset(Row), 16);
        QCOMPARE(after, others);
    }
}

// QTEST_APPLESS_MAIN runs the cases without creating a QApplication.
QTEST_APPLESS_MAIN(TestP25Rules)
#include "tst_p25_rules.moc"
