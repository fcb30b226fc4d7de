/*
 * Checks the P25 model's channel record layout and band handling by reading single bytes back from
 * the programming image. Each test builds a document from the P25 kit's profile. It then writes
 * through P25ChannelRecord setters, buildStartupImage, the band plan's resetChannels or loadImage.
 * Records start at offset 32 and lie 16 bytes apart, and byte 2 holds the band code with one bit
 * per band. The tests read these offsets directly, so a layout change shows up here first.
 */
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_band_plan.h"
#include "p25/p25_channel_record.h"
#include "support/image_fixture.h"
#include "support/kits.h"

#include <QtTest>

// The P25 model's record layout, start-up image, band reset and band recovery.
class TestP25BandPlan : public QObject {
    Q_OBJECT
private slots:
    void recordFields();
    void startupImageBand0();
    void startupBands_data();
    void startupBands();
    void reset();
    void recovery_data();
    void recovery();
};

void TestP25BandPlan::recordFields() {
    ProgrammingImage image;
    P25ChannelRecord rec(image, 2);
    // The frequency is stored as BCD digits: 851.0125 puts 0x85 in the record's first byte and
    // 0x50 in its fourth.
    rec.setTxFreqBcd(encodeBcdFrequency(851.0125));
    // Record k begins at 32 + 16 * k, so record 2 begins at 32 + 32 = 64.
    const int base = 32 + 32;
    QCOMPARE(int(image.at(base)), 0x85);
    QCOMPARE(int(image.at(base + 3)), 0x50);
    QCOMPARE(rec.txMHz(), 851.0125);
    // A three-digit NAC fills two bytes, "F7E" becoming 0x0F at offset 12 and 0x7E at offset 13.
    rec.setNac(P25ChannelRecord::Rx2Code, QStringLiteral("F7E"));
    QCOMPARE(int(image.at(base + 12)), 0x0F);
    QCOMPARE(int(image.at(base + 13)), 0x7E);
    QCOMPARE(rec.nac(P25ChannelRecord::Rx2Code), QStringLiteral("F7E"));

    rec.setField(P25Field::KeyPwrFlags, 0x40 | 0x30); // bit 6 belongs to nobody and must survive
    QCOMPARE(rec.power(), 2);                         // index 3 shows as 2
    QCOMPARE(rec.storedPower(), 3);
    rec.setKey(15);
    rec.setEncrypt(true);
    // Starting from 0x70, key 15 fills the low nibble to give 0x7F, and encrypt adds 0x80 to reach
    // 0xFF.
    QCOMPARE(rec.field(P25Field::KeyPwrFlags), 0xFF);
    rec.setPower(1);
    // Power 1 clears bit 5 and leaves 0x10 of the power bits, so 0xFF becomes 0xDF. The key nibble
    // is untouched.
    QCOMPARE(rec.field(P25Field::KeyPwrFlags), 0xDF);
    QCOMPARE(rec.key(), 15);

    // Starting the byte at zero makes the expected value exactly the bits these three setters
    // write.
    rec.setField(P25Field::ChanFlags, 0);
    rec.setLockTone(3);
    rec.setApco(true);
    rec.setCourtesy(true);
    QCOMPARE(rec.field(P25Field::ChanFlags), 0xC0 | 0x21);
    QCOMPARE(rec.lockTone(), 3);
}

void TestP25BandPlan::startupImageBand0() {
    Document doc(p25Kit().profile);
    buildStartupImage(doc, 0);
    // 160.61 MHz both ways, codes 0/1 0/0 0/2, key/power byte 32; narrow (bit 1) in the
    // first eleven records only.
    const QByteArray record("\x16\x06\x10\x00\x16\x06\x10\x00\x00\x01\x00\x00\x00\x02\x00\x20", 16);
    QByteArray narrow = record;
    // The narrow copy differs only in byte 14, set to 2, the same narrow value that startupBands
    // checks.
    narrow[14] = 2;
    const QByteArray expected = expectedStartupImage(
        {{0, 1}, {1, 1}, {2, 1}, {3, 75}, {4, 30}, {5, 43}, {13, 1}}, record, narrow, 11, 68);
    QCOMPARE(allBytes(doc.image), expected);
    QCOMPARE(doc.band.bandIndex, 0);
    QCOMPARE(doc.band.bandLowMHz, 136.0f);
    QCOMPARE(doc.band.bandHighMHz, 174.0f);
}

void TestP25BandPlan::startupBands_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("bandCode");
    QTest::addColumn<QByteArray>("frequency");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::newRow("1 UHF 350") << 1 << 2 << QByteArray("\x38\x06\x12\x50") << false << 350.0f
                               << 400.0f;
    QTest::newRow("2 UHF 400") << 2 << 4 << QByteArray("\x41\x06\x12\x50") << false << 400.0f
                               << 470.0f;
    QTest::newRow("3 UHF 450") << 3 << 8 << QByteArray("\x46\x06\x12\x50") << true << 450.0f
                               << 530.0f;
    QTest::newRow("4 800") << 4 << 16 << QByteArray("\x77\x06\x12\x50") << false << 764.0f
                           << 870.0f;
}

void TestP25BandPlan::startupBands() {
    QFETCH(int, band);
    QFETCH(int, bandCode);
    QFETCH(QByteArray, frequency);
    QFETCH(bool, narrow);
    QFETCH(float, low);
    QFETCH(float, high);
    Document doc(p25Kit().profile);
    buildStartupImage(doc, band);
    // Byte 2 holds one bit per band: band 1 gives 2, band 4 gives 16, as recovery reads it back.
    QCOMPARE(int(doc.image.at(2)), bandCode);
    for (int k = 0; k < 20; ++k) {
        const int base = 32 + 16 * k;
        for (int i = 0; i < 4; ++i) {
            // Bytes 0-3 and 4-7 of each record get the same four frequency bytes.
            QCOMPARE(int(doc.image.at(base + i)), int(uint8_t(frequency.at(i))));
            QCOMPARE(int(doc.image.at(base + 4 + i)), int(uint8_t(frequency.at(i))));
        }
        // Only band 3 marks records narrow, and only records 0 to 10.
        QCOMPARE(int(doc.image.at(base + 14)), (narrow && k <= 10) ? 2 : 0);
        QCOMPARE(int(doc.image.at(base + 15)), 32);
    }
    QCOMPARE(doc.band.bandLowMHz, low);
    QCOMPARE(doc.band.bandHighMHz, high);
    // Byte 383 carries the image checksum, so a start-up image must end with it refreshed.
    QCOMPARE(doc.image.at(383), doc.image.checksum());
}

void TestP25BandPlan::reset() {
    Document doc(p25Kit().profile);
    buildStartupImage(doc, 0);
    // Corrupts record 0's key/power byte so the reset is seen to rewrite it to 32.
    doc.image.set(32 + 15, 0xFF);
    // Only the band index changes. resetChannels rebuilds everything from it: band code 16,
    // 770.6125 MHz in every record and limits of 764-870.
    doc.band.bandIndex = 4;
    doc.profile().bandPlan->resetChannels(doc);
    QCOMPARE(int(doc.image.at(2)), 16);
    for (int k = 0; k < 20; ++k) {
        P25ChannelRecord rec(doc.image, k);
        QCOMPARE(rec.txMHz(), 770.6125);
        QCOMPARE(rec.rxMHz(), 770.6125);
        QCOMPARE(rec.field(P25Field::ChanFlags), 0);
        QCOMPARE(rec.field(P25Field::KeyPwrFlags), 32);
        QCOMPARE(rec.codeIndex(P25ChannelRecord::Rx2Code), 2);
    }
    QCOMPARE(doc.band.bandLowMHz, 764.0f);
    QCOMPARE(doc.band.bandHighMHz, 870.0f);
}

void TestP25BandPlan::recovery_data() {
    QTest::addColumn<int>("bandCode");
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("low");
    QTest::newRow("bit 0") << 0x01 << 0 << 136.0f;
    QTest::newRow("bit 3") << 0x08 << 3 << 450.0f;
    // 0x14 has bits 2 and 4 set; the lower one selects band 2.
    QTest::newRow("lowest bit wins") << 0x14 << 2 << 400.0f;
    QTest::newRow("bit 4") << 0x10 << 4 << 764.0f;
    // 0xE0 sets none of the low five bits, so the band is expected to stay at 1, the band the
    // start-up image was built for.
    QTest::newRow("no band bit keeps band 1") << 0xE0 << 1 << 350.0f;
}

void TestP25BandPlan::recovery() {
    QFETCH(int, bandCode);
    QFETCH(int, band);
    QFETCH(float, low);
    Document doc(p25Kit().profile);
    buildStartupImage(doc, 1);
    // Byte 0 holds the channel count; 12 must survive the reload unchanged.
    doc.image.set(0, 12);
    doc.image.set(2, uint8_t(bandCode));
    // With BandRecovery::Read, the band is re-derived from the code byte just written.
    loadImage(doc, doc.image.radioBytes(), BandRecovery::Read);
    QCOMPARE(doc.band.bandIndex, band);
    QCOMPARE(doc.band.bandLowMHz, low);
    QCOMPARE(doc.channelCount, 12);
}

QTEST_APPLESS_MAIN(TestP25BandPlan)
#include "tst_p25_band_plan.moc"
