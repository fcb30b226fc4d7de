/*
 * Checks the conversions between the image's numbers and the text shown in forms, with no
 * application object. These cover hex bytes, frequencies in a fixed nine-character form, leading
 * numbers read out of masked text, and step counts derived from a frequency and a divider. The
 * count slots tie encoding to display, since a count turned back into a frequency must show the
 * same text as the count times its step. The last slot pins the sizes and sample entries of the
 * code tables that fill the forms' lists.
 */
#include "image/code_tables.h"
#include "image/conversions.h"

#include <QtTest>

class TestEncodings : public QObject {
    Q_OBJECT
private slots:
    void byteToHex_data();
    void byteToHex();
    void formatFreqText_data();
    void formatFreqText();
    void parseLeadingNumber_data();
    void parseLeadingNumber();
    void numberToText_data();
    void numberToText();
    void signedNumberText();
    void counts_data();
    void counts();
    void snappedDisplay_data();
    void snappedDisplay();
    void frequencyBoxTextFallback();
    void tables();
};

// Two upper-case hex digits, with a leading zero below 16, so 10 gives "0A".
void TestEncodings::byteToHex_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00";
    QTest::newRow("seven") << 7 << "07";
    QTest::newRow("ten") << 10 << "0A";
    QTest::newRow("high") << 0xC3 << "C3";
    QTest::newRow("max") << 255 << "FF";
}

void TestEncodings::byteToHex() {
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(::byteToHex(static_cast<uint8_t>(value)), text);
}

void TestEncodings::formatFreqText_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // Every row's output has three digits before the point and five after, padded with zeros on
    // both sides.
    QTest::newRow("four decimals") << "938.6125"
                                   << "938.61250";
    QTest::newRow("two digits before point") << "40.1"
                                             << "040.10000";
    QTest::newRow("two decimals") << "160.61"
                                  << "160.61000";
    QTest::newRow("full width unchanged") << "851.00625"
                                          << "851.00625";
    QTest::newRow("whole number") << "450"
                                  << "450.00000";
    QTest::newRow("zero") << "0"
                          << "000.00000";
    QTest::newRow("empty") << ""
                           << "000.00000";
    QTest::newRow("below one") << ".00851"
                               << "000.00851";
    QTest::newRow("one digit") << "5"
                               << "005.00000";
    QTest::newRow("longer is cut") << "851.006251"
                                   << "851.00625";
    // Odd dividers give many decimals: the point still lands in its place.
    QTest::newRow("longer below 100") << "74.8262185"
                                      << "074.82621";
    QTest::newRow("longer below 1") << ".0085123456"
                                    << "000.00851";
}

void TestEncodings::formatFreqText() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(::formatFreqText(input), output);
}

void TestEncodings::parseLeadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "851.0125" << 851.0125;
    QTest::newRow("blanks ignored") << " 1 2.5 " << 12.5;
    // Blanks are skipped but the unfilled prompt _ is not, so reading 45_.1___ ends at 45 and the
    // .1 is lost.
    QTest::newRow("unfilled mask ends the number") << "45_.1___" << 45.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("negative") << "-5.5" << -5.5;
    QTest::newRow("point only") << "." << 0.0;
}

void TestEncodings::parseLeadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(::parseLeadingNumber(text), value);
}

void TestEncodings::numberToText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << 450.0 << "450";
    QTest::newRow("trailing zeros dropped") << 160.61 << "160.61";
    // Values below one lose their leading zero, also after a minus sign.
    QTest::newRow("below one") << 0.00851 << ".00851";
    QTest::newRow("negative below one") << -0.5 << "-.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("no exponent when small") << 0.000001 << ".000001";
    QTest::newRow("no exponent when large") << 1e16 << "10000000000000000";
    // 1/3 shows as fifteen 3s: the value is shown to 15 significant digits, and the leading zero
    // is neither counted nor shown.
    QTest::newRow("15 significant digits") << 1.0 / 3.0 << ".333333333333333";
    // A decoded count carries floating-point noise that the 15 digits absorb.
    QTest::newRow("decoded count") << 142978 * 12.8 / 2048 - 45 << "848.6125";
}

// The last row works out as 142978 × 12.8 / 2048 = 893.6125, and minus 45 gives 848.6125, which
// the text must show exactly.
void TestEncodings::numberToText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(::numberToText(value), text);
}

// Non-negative numbers get a leading blank where negatives get a minus, so a range message built
// from two of them carries a double blank after "of".
void TestEncodings::signedNumberText() {
    QCOMPARE(::signedNumberText(136), QStringLiteral(" 136"));
    QCOMPARE(::signedNumberText(29.7f), QStringLiteral(" 29.7"));
    QCOMPARE(::signedNumberText(0), QStringLiteral(" 0"));
    QCOMPARE(::signedNumberText(-45), QStringLiteral("-45"));
    QCOMPARE(QStringLiteral("Data must be in the range of ") + ::signedNumberText(136) + "-" +
                 ::signedNumberText(174),
             QStringLiteral("Data must be in the range of  136- 174"));
}

void TestEncodings::counts_data() {
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("divider");
    QTest::addColumn<int>("ifOffset");
    QTest::addColumn<int>("count");
    // Each row adds the offset to the frequency before counting: 938.6125 MHz at divider 2048, the
    // grid that the display rows name as 6.25 kHz, is 938612500 / 6250 = 150178 steps.
    QTest::newRow("tx 938.6125") << 938.6125 << 2048 << 0 << 150178;
    QTest::newRow("rx 938.6125 -45") << 938.6125 << 2048 << -45 << 142978;
    QTest::newRow("rx 899.6125 +45") << 899.6125 << 2048 << 45 << 151138;
    QTest::newRow("tx 40.1") << 40.1 << 2560 << 0 << 8020;
    QTest::newRow("rx 40.1 +70") << 40.1 << 2560 << 70 << 22020;
    QTest::newRow("tx 460.6125") << 460.6125 << 1024 << 0 << 36849;
    QTest::newRow("rx 40.000 +70") << 40.0 << 2560 << 70 << 22000;
    QTest::newRow("rx 460.000 -45") << 460.0 << 1024 << -45 << 33200;
    QTest::newRow("tx 460.000") << 460.0 << 1024 << 0 << 36800;
    QTest::newRow("tx 897.6125 band 7") << 897.6125 << 2048 << 0 << 143618;
    // 450.01 MHz is 36000.8 steps of 12.5 kHz; the fraction is dropped, which gives 36000 rather
    // than 36001.
    QTest::newRow("off grid snaps down") << 450.01 << 1024 << 0 << 36000;
}

void TestEncodings::counts() {
    QFETCH(double, mhz);
    QFETCH(int, divider);
    QFETCH(int, ifOffset);
    QFETCH(int, count);
    // The offset is added in MHz before scaling to Hz, so 938.6125 - 45 counts at 893.6125 MHz,
    // which is 142978 steps.
    const int n = freqToCount((mhz + ifOffset) * 1e6, divider);
    QCOMPARE(n, count);
    // Decoding gives the frequency back on the step grid.
    QCOMPARE(frequencyBoxText(countToFreq(n, divider) - ifOffset),
             frequencyBoxText(n * stepHz(divider) / 1e6 - ifOffset));
}

void TestEncodings::snappedDisplay_data() {
    QTest::addColumn<double>("mhz");
    QTest::addColumn<int>("divider");
    QTest::addColumn<QString>("shown");
    // 851.01 MHz is 136161.6 steps of 6.25 kHz; dropping the fraction and multiplying back gives
    // 851.00625.
    QTest::newRow("6.25 kHz grid") << 851.01 << 2048 << "851.00625";
    QTest::newRow("12.5 kHz grid") << 450.01 << 1024 << "450.00000";
    QTest::newRow("exact multiple kept") << 155.025 << 2048 << "155.02500";
    QTest::newRow("5 kHz") << 155.005 << 2560 << "155.00500";
}

void TestEncodings::snappedDisplay() {
    QFETCH(double, mhz);
    QFETCH(int, divider);
    QFETCH(QString, shown);
    const int n = freqToCount(mhz * 1e6, divider);
    QCOMPARE(frequencyBoxText(n * stepHz(divider) / 1e6), shown);
}

void TestEncodings::frequencyBoxTextFallback() {
    // Values the nine-character form cannot hold show as the zero form, never as garbage.
    QCOMPARE(frequencyBoxText(-45.0), QStringLiteral("000.00000"));
    QCOMPARE(frequencyBoxText(0.0), QStringLiteral("000.00000"));
    QCOMPARE(frequencyBoxText(1200.0), QStringLiteral("000.00000"));
    QCOMPARE(frequencyBoxText(0.00851), QStringLiteral("000.00851"));
}

void TestEncodings::tables() {
    using namespace CodeTables;
    QCOMPARE(ctcss().size(), 39);
    QCOMPARE(ctcss().first(), QStringLiteral("67.0"));
    QCOMPARE(ctcss().at(12), QStringLiteral("100.0"));
    QCOMPARE(ctcss().last(), QStringLiteral("250.3"));
    QCOMPARE(dcs().size(), 83);
    QCOMPARE(dcs().at(0), QStringLiteral("023"));
    QCOMPARE(dcs().at(29), QStringLiteral("205"));
    QCOMPARE(dcs().at(82), QStringLiteral("754"));
    // removeDuplicates returns how many entries it removed, so 0 proves that the 83 DCS codes all
    // differ.
    QStringList unique = dcs();
    QCOMPARE(unique.removeDuplicates(), 0);

    QCOMPARE(sampleTimes().size(), 10);
    QCOMPARE(sampleTimes().at(2), QStringLiteral("0.75 Sec"));
    // 43 entries from " 30 Sec" to "240 Sec" fit a 5-second step, which puts " 95 Sec" at 13 and
    // "100 Sec" at 14; values under 100 are padded to three characters.
    QCOMPARE(timeOuts().size(), 43);
    QCOMPARE(timeOuts().first(), QStringLiteral(" 30 Sec"));
    QCOMPARE(timeOuts().at(13), QStringLiteral(" 95 Sec"));
    QCOMPARE(timeOuts().at(14), QStringLiteral("100 Sec"));
    QCOMPARE(timeOuts().last(), QStringLiteral("240 Sec"));
    QCOMPARE(channelCounts().first(), QStringLiteral(" 1"));
    QCOMPARE(channelCounts().at(9), QStringLiteral("10"));
    QCOMPARE(channelCounts().size(), 20);
    QCOMPARE(encryptionKeys().size(), 16);
    QCOMPARE(encryptionKeys().at(8), QStringLiteral(" 9"));
    QCOMPARE(powerLevels(true), (QStringList{".25W", ".50W", "1.0W"}));
    QCOMPARE(powerLevels(false), (QStringList{"0.5W", "1.0W", "2.0W"}));
    QCOMPARE(lockTonesAnalog().at(3), QStringLiteral("847.5"));
    QCOMPARE(lockTonesP25().at(3), QStringLiteral("847"));
}

// No application object is created, so these conversions are exercised without widgets or fonts.
QTEST_APPLESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
