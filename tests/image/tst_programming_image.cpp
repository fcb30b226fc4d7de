/*
 * Checks ProgrammingImage, a byte image of up to 385 bytes, and AnalogChannelRecord, which reads
 * and writes one 16-byte record in it starting at 32 + 16 × index. The checksum is a sum modulo
 * 256 over all but five indices, and markImageChanged stores it. The setters, of bits and of
 * record fields, are expected to change only their own bits.
 */
#include "analog/analog_channel_record.h"
#include "image/programming_image.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "support/kits.h"

#include <QtTest>

class TestProgrammingImage : public QObject {
    Q_OBJECT
private slots:
    void checksum_data();
    void checksum();
    void markImageChanged();
    void bitsChangeOnlyTheirOwn();
    void loadBytes();
    void radioName();
    void analogRecordFields();
    void analogSquelch_data();
    void analogSquelch();
    void analogSettersTouchOnlyTheirBits();
};

void TestProgrammingImage::checksum_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sum");
    QTest::newRow("all zero") << QByteArray(385, '\0') << 0;
    // 380 bytes count, so all 255 sums to 380 × 255 = 96900, which is 132 modulo 256; indices 1,
    // 14, 15, 383 and 384 are left out.
    QTest::newRow("all 255") << QByteArray(385, '\xFF') << (380 * 255) % 256;
    QByteArray skipped(385, '\0');
    skipped[1] = 9;
    skipped[14] = 1;
    skipped[15] = 35;
    skipped[383] = 77;
    skipped[384] = 5;
    QTest::newRow("home, firmware, checksum and spare do not count") << skipped << 0;
    QByteArray wraps(385, '\0');
    wraps[0] = char(200);
    wraps[382] = char(100);
    // 200 + 100 = 300, which wraps to 44.
    QTest::newRow("modulo 256") << wraps << 44;
}

void TestProgrammingImage::checksum() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, sum);
    ProgrammingImage image;
    image.loadBytes(bytes);
    QCOMPARE(int(image.checksum()), sum);
    // Asked twice because computing the sum must not change the bytes it counts.
    QCOMPARE(int(image.checksum()), sum);
}

void TestProgrammingImage::markImageChanged() {
    Document doc(analogKit().profile);
    doc.image.set(0, 20);
    QVERIFY(doc.dataSaved);
    // set alone leaves dataSaved true; markImageChanged clears it and stores the checksum, here
    // the 20 at offset 0.
    doc.markImageChanged();
    QVERIFY(!doc.dataSaved);
    QCOMPARE(int(doc.image.at(ImageOffset::Checksum)), 20);
}

void TestProgrammingImage::bitsChangeOnlyTheirOwn() {
    ProgrammingImage image;
    image.set(5, 0xA5);
    image.setBit(5, 1, true);
    QCOMPARE(int(image.at(5)), 0xA7);
    image.setBit(5, 7, false);
    QCOMPARE(int(image.at(5)), 0x27);
    // setBits takes the mask and then the value, so only the low nibble changes, to 8, and 0x27
    // becomes 0x28.
    image.setBits(5, 0x0F, 0xF8);
    QCOMPARE(int(image.at(5)), 0x28);
    QVERIFY(image.bit(5, 3));
    QVERIFY(!image.bit(5, 0));
}

void TestProgrammingImage::loadBytes() {
    ProgrammingImage image;
    image.set(384, 9);
    image.loadBytes(QByteArray(384, '\x11'));
    QCOMPARE(int(image.at(383)), 0x11);
    QCOMPARE(int(image.at(384)), 9); // a 384-byte file leaves the spare byte alone
    image.loadBytes(QByteArray(400, '\x22'));
    QCOMPARE(int(image.at(384)), 0x22); // at most 385 bytes are taken
    QCOMPARE(image.radioBytes().size(), 384);
}

void TestProgrammingImage::radioName() {
    ProgrammingImage image;
    image.setRadioNameText(QStringLiteral("SITE 4"));
    // The name is padded with spaces to 15 characters, 6 plus 9, and bytes 367 and 383 stay zero.
    QCOMPARE(image.radioNameText(), QStringLiteral("SITE 4         "));
    QCOMPARE(int(image.at(367)), 0);
    QCOMPARE(int(image.at(383)), 0);
}

void TestProgrammingImage::analogRecordFields() {
    ProgrammingImage image;
    AnalogChannelRecord rec(image, 19);
    rec.setRxCount(142978);
    rec.setTxCount(150178);
    rec.setRefDivider(2048);
    // The base is 336 here. Counts are stored high byte first: 142978 is 0x022E82, stored as 2,
    // 46, 130; 150178 is 0x024AA2, stored as 2, 74, 162; the divider 2048 is stored as 8, 0.
    const int base = 32 + 16 * 19;
    QCOMPARE(int(image.at(base + 0)), 2);
    QCOMPARE(int(image.at(base + 1)), 46);
    QCOMPARE(int(image.at(base + 2)), 130);
    QCOMPARE(int(image.at(base + 3)), 2);
    QCOMPARE(int(image.at(base + 4)), 74);
    QCOMPARE(int(image.at(base + 5)), 162);
    QCOMPARE(int(image.at(base + 6)), 8);
    QCOMPARE(int(image.at(base + 7)), 0);
    QCOMPARE(base + 15, 351); // the last record ends before the unused area
    // These fit count / 160 with this divider: 150178 / 160 = 938.6125, and 142978 / 160 =
    // 893.6125, which rxMHz(-45) raises by 45.
    QCOMPARE(rec.txMHz(), 938.6125);
    QCOMPARE(rec.rxMHz(-45), 938.6125);

    rec.setTxOffsetSteps(-10);
    // Stored as one two's-complement byte, 256 − 10 = 246, and read back signed.
    QCOMPARE(int(image.at(base + 11)), 246);
    QCOMPARE(rec.txOffsetSteps(), -10);

    rec.setRefDivider(0);
    QVERIFY(!rec.hasUsableDivider());
    QCOMPARE(rec.txMHz(), 0.0);
    rec.setRefDivider(0xFFFF);
    QVERIFY(!rec.hasUsableDivider());
}

void TestProgrammingImage::analogSquelch_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("position");
    QTest::newRow("00 CTCSS") << 0 << 0;
    QTest::newRow("01 DCS") << 1 << 1;
    QTest::newRow("10 shows INV DCS") << 2 << 2;
    QTest::newRow("11 INV DCS") << 3 << 2;
}

void TestProgrammingImage::analogSquelch() {
    QFETCH(int, bits);
    QFETCH(int, position);
    ProgrammingImage image;
    AnalogChannelRecord rec(image, 0);
    // 0x9F leaves bits 5 and 6 clear for the squelch field; 10 and 11 both read as position 2.
    rec.setField(AnalogField::ToneFlags, 0x9F | (bits << 5));
    QCOMPARE(int(rec.squelch()), position);
    rec.setSquelch(AnalogChannelRecord::InvDcs);
    // INV DCS writes 11, so 0x9F | 0x60 = 0xFF; DCS writes 01, so 0x9F | 0x20 = 0xBF.
    QCOMPARE(rec.field(AnalogField::ToneFlags), 0xFF); // always 11, other bits kept
    rec.setSquelch(AnalogChannelRecord::Dcs);
    QCOMPARE(rec.field(AnalogField::ToneFlags), 0xBF);
}

void TestProgrammingImage::analogSettersTouchOnlyTheirBits() {
    ProgrammingImage image;
    AnalogChannelRecord rec(image, 3);
    rec.setField(AnalogField::ToneFlags, 0x80);
    rec.setField(AnalogField::OptionFlags, 0xF8);
    rec.setLockTone(3);
    rec.setEmergency(true);
    rec.setDualTone(true);
    rec.setPlEncode(true);
    QCOMPARE(rec.field(AnalogField::ToneFlags), 0x80 | 0x1F);
    rec.setLockTone(1);
    // The preset 0x80 survives, and lock tone 1 clears only 0x02 of the 0x1F that lock tone 3 and
    // the three flags set.
    QCOMPARE(rec.field(AnalogField::ToneFlags), 0x80 | 0x1D);
    rec.setNarrow(true);
    rec.setCourtesy(true);
    rec.setAuxRx(true);
    QCOMPARE(rec.field(AnalogField::OptionFlags), 0xFF);
    rec.setCourtesy(false);
    // Over the preset 0xF8 the three option setters fill 0x07, and clearing courtesy takes away
    // 0x02 alone.
    QCOMPARE(rec.field(AnalogField::OptionFlags), 0xFD);
    QVERIFY(rec.narrow() && rec.auxRx() && !rec.courtesy());
    QCOMPARE(rec.lockTone(), 1);
}

QTEST_APPLESS_MAIN(TestProgrammingImage)
#include "tst_programming_image.moc"
