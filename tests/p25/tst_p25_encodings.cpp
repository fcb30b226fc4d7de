/*
 * Runs data-driven Qt tests on the P25 encoding helpers: hex-pair and hex-text parsing, zero
 * padding, BCD frequency encoding, NAC text and bytes, and unit ID storage. Each *_data slot fills
 * a table, and QTest runs every row of it through the matching slot, which reads the columns with
 * QFETCH. The unit ID tests read image bytes 10 to 13 directly, so they depend on where
 * storeUnitId writes.
 */
#include "image/programming_image.h"
#include "p25/p25_encodings.h"

#include <QtTest>

// Registers BcdFrequency as a Qt metatype so it can be a test-table column and a QCOMPARE operand.
Q_DECLARE_METATYPE(BcdFrequency)

class TestP25Encodings : public QObject {
    Q_OBJECT
private slots:
    void hexPairToByte_data();
    void hexPairToByte();
    void isHexText_data();
    void isHexText();
    void padLeftZeros();
    void bcdRoundTrip_data();
    void bcdRoundTrip();
    void bcdDecodeOddBytes_data();
    void bcdDecodeOddBytes();
    void nac();
    void unitId_data();
    void unitId();
    void unitIdDisplay();
};

void TestP25Encodings::hexPairToByte_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // A leading blank gives 0 for its nibble, so " 7" yields 0x07.
    QTest::newRow("blank then 7") << " 7" << 0x07;
    QTest::newRow("7F") << "7F" << 0x7F;
    // A character outside 0-9 and A-F gives a 0 nibble, so "g1" yields 0x01.
    QTest::newRow("g1: not a digit counts 0") << "g1" << 0x01;
    QTest::newRow("a1: lower case is not a digit") << "a1" << 0x01;
    // One character fills both nibbles: "5" yields 0x55.
    QTest::newRow("one character is both digits") << "5" << 0x55;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("FF") << "FF" << 0xFF;
}

void TestP25Encodings::hexPairToByte() {
    QFETCH(QString, text);
    QFETCH(int, value);
    // The byte result is cast to int to match the int column in QCOMPARE.
    QCOMPARE(int(::hexPairToByte(text)), value);
}

void TestP25Encodings::isHexText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hex");
    QTest::newRow("1A3") << "1A3" << 3 << true;
    QTest::newRow("1a3 lower case") << "1a3" << 3 << false;
    // Text shorter than count is judged only on the characters it has, so "1A" passes for count 3.
    QTest::newRow("short text judged on what it has") << "1A" << 3 << true;
    QTest::newRow("unfilled place") << "2_3" << 3 << false;
    // Only the first count characters are checked, so the trailing G in "12G" is ignored at count
    // 2.
    QTest::newRow("only the first n") << "12G" << 2 << true;
}

void TestP25Encodings::isHexText() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, hex);
    QCOMPARE(::isHexText(text, count), hex);
}

void TestP25Encodings::padLeftZeros() {
    // Blanks are trimmed before padding, so " 12 " becomes "0012"; longer text is left as it is,
    // and empty text becomes all zeros.
    QCOMPARE(::padLeftZeros(QStringLiteral(" 12 "), 4), QStringLiteral("0012"));
    QCOMPARE(::padLeftZeros(QStringLiteral("12345"), 4), QStringLiteral("12345"));
    QCOMPARE(::padLeftZeros(QString(), 3), QStringLiteral("000"));
}

void TestP25Encodings::bcdRoundTrip_data() {
    QTest::addColumn<double>("mhz");
    QTest::addColumn<BcdFrequency>("bytes");
    // Each byte holds two decimal digits, most significant first, with three digits before the
    // point: 851.0125 gives 8,5,1,0,1,2,5,0 and so 0x85 0x10 0x12 0x50.
    QTest::newRow("851.0125") << 851.0125 << BcdFrequency{0x85, 0x10, 0x12, 0x50};
    QTest::newRow("136.5") << 136.5 << BcdFrequency{0x13, 0x65, 0x00, 0x00};
    QTest::newRow("460") << 460.0 << BcdFrequency{0x46, 0x00, 0x00, 0x00};
    QTest::newRow("160.61") << 160.61 << BcdFrequency{0x16, 0x06, 0x10, 0x00};
    QTest::newRow("999.99999") << 999.99999 << BcdFrequency{0x99, 0x99, 0x99, 0x99};
    // Eight digits leave five decimal places, so 470.00001 puts its last 1 in the low nibble of
    // the fourth byte.
    QTest::newRow("470.00001") << 470.00001 << BcdFrequency{0x47, 0x00, 0x00, 0x01};
}

void TestP25Encodings::bcdRoundTrip() {
    QFETCH(double, mhz);
    QFETCH(BcdFrequency, bytes);
    QCOMPARE(encodeBcdFrequency(mhz), bytes);
    // Decoding must give back the same frequency; QCOMPARE on doubles uses Qt's fuzzy comparison.
    QCOMPARE(decodeBcdFrequency(bytes), mhz);
}

void TestP25Encodings::bcdDecodeOddBytes_data() {
    QTest::addColumn<BcdFrequency>("bytes");
    QTest::addColumn<double>("mhz");
    // A nibble above 9 ends the digits, and here the result is 0.00851.
    QTest::newRow("letter ends the number") << BcdFrequency{0x85, 0x1A, 0x00, 0x00} << 0.00851;
    QTest::newRow("erased") << BcdFrequency{0xFF, 0xFF, 0xFF, 0xFF} << 0.0;
    QTest::newRow("empty") << BcdFrequency{0, 0, 0, 0} << 0.0;
}

void TestP25Encodings::bcdDecodeOddBytes() {
    QFETCH(BcdFrequency, bytes);
    QFETCH(double, mhz);
    QCOMPARE(decodeBcdFrequency(bytes), mhz);
}

void TestP25Encodings::nac() {
    // Only the low nibble of the first byte is used, so 0xF2 0x93 reads "293"; encodeNac writes
    // that nibble with a zero high nibble.
    QCOMPARE(nacText(0xF2, 0x93), QStringLiteral("293"));
    QCOMPARE(nacText(0x0F, 0x7E), QStringLiteral("F7E"));
    QCOMPARE(encodeNac(QStringLiteral("293")), (std::array<uint8_t, 2>{0x02, 0x93}));
    QCOMPARE(encodeNac(QStringLiteral("A9F")), (std::array<uint8_t, 2>{0x0A, 0x9F}));
}

void TestP25Encodings::unitId_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("bytes");
    // Seven digits are stored as BCD in four bytes with a zero leading nibble: "1234567" becomes
    // 01 23 45 67.
    QTest::newRow("seven digits") << "1234567"
                                  << "1234567" << QByteArray("\x01\x23\x45\x67", 4);
    QTest::newRow("padded") << "1234"
                            << "0001234" << QByteArray("\x00\x00\x12\x34", 4);
    QTest::newRow("single digit") << "7"
                                  << "0000007" << QByteArray("\x00\x00\x00\x07", 4);
    QTest::newRow("blanks trimmed") << "  42   "
                                    << "0000042" << QByteArray("\x00\x00\x00\x42", 4);
}

void TestP25Encodings::unitId() {
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);
    // Each row starts with a fresh image, so the bytes checked come only from storeUnitId.
    ProgrammingImage image;
    QCOMPARE(storeUnitId(image, entry), shown);
    // The uint8_t cast stops bytes above 0x7F from sign-extending before the comparison.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(image.at(10 + i)), int(uint8_t(bytes.at(i))));
    QCOMPARE(unitIdText(image), shown);
}

void TestP25Encodings::unitIdDisplay() {
    ProgrammingImage image;
    image.set(10, 0x00);
    image.set(11, 0x12);
    image.set(12, 0x34);
    image.set(13, 0x56);
    // The high nibble of byte 10 is not shown, so 00 12 34 56 reads "0123456".
    QCOMPARE(unitIdText(image), QStringLiteral("0123456"));
    // The 0xF in the high nibble of byte 10 stays hidden, while its low nibble F shows.
    image.set(10, 0xFF);
    image.set(11, 0xAB);
    QCOMPARE(unitIdText(image), QStringLiteral("FAB3456")); // nibbles above 9 show as letters
}

QTEST_APPLESS_MAIN(TestP25Encodings)
#include "tst_p25_encodings.moc"
