/*
 * Builds start-up documents for the P25 kit profile and checks the cell states that p25Row
 * produces for one channel: visibility, enabled state, check state, colour, text, list entries and
 * selected index, in both analog and APCO rows. Fields are changed through P25ChannelRecord, which
 * writes into doc.image, and p25Row is called again after each change so it reads the latest
 * bytes. Other cases check that P25ChannelRules::openEditor sets a band-fixed narrow bit and that
 * fixed, erased and random images all load and open with cell values kept in range.
 */
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_channel_rows.h"
#include "p25/p25_channel_rules.h"
#include "support/kits.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace P25Column;

namespace {
// Builds a document holding the start-up image for the given band; band 4, for example, puts row 3
// at 770.61250.
Document startupDocument(int band) {
    Document doc(p25Kit().profile);
    buildStartupImage(doc, band);
    return doc;
}

// Gives each NAC slot a different code so a mix-up between cells shows; emergency and encrypt
// decide which dependent cells become enabled.
void makeP25Row(P25ChannelRecord& rec, bool emergency, bool encrypt) {
    rec.setApco(true);
    rec.setNac(P25ChannelRecord::Rx1Code, QStringLiteral("293"));
    rec.setNac(P25ChannelRecord::Rx2Code, QStringLiteral("505"));
    rec.setNac(P25ChannelRecord::TxCode, QStringLiteral("296"));
    rec.setEmergency(emergency);
    rec.setEncrypt(encrypt);
}
} // namespace

class TestP25Rows : public QObject {
    Q_OBJECT
private slots:
    void analogDefaultRow();
    void p25Mode_data();
    void p25Mode();
    void dcsBitUnderP25ShowsNac();
    void powerAndKey();
    void narrowBand_data();
    void narrowBand();
    void openingSetsTheFixedNarrowBit();
    void anyImageOpens();
};

void TestP25Rows::analogDefaultRow() {
    Document doc = startupDocument(4);
    const P25Row row = p25Row(doc, 3);
    // The frequency is shown with five decimals, nine characters in all.
    QCOMPARE(row[RxFreq].text, QStringLiteral("770.61250"));
    QCOMPARE(row[Squelch].entries, (QStringList{"CTCSS", "DCS"}));
    QCOMPARE(row[Squelch].index, 0);
    // An analog row shows tone-code cells and hides the NAC cells.
    QVERIFY(row[Rx1Code].visible && !row[Rx1Nac].visible);
    QCOMPARE(row[Rx1Code].text, QStringLiteral("67.0"));
    QCOMPARE(row[Rx2Code].text, QStringLiteral("71.9"));
    QCOMPARE(row[TxCode].text, QStringLiteral("69.3"));
    QCOMPARE(row[LockTone].text, QStringLiteral("682.5"));
    // These disabled cells use Menu colour.
    QVERIFY(!row[Rx2Code].enabled && row[Rx2Code].colour == CellColour::Menu);
    QVERIFY(!row[TxCode].enabled); // PL encode off
    QVERIFY(!row[Key].enabled && row[Key].colour == CellColour::Menu);
    QVERIFY(!row[Emergency].enabled && !row[Encrypt].enabled && row[PlEncode].enabled);
    QCOMPARE(row[Power].entries, (QStringList{".25W", ".50W", "1.0W"}));
    QCOMPARE(row[Power].text, QStringLiteral("1.0W"));
    // The heading text is compared exactly, including its inner space.
    QCOMPARE(fieldTable()[Encrypt].heading, "Encry ption");
}

void TestP25Rows::p25Mode_data() {
    QTest::addColumn<bool>("emergency");
    QTest::addColumn<bool>("encrypt");
    QTest::newRow("emergency off: its NAC box starts disabled") << false << false;
    QTest::newRow("emergency and encryption on") << true << true;
}

void TestP25Rows::p25Mode() {
    QFETCH(bool, emergency);
    QFETCH(bool, encrypt);
    Document doc = startupDocument(2);
    P25ChannelRecord rec(doc.image, 0);
    makeP25Row(rec, emergency, encrypt);
    rec.setLockTone(2);
    // PL encode is set on purpose, to check that the P25 row still shows it unchecked and
    // disabled.
    rec.setPlEncode(true); // left over: a P25 row shows no PL encode
    const P25Row row = p25Row(doc, 0);
    QCOMPARE(row[Squelch].entries, QStringList{"NAC"});
    QVERIFY(row[Rx1Nac].visible && !row[Rx1Code].visible);
    QCOMPARE(row[Rx1Nac].text, QStringLiteral("293"));
    QCOMPARE(row[Rx2Nac].text, QStringLiteral("505"));
    QCOMPARE(row[TxNac].text, QStringLiteral("296"));
    // In a P25 row the tone list has no selection, so its index is -1.
    QCOMPARE(row[Rx1Code].index, -1);
    QCOMPARE(row[LockTone].text, QStringLiteral("832"));
    // The Rx2 NAC cell follows the emergency flag: enabled in Row colour when it is on, disabled
    // in Menu colour when it is off. The Key cell follows encrypt the same way.
    QCOMPARE(row[Rx2Nac].enabled, emergency);
    QCOMPARE(row[Rx2Nac].colour, emergency ? CellColour::Row : CellColour::Menu);
    QCOMPARE(row[Key].enabled, encrypt);
    QVERIFY(row[Apco].checked);
    QVERIFY(!row[PlEncode].enabled && !row[PlEncode].checked);
    QCOMPARE(row[Emergency].checked, emergency);
    QVERIFY(row[TxNac].enabled);
}

void TestP25Rows::dcsBitUnderP25ShowsNac() {
    Document doc = startupDocument(1);
    P25ChannelRecord rec(doc.image, 5);
    // Flags 0x05 include the APCO bit, since clearing it below turns the squelch text from NAC to
    // DCS, which then offers 83 codes.
    rec.setField(P25Field::ChanFlags, 0x05);
    QCOMPARE(p25Row(doc, 5)[Squelch].text, QStringLiteral("NAC"));
    rec.setApco(false);
    const P25Row row = p25Row(doc, 5);
    QCOMPARE(row[Squelch].text, QStringLiteral("DCS"));
    QCOMPARE(row[Rx1Code].entries.size(), 83);
}

void TestP25Rows::powerAndKey() {
    Document doc = startupDocument(0);
    P25ChannelRecord rec(doc.image, 0);
    // 0x30 holds power 3 and 0x0F holds key nibble 15. The power shows clamped to index 2 ("2.0W")
    // and the key shows as 16 once APCO is on.
    rec.setField(P25Field::KeyPwrFlags, 0x30 | 0x0F);
    const P25Row row = p25Row(doc, 0);
    QCOMPARE(row[Power].index, 2);
    QCOMPARE(row[Power].text, QStringLiteral("2.0W"));
    // Building the row does not rewrite the stored power.
    QCOMPARE(rec.storedPower(), 3); // kept until the user picks a power
    // The key list selects a key only in a P25 row.
    QCOMPARE(row[Key].index, -1);
    QCOMPARE(row[Key].text, QString());
    rec.setApco(true);
    QCOMPARE(p25Row(doc, 0)[Key].text, QStringLiteral("16"));
}

void TestP25Rows::narrowBand_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("tx");
    QTest::addColumn<bool>("p25");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    // Band 3 forces narrow at exactly 470 and frees it above; band 0 always forces it; band 2
    // frees it only in analog rows.
    QTest::newRow("band 3 at 470 is fixed") << 3 << 470.0 << false << true << false;
    QTest::newRow("band 3 above 470 is editable") << 3 << 470.00625 << false << false << true;
    QTest::newRow("band 3 P25 row above 470 is editable") << 3 << 500.0 << true << false << true;
    QTest::newRow("band 0 is fixed") << 0 << 160.61 << false << true << false;
    QTest::newRow("band 2 analog row editable") << 2 << 410.6125 << false << false << true;
    QTest::newRow("band 2 P25 row not editable") << 2 << 410.6125 << true << false << false;
}

void TestP25Rows::narrowBand() {
    QFETCH(int, band);
    QFETCH(double, tx);
    QFETCH(bool, p25);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    Document doc = startupDocument(band);
    P25ChannelRecord rec(doc.image, 11);
    // Narrow is cleared after setting the frequency, so a checked cell can come only from the band
    // rule and not from a stored bit.
    rec.setTxFreqBcd(encodeBcdFrequency(tx));
    rec.setNarrow(false);
    rec.setApco(p25);
    const P25Row row = p25Row(doc, 11);
    QCOMPARE(row[Narrow].checked, checked);
    QCOMPARE(row[Narrow].enabled, enabled);
}

void TestP25Rows::openingSetsTheFixedNarrowBit() {
    Document doc = startupDocument(0); // start-up marks records 0..10 only
    QVERIFY(!P25ChannelRecord(doc.image, 15).narrow());
    // Setting 0x70 before opening shows that the narrow bit can be set while this byte keeps its
    // value.
    P25ChannelRecord(doc.image, 15).setField(P25Field::KeyPwrFlags, 0x70);
    P25ChannelRules(doc).openEditor();
    // dataSaved is false after openEditor sets the bit.
    QVERIFY(!doc.dataSaved);
    QVERIFY(P25ChannelRecord(doc.image, 15).narrow());
    QCOMPARE(P25ChannelRecord(doc.image, 15).field(P25Field::KeyPwrFlags), 0x70);
    // Once the editor has opened, repairP25Record finds nothing left to change in record 15.
    QVERIFY(!repairP25Record(doc, 15));
}

void TestP25Rows::anyImageOpens() {
    // The fixed seed gives the same images on every run.
    QRandomGenerator random(25);
    for (int round = 0; round < 50; ++round) {
        // Round 0 is all 0xFF, round 1 is all zero, and the remaining 48 rounds are random
        // 384-byte images.
        QByteArray bytes(384, round == 0 ? char(0xFF) : char(0));
        if (round > 1) {
            for (char& b : bytes)
                b = char(random.bounded(256));
        }
        Document doc(p25Kit().profile);
        buildStartupImage(doc, 0);
        loadImage(doc, bytes, BandRecovery::File);
        P25ChannelRules(doc).openEditor();
        // Whatever the bytes, each of the first 20 rows must show a nine-character frequency and a
        // power index from 0 to 2. NAC cells are shown exactly when APCO is checked, and then the
        // Tx NAC has three characters.
        for (int k = 0; k < 20; ++k) {
            const P25Row row = p25Row(doc, k);
            QCOMPARE(row[RxFreq].text.size(), 9);
            QVERIFY(row[Power].index >= 0 && row[Power].index <= 2);
            QCOMPARE(row[Rx1Nac].visible, row[Apco].checked);
            if (row[Apco].checked)
                QCOMPARE(row[TxNac].text.size(), 3);
        }
    }
}

QTEST_APPLESS_MAIN(TestP25Rows)
#include "tst_p25_rows.moc"
