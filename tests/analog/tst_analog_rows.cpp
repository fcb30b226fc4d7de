/*
 * Checks the row model of the analog channel editor. Each test builds the startup document for a
 * band, changes record bytes through AnalogChannelRecord or the raw image, and then reads the
 * cells that analogRow derives for one record. A cell carries its text, list entries, selected
 * index, checked, enabled and colour state. The tests therefore pin down how tone flags, codes,
 * band and feature flags become what the grid shows. Opening the editor through AnalogChannelRules
 * is then checked to store exactly what the rows already showed, on erased and random memory too.
 */
#include "analog/analog_channel_record.h"
#include "analog/analog_channel_rows.h"
#include "analog/analog_channel_rules.h"
#include "image/code_tables.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "support/kits.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace AnalogColumn;

namespace {
// Every test starts from the startup image of the given band, so any record content a test does
// not set comes from that image rather than from zeroed memory.
Document startupDocument(int band) {
    Document doc(analogKit().profile);
    buildStartupImage(doc, band);
    return doc;
}
} // namespace

class TestAnalogRows : public QObject {
    Q_OBJECT
private slots:
    void defaultRow();
    void codeCells_data();
    void codeCells();
    void narrowAndAuxRx_data();
    void narrowAndAuxRx();
    void frequencies_data();
    void frequencies();
    void openingRepairsWhatTheRowShows();
    void openingTakesRecord19Divider();
    void anyImageOpens();
};

void TestAnalogRows::defaultRow() {
    Document doc = startupDocument(3);
    // Record index 1 is labelled "2", because the Num cell counts from one.
    const AnalogRow row = analogRow(doc, 1);
    QCOMPARE(row[Num].text, QStringLiteral("2"));
    QCOMPARE(row[RxFreq].text, QStringLiteral("460.61250"));
    QCOMPARE(row[TxFreq].text, QStringLiteral("460.61250"));
    QCOMPARE(row[Squelch].text, QStringLiteral("CTCSS"));
    // A CTCSS squelch gives the 39-entry code list. A DCS squelch gives the 83-entry list, as
    // codeCells shows.
    QCOMPARE(row[Rx1Code].entries.size(), 39);
    QCOMPARE(row[Rx1Code].text, QStringLiteral("67.0"));
    QCOMPARE(row[Rx2Code].text, QStringLiteral("69.3"));
    QCOMPARE(row[TxCode].text, QStringLiteral("71.9"));
    QCOMPARE(row[LockTone].text, QStringLiteral("682.5"));
    // No PL encode, no emergency or dual tone: both dependent lists are off, in the menu colour.
    QVERIFY(!row[TxCode].enabled && row[TxCode].colour == CellColour::Menu);
    QVERIFY(!row[Rx2Code].enabled && row[Rx2Code].colour == CellColour::Menu);
    QVERIFY(row[Rx1Code].enabled && row[Rx1Code].colour == CellColour::Row);
    QCOMPARE(row[PlEncode].colour, CellColour::ButtonFace);
    // Heading and help key come from the field table per column, with no record involved.
    QCOMPARE(fieldTable()[Rx2Code].heading, "Emg/Dual Code");
    QCOMPARE(fieldTable()[AuxRx].helpKey, "~AUXILIARY RX");
}

void TestAnalogRows::codeCells_data() {
    QTest::addColumn<int>("flags");        // record byte 14
    QTest::addColumn<QByteArray>("codes"); // record bytes 8, 9, 10
    QTest::addColumn<QString>("squelch");
    QTest::addColumn<int>("listSize");
    QTest::addColumn<QList<int>>("shown"); // selected rx1, rx2, tx
    QTest::addColumn<bool>("emergency");
    QTest::addColumn<bool>("dual");
    // 0x10 sets only bit 4 (PL encode), so TxCode is enabled. An erased 0xFF code shows index 0
    // here, unlike the out-of-range codes of the third case, which show -1.
    QTest::newRow("erased codes show the first entry")
        << 0x10 << QByteArray("\xFF\xFF\xFF", 3) << "CTCSS" << 39 << QList<int>{0, 0, 0} << false
        << false;
    // 0x40 sets only bit 6, so the squelch bits are 10, shown as INV DCS with the 83-entry list.
    // Code 0x52 is 82, the last DCS position.
    QTest::newRow("squelch bits 10 are INV DCS")
        << 0x40 << QByteArray("\x52\x00\x01", 3) << "INV DCS" << 83 << QList<int>{82, 0, 1} << false
        << false;
    // Codes 0x27 (39) and 0x52 (82) lie past the 39-entry CTCSS list and select -1, while 5 is
    // selected normally.
    QTest::newRow("a DCS position in a CTCSS list selects nothing")
        << 0x00 << QByteArray("\x27\x52\x05", 3) << "CTCSS" << 39 << QList<int>{-1, -1, 5} << false
        << false;
    // 0x0C sets bits 2 and 3 together, and the row shows only dual tone checked, so emergency
    // gives way.
    QTest::newRow("emergency and dual tone: dual tone stays")
        << 0x0C << QByteArray("\x01\x02\x03", 3) << "CTCSS" << 39 << QList<int>{1, 2, 3} << false
        << true;
    QTest::newRow("emergency alone") << 0x04 << QByteArray("\x01\x02\x03", 3) << "CTCSS" << 39
                                     << QList<int>{1, 2, 3} << true << false;
}

void TestAnalogRows::codeCells() {
    QFETCH(int, flags);
    QFETCH(QByteArray, codes);
    QFETCH(QString, squelch);
    QFETCH(int, listSize);
    QFETCH(QList<int>, shown);
    QFETCH(bool, emergency);
    QFETCH(bool, dual);
    Document doc = startupDocument(0);
    // Record index 4 is edited through the image that analogRow reads afterwards.
    AnalogChannelRecord rec(doc.image, 4);
    rec.setField(AnalogField::ToneFlags, flags);
    rec.setRx1Code(uint8_t(codes[0]));
    rec.setRx2Code(uint8_t(codes[1]));
    rec.setTxCode(uint8_t(codes[2]));
    const AnalogRow row = analogRow(doc, 4);
    QCOMPARE(row[Squelch].text, squelch);
    QCOMPARE(row[TxCode].entries.size(), listSize);
    QCOMPARE((QList<int>{row[Rx1Code].index, row[Rx2Code].index, row[TxCode].index}), shown);
    QCOMPARE(row[Emergency].checked, emergency);
    QCOMPARE(row[DualTone].checked, dual);
    // Rx2Code is enabled by either of the two checked boxes, and TxCode by bit 4 of the raw flags
    // alone.
    QCOMPARE(row[Rx2Code].enabled, emergency || dual);
    QCOMPARE(row[TxCode].enabled, bool(flags & 0x10));
}

void TestAnalogRows::narrowAndAuxRx_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("tqs");
    QTest::addColumn<bool>("narrowFixed");
    // The narrow bit is cleared below, yet in bands 1 and 3 the cell shows checked and disabled.
    // AuxRx is enabled exactly when the TQS feature bit is set.
    QTest::newRow("VHF fixes narrow band") << 1 << false << true;
    QTest::newRow("450-490 fixes narrow band") << 3 << true << true;
    QTest::newRow("405-425 leaves it to the user") << 2 << true << false;
    QTest::newRow("800 leaves it to the user") << 5 << false << false;
}

void TestAnalogRows::narrowAndAuxRx() {
    QFETCH(int, band);
    QFETCH(bool, tqs);
    QFETCH(bool, narrowFixed);
    Document doc = startupDocument(band);
    doc.image.setBit(ImageOffset::FeatureFlags, FeatureFlag::TqsInstalled, tqs);
    // Clearing the stored bit first shows that the forced checked state comes from the band, not
    // from the record.
    AnalogChannelRecord(doc.image, 0).setNarrow(false);
    const AnalogRow row = analogRow(doc, 0);
    QCOMPARE(row[Narrow].checked, narrowFixed);
    QCOMPARE(row[Narrow].enabled, !narrowFixed);
    QCOMPARE(row[AuxRx].enabled, tqs);
}

void TestAnalogRows::frequencies_data() {
    QTest::addColumn<QByteArray>("counts"); // record bytes 0..7
    QTest::addColumn<int>("ifOffset");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("tx");
    QTest::newRow("900 MHz duplex receive below transmit")
        << QByteArray("\x02\x4E\x62\x02\x4A\xA2\x08\x00", 8) << 45 << "899.61250"
        << "938.61250";
    QTest::newRow("low band with +70 IF")
        << QByteArray("\x00\x56\x04\x00\x1F\x54\x0A\x00", 8) << 70 << "040.10000"
        << "040.10000";
    // A zero divider in bytes 6..7 makes both texts the nine-character zero form, whatever the
    // counts.
    QTest::newRow("divider 0 shows the zero form")
        << QByteArray("\x00\x56\x04\x00\x1F\x54\x00\x00", 8) << 70 << "000.00000"
        << "000.00000";
    // A fully erased record gives the zero form as well, here with a negative IF offset.
    QTest::newRow("erased divider shows the zero form")
        << QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8) << -45 << "000.00000"
        << "000.00000";
}

void TestAnalogRows::frequencies() {
    QFETCH(QByteArray, counts);
    QFETCH(int, ifOffset);
    QFETCH(QString, rx);
    QFETCH(QString, tx);
    // The IF offset is set per case because the receive text depends on it and the transmit text
    // does not.
    Document doc = startupDocument(8);
    doc.band.ifOffsetMHz = ifOffset;
    // The eight bytes go straight into record 7 of the image, past the record setters.
    for (int i = 0; i < 8; ++i)
        doc.image.set(ProgrammingImage::recordOffset(7) + i, uint8_t(counts[i]));
    const AnalogRow row = analogRow(doc, 7);
    QCOMPARE(row[RxFreq].text, rx);
    QCOMPARE(row[TxFreq].text, tx);
}

// Opening writes back exactly what the rows show, so showing a row before or after the
// opening is the same.
void TestAnalogRows::openingRepairsWhatTheRowShows() {
    Document doc = startupDocument(1);
    AnalogChannelRecord rec(doc.image, 2);
    rec.setField(AnalogField::ToneFlags, 0x1C); // emergency, dual tone, PL encode
    // 255 lies outside the code list. Band 1 forces narrow band, so clearing it leaves the record
    // at odds with the row too.
    rec.setRx1Code(255);
    rec.setNarrow(false);
    QVector<AnalogRow> before;
    // Snapshot of all 20 rows as shown before opening.
    for (int k = 0; k < 20; ++k)
        before << analogRow(doc, k);
    AnalogChannelRules(doc).openEditor();
    QVERIFY(!doc.dataSaved);
    // The erased code becomes 0, the index the row already showed. Emergency is dropped because
    // dual tone wins, and narrow is set again for band 1.
    QCOMPARE(rec.rx1Code(), 0);
    QVERIFY(rec.dualTone() && !rec.emergency() && rec.narrow());
    for (int k = 0; k < 20; ++k)
        QCOMPARE(analogRow(doc, k), before[k]);
    // After opening, the record needs no further repair.
    QVERIFY(!repairAnalogRecord(doc, 2));
}

void TestAnalogRows::openingTakesRecord19Divider() {
    Document doc = startupDocument(1);
    // openEditor takes the band divider from the last record, index 19.
    AnalogChannelRecord(doc.image, 19).setRefDivider(2048);
    AnalogChannelRules(doc).openEditor();
    QCOMPARE(doc.band.bandRefDivider, 2048);
    // An erased last record does not make the divider of new entries 65535.
    AnalogChannelRecord(doc.image, 19).setRefDivider(0xFFFF);
    // With record 19 erased, the divider comes from record 18 instead.
    AnalogChannelRecord(doc.image, 18).setRefDivider(1024);
    AnalogChannelRules(doc).openEditor();
    QCOMPARE(doc.band.bandRefDivider, 1024);
}

// Erased, empty and random memory all open: every row has a defined text for every cell.
void TestAnalogRows::anyImageOpens() {
    // The fixed seed 470 makes the random rounds repeatable. Round 0 is all 0xFF, round 1 all
    // zero, and rounds 2 to 49 are random bytes.
    QRandomGenerator random(470);
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes(384, round == 0 ? char(0xFF) : char(0));
        if (round > 1) {
            for (char& b : bytes)
                b = char(random.bounded(256));
        }
        Document doc(analogKit().profile);
        buildStartupImage(doc, 1);
        // The 384 bytes are loaded over a fresh band 1 startup document in each round.
        loadImage(doc, bytes, BandRecovery::File);
        AnalogChannelRules(doc).openEditor();
        for (int k = 0; k < 20; ++k) {
            const AnalogRow row = analogRow(doc, k);
            // Every frequency text keeps nine characters, as in "460.61250".
            QCOMPARE(row[RxFreq].text.size(), 9);
            QCOMPARE(row[TxFreq].text.size(), 9);
            QVERIFY(row[Squelch].index >= 0);
            // Emergency and dual tone never both show checked, even when random flags set both
            // bits.
            QVERIFY(!(row[Emergency].checked && row[DualTone].checked));
            for (Id list : {Rx1Code, Rx2Code, TxCode})
                QVERIFY(row[list].index >= -1 && row[list].index < row[list].entries.size());
        }
        // Whatever the records hold, the band divider ends up between 1 and 32767, so neither 0
        // nor an erased 0xFFFF is taken.
        QVERIFY(doc.band.bandRefDivider > 0 && doc.band.bandRefDivider < 32768);
    }
}

QTEST_APPLESS_MAIN(TestAnalogRows)
#include "tst_analog_rows.moc"
