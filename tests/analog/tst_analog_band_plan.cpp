/*
 * Checks the analog model's band plan through whole documents. It covers the start-up image for
 * each stored band and the channel reset for each band and build. It also covers the IF and step
 * labels, band recovery when an image is loaded, and a reset followed by reopening the saved
 * bytes. Each test makes a Document on the analog kit's profile, usually fills it with
 * buildStartupImage, and then compares image bytes and the document's band fields with fixed
 * expectations.
 */
#include "analog/analog_band_plan.h"
#include "analog/analog_channel_record.h"
#include "image/conversions.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

#include "support/image_fixture.h"
#include "support/kits.h"

#include <QtTest>

class TestAnalogBandPlan : public QObject {
    Q_OBJECT
private slots:
    void analogStartupImageBand1();
    void analogStartupBands_data();
    void analogStartupBands();
    void analogReset_data();
    void analogReset();
    void analogResetKeepsOtherBytes();
    void analogLabels();
    void analogRecovery_data();
    void analogRecovery();
    void analogRecoveryForms();
    void resetThenReopen_data();
    void resetThenReopen();
};

void TestAnalogBandPlan::analogStartupImageBand1() {
    Document doc(analogKit().profile);
    // Start-up with stored band 1; every byte is then compared, not only the band fields.
    buildStartupImage(doc, 1);
    // VHF: rx 0,160,162 tx 0,125,122, divider 10,0, codes 0,1,2, offset 10, narrow in band 1.
    const QByteArray record("\x00\xA0\xA2\x00\x7D\x7A\x0A\x00\x00\x01\x02\x0A\x00\x00\x00\x01", 16);
    // The fixture helper builds the whole expected image from the listed offset/value pairs, with
    // the same record passed twice.
    const QByteArray expected = expectedStartupImage(
        {{0, 1}, {1, 1}, {2, 34}, {3, 75}, {4, 30}, {5, 3}, {8, 65}, {9, 1}, {10, 1}}, record,
        record, 0, 33);
    QCOMPARE(allBytes(doc.image), expected);
    QVERIFY(doc.dataSaved);
    QCOMPARE(doc.channelCount, 1);
    QCOMPARE(doc.band.bandIndex, 1);
    QCOMPARE(doc.band.bandRefDivider, 2560);
    QCOMPARE(doc.band.ifMHz, 45);
    QCOMPARE(doc.band.ifOffsetMHz, 45);
    QCOMPARE(doc.band.bandLowMHz, 136.0f);
    QCOMPARE(doc.band.bandHighMHz, 174.0f);
    QVERIFY(!doc.fullDuplex);
}

void TestAnalogBandPlan::analogStartupBands_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("bandCode");
    QTest::addColumn<QByteArray>("record"); // bytes 0..11 and 14, 15 of every record
    QTest::addColumn<int>("ifMHz");
    QTest::addColumn<int>("ifOffset");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    // Each int is appended as a char, so values above 127 are stored negative; the record bytes
    // are read back through uint8_t where that matters.
    auto rec = [](std::initializer_list<int> b) {
        QByteArray a;
        for (int v : b)
            a.append(char(v));
        return a;
    };
    QTest::newRow("0 low band") << 0 << 0 << 161
                                << rec({0, 86, 4, 0, 31, 84, 10, 0, 0, 1, 2, 10, 0, 0}) << 70 << 70
                                << 29.7f << 50.0f;
    QTest::newRow("2 UHF 405") << 2 << 2 << 36
                               << rec({0, 143, 241, 0, 129, 225, 4, 0, 0, 1, 2, 4, 0, 0}) << 45
                               << 45 << 390.0f << 490.0f;
    QTest::newRow("3 UHF 450 narrow")
        << 3 << 3 << 4 << rec({0, 129, 225, 0, 143, 241, 4, 0, 0, 1, 2, 4, 0, 1}) << 45 << -45
        << 450.0f << 490.0f;
    QTest::newRow("4 700") << 4 << 4 << 40
                           << rec({1, 253, 194, 1, 225, 162, 8, 0, 0, 1, 2, 32, 0, 0}) << 45 << 45
                           << 764.0f << 806.0f;
    QTest::newRow("5 800") << 5 << 5 << 40
                           << rec({2, 25, 226, 1, 253, 194, 8, 0, 0, 1, 2, 32, 0, 0}) << 45 << 45
                           << 806.0f << 824.0f;
    QTest::newRow("6 850") << 6 << 6 << 8 << rec({1, 253, 194, 2, 25, 226, 8, 0, 0, 1, 2, 32, 0, 0})
                           << 45 << -45 << 850.0f << 870.0f;
    QTest::newRow("7 897") << 7 << 7 << 40 << rec({2, 77, 34, 2, 49, 2, 8, 0, 0, 1, 2, 32, 0, 0})
                           << 45 << 45 << 897.0f << 902.0f;
    QTest::newRow("8 936") << 8 << 8 << 8 << rec({2, 46, 130, 2, 74, 162, 8, 0, 0, 1, 2, 32, 0, 0})
                           << 45 << -45 << 936.0f << 941.0f;
    // Stored values out of range, 9 here and -1 below, fall back to band 8 with band 8's record,
    // IF and limits.
    QTest::newRow("9 takes band 8")
        << 9 << 8 << 8 << rec({2, 46, 130, 2, 74, 162, 8, 0, 0, 1, 2, 32, 0, 0}) << 45 << -45
        << 936.0f << 941.0f;
    QTest::newRow("-1 takes band 8")
        << -1 << 8 << 8 << rec({2, 46, 130, 2, 74, 162, 8, 0, 0, 1, 2, 32, 0, 0}) << 45 << -45
        << 936.0f << 941.0f;
}

void TestAnalogBandPlan::analogStartupBands() {
    QFETCH(int, stored);
    QFETCH(int, band);
    QFETCH(int, bandCode);
    QFETCH(QByteArray, record);
    QFETCH(int, ifMHz);
    QFETCH(int, ifOffset);
    QFETCH(float, low);
    QFETCH(float, high);
    Document doc(analogKit().profile);
    buildStartupImage(doc, stored);
    // Byte 2 of the image holds the band code that each row expects.
    QCOMPARE(int(doc.image.at(2)), bandCode);
    // Only the first and last of the 20 records are checked. Records start at 32 and are 16 bytes
    // long, so k = 19 gives base 32 + 304 = 336.
    for (int k : {0, 19}) {
        const int base = 32 + 16 * k;
        for (int i = 0; i < 12; ++i)
            QCOMPARE(int(doc.image.at(base + i)), int(uint8_t(record.at(i))));
        QCOMPARE(int(doc.image.at(base + 12)), 0);
        QCOMPARE(int(doc.image.at(base + 13)), 0);
        // Bytes 12 and 13 of each row are compared without the uint8_t cast, which only holds
        // because the rows put 0 or 1 there.
        QCOMPARE(int(doc.image.at(base + 14)), int(record.at(12)));
        // Start-up leaves byte 15 at 0 except for the narrow marks of bands 1 and 3.
        QCOMPARE(int(doc.image.at(base + 15)), int(record.at(13)));
    }
    QCOMPARE(doc.band.bandIndex, band);
    QCOMPARE(doc.band.ifMHz, ifMHz);
    QCOMPARE(doc.band.ifOffsetMHz, ifOffset);
    QCOMPARE(doc.band.bandLowMHz, low);
    QCOMPARE(doc.band.bandHighMHz, high);
    // Start-up must leave byte 383 equal to the image's computed checksum.
    QCOMPARE(doc.image.at(383), doc.image.checksum());
    QCOMPARE(doc.image.radioNameText(), QStringLiteral("TALVERN COMMS  "));
}

void TestAnalogBandPlan::analogReset_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("duplex");
    QTest::addColumn<double>("rxMHz");
    QTest::addColumn<double>("txMHz");
    QTest::addColumn<int>("ifOffset");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::addColumn<int>("byte15");
    // Columns are the band, the build, the expected receive and transmit MHz of every channel, the
    // IF sign, the limits and the expected OptionFlags byte. Simplex rows expect equal rx and tx.
    QTest::newRow("0 duplex") << 0 << true << 43.94 << 40.1 << 70 << 29.7f << 50.0f << 0;
    QTest::newRow("1 duplex") << 1 << true << 165.73 << 160.61 << 45 << 136.0f << 174.0f << 0;
    QTest::newRow("2 duplex") << 2 << true << 422.0125 << 415.6125 << 45 << 390.0f << 490.0f << 0;
    QTest::newRow("3 duplex") << 3 << true << 467.0125 << 460.6125 << -45 << 450.0f << 490.0f << 0;
    QTest::newRow("4 simplex") << 4 << false << 770.6125 << 770.6125 << 45 << 764.0f << 806.0f << 1;
    QTest::newRow("4 duplex") << 4 << true << 801.0125 << 770.6125 << 45 << 764.0f << 806.0f << 1;
    QTest::newRow("5 duplex") << 5 << true << 860.6125 << 815.6125 << 45 << 806.0f << 870.0f << 0;
    QTest::newRow("6 duplex") << 6 << true << 815.6125 << 860.6125 << -45 << 806.0f << 870.0f << 0;
    QTest::newRow("7 duplex") << 7 << true << 936.6125 << 897.6125 << -45 << 897.0f << 941.0f << 1;
    QTest::newRow("8 simplex") << 8 << false << 938.6125 << 938.6125 << -45 << 936.0f << 941.0f
                               << 1;
    QTest::newRow("8 duplex") << 8 << true << 899.6125 << 938.6125 << 45 << 897.0f << 941.0f << 1;
}

void TestAnalogBandPlan::analogReset() {
    QFETCH(int, band);
    QFETCH(bool, duplex);
    QFETCH(double, rxMHz);
    QFETCH(double, txMHz);
    QFETCH(int, ifOffset);
    QFETCH(float, low);
    QFETCH(float, high);
    QFETCH(int, byte15);
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    // Band and build are set on the document only, not in the image, since the reset reads them
    // from the document. dataSaved is set true so the test can see the reset leave it alone.
    doc.fullDuplex = duplex;
    doc.band.bandIndex = band;
    doc.dataSaved = true;
    // The checksum is taken before the reset; the reset must not store a new one.
    const uint8_t checksum = doc.image.at(383);
    doc.profile().bandPlan->resetChannels(doc);
    QCOMPARE(doc.band.ifOffsetMHz, ifOffset);
    QCOMPARE(doc.band.bandLowMHz, low);
    QCOMPARE(doc.band.bandHighMHz, high);
    for (int k = 0; k < 20; ++k) {
        AnalogChannelRecord rec(doc.image, k);
        // Frequencies are compared through the form's text, so float differences below the shown
        // precision do not fail the row.
        QCOMPARE(frequencyBoxText(rec.rxMHz(doc.band.ifOffsetMHz)), frequencyBoxText(rxMHz));
        QCOMPARE(frequencyBoxText(rec.txMHz()), frequencyBoxText(txMHz));
        QCOMPARE(rec.field(AnalogField::OptionFlags), byte15);
    }
    // The caller marks the change; the reset itself does not.
    QVERIFY(doc.dataSaved);
    QCOMPARE(doc.image.at(383), checksum);
}

void TestAnalogBandPlan::analogResetKeepsOtherBytes() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    // Bytes 12 and 13 of each record get distinct markers, and byte 360 outside the records gets
    // another, so any stray write by the reset shows up.
    for (int k = 0; k < 20; ++k) {
        doc.image.set(32 + 16 * k + 12, uint8_t(0xA0 + k));
        doc.image.set(32 + 16 * k + 13, uint8_t(0x50 + k));
    }
    doc.image.set(360, 0x77);
    ProgrammingImage before = doc.image;
    doc.band.bandIndex = 7;
    doc.profile().bandPlan->resetChannels(doc);
    QCOMPARE(doc.band.bandRefDivider, 2048);
    for (int i = 0; i < 385; ++i) {
        // Byte 2 and the record bytes other than 12 and 13 may change. For example, i = 44 gives
        // (44 - 32) % 16 = 12, so that marker must survive.
        const bool inRecord = i >= 32 && i < 352 && (i - 32) % 16 != 12 && (i - 32) % 16 != 13;
        if (!inRecord && i != 2)
            QCOMPARE(doc.image.at(i), before.at(i));
    }
    QCOMPARE(AnalogChannelRecord(doc.image, 5).refDivider(), 2048);
    // 143618 × 6.25 kHz is exactly 897.6125 MHz, the count expected at this divider.
    QCOMPARE(freqToCount(897.6125e6, doc.band.bandRefDivider), 143618);
}

void TestAnalogBandPlan::analogLabels() {
    const BandPlan& plan = *analogKit().profile.bandPlan;
    Document doc(analogKit().profile);
    buildStartupImage(doc, 8);
    doc.fullDuplex = true;
    plan.resetChannels(doc);
    QCOMPARE(plan.ifLabelText(doc), QStringLiteral("IF Freq:+45 MHz"));
    // On opening, the form shows band 8's fixed sign whatever the build.
    QCOMPARE(plan.ifLabelTextOnLoad(doc), QStringLiteral("IF Freq:-45 MHz"));
    // The on-load and after-reset step texts differ only by a space before "kHz"; each form keeps
    // its own text.
    QCOMPARE(plan.stepTextOnLoad(1), QStringLiteral("Chan Step: 5/6.25kHz"));
    QCOMPARE(plan.stepTextAfterReset(1), QStringLiteral("Chan Step: 5/6.25 kHz"));
    QCOMPARE(plan.stepTextOnLoad(0), QStringLiteral("Chan Step: 5 kHz"));
    // Nine band entries, of which index 4 is the 700 band.
    QCOMPARE(plan.bandListEntries().at(4), QStringLiteral("700:  764-806 MHz"));
    QCOMPARE(plan.bandListEntries().size(), 9);
    // With band 0 and a 70 MHz IF, the on-load label shows +70.
    doc.band.ifMHz = 70;
    doc.band.bandIndex = 0;
    QCOMPARE(plan.ifLabelTextOnLoad(doc), QStringLiteral("IF Freq:+70 MHz"));
}

void TestAnalogBandPlan::analogRecovery_data() {
    QTest::addColumn<int>("bandCode");
    QTest::addColumn<QByteArray>("txAndDivider"); // record 0 bytes 3..7
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::addColumn<int>("ifOffset");
    QTest::addColumn<int>("divider");
    // Starting point of every row: band 1 defaults (136..174, +45, divider 2560).
    QTest::newRow("402.4 MHz in no range keeps the band")
        << 0x88 << QByteArray("\x00\xFB\x80\x08\x00", 5) << 1 << 136.0f << 174.0f << -70 << 2048;
    // Rows vary the band code in byte 2 and the five bytes at offsets 35..39. They expect the
    // band, limits, IF offset and divider found on loading.
    QTest::newRow("415.0 gives band 2")
        << 0x24 << QByteArray("\x00\x81\xB0\x04\x00", 5) << 2 << 405.0f << 425.0f << 45 << 1024;
    QTest::newRow("440 gives band 3")
        << 0x04 << QByteArray("\x00\x89\x80\x04\x00", 5) << 3 << 450.0f << 490.0f << -45 << 1024;
    QTest::newRow("460 gives band 3")
        << 0x04 << QByteArray("\x00\x8F\xC0\x04\x00", 5) << 3 << 450.0f << 490.0f << -45 << 1024;
    QTest::newRow("806.0 is band 4 (first range)")
        << 0x08 << QByteArray("\x01\xF7\xC0\x08\x00", 5) << 4 << 764.0f << 806.0f << -45 << 2048;
    QTest::newRow("938.6125 gives band 8")
        << 0x08 << QByteArray("\x02\x4A\xA2\x08\x00", 5) << 8 << 936.0f << 941.0f << -45 << 2048;
    QTest::newRow("low band bit") << 161 << QByteArray("\x00\x1F\x54\x0A\x00", 5) << 0 << 29.7f
                                  << 50.0f << 70 << 2560;
    QTest::newRow("48 MHz IF") << 0x62 << QByteArray("\x00\x7D\x7A\x0A\x00", 5) << 1 << 136.0f
                               << 174.0f << 48 << 2560;
    QTest::newRow("no band bit keeps all")
        << 0x20 << QByteArray("\x00\x7D\x7A\x0A\x00", 5) << 1 << 136.0f << 174.0f << 45 << 2560;
    // A zero or erased divider in the 700/800/900 family leaves band 1 and its divider as started;
    // the UHF rows below react differently.
    QTest::newRow("divider 0 keeps the band")
        << 0x08 << QByteArray("\x02\x4A\xA2\x00\x00", 5) << 1 << 136.0f << 174.0f << -45 << 2560;
    QTest::newRow("erased divider in the 700/800/900 family keeps the band")
        << 0x08 << QByteArray("\xFF\xFF\xFF\xFF\xFF", 5) << 1 << 136.0f << 174.0f << -45 << 2560;
    // UHF: anything outside 405..425 is band 3, an unusable frequency included; the divider of
    // new entries is not taken from it.
    QTest::newRow("erased divider in UHF gives band 3")
        << 0x04 << QByteArray("\xFF\xFF\xFF\xFF\xFF", 5) << 3 << 450.0f << 490.0f << -45 << 2560;
    QTest::newRow("divider 0 in UHF gives band 3")
        << 0x24 << QByteArray("\x00\x81\xB0\x00\x00", 5) << 3 << 450.0f << 490.0f << 45 << 2560;
}

void TestAnalogBandPlan::analogRecovery() {
    QFETCH(int, bandCode);
    QFETCH(QByteArray, txAndDivider);
    QFETCH(int, band);
    QFETCH(float, low);
    QFETCH(float, high);
    QFETCH(int, ifOffset);
    QFETCH(int, divider);
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    // Byte 0 is set to 7 and loading must report 7 channels.
    doc.image.set(0, 7);
    doc.image.set(2, uint8_t(bandCode));
    for (int i = 0; i < 5; ++i)
        doc.image.set(35 + i, uint8_t(txAndDivider.at(i)));
    loadImage(doc, doc.image.radioBytes(), BandRecovery::File);
    QCOMPARE(doc.channelCount, 7);
    QCOMPARE(doc.band.bandIndex, band);
    QCOMPARE(doc.band.bandLowMHz, low);
    QCOMPARE(doc.band.bandHighMHz, high);
    QCOMPARE(doc.band.ifOffsetMHz, ifOffset);
    QCOMPARE(doc.band.bandRefDivider, divider);
}

void TestAnalogBandPlan::analogRecoveryForms() {
    // Both forms take the duplex flag from the image; only the file form takes the divider.
    for (BandRecovery form : {BandRecovery::Read, BandRecovery::File}) {
        Document doc(analogKit().profile);
        buildStartupImage(doc, 1);
        // Byte 5 and band code 0x04 are set so both forms recover band 3 and duplex. Only the File
        // form takes divider 1024 from channel 0, while Read keeps 2560.
        doc.image.set(5, 0x23);
        doc.image.set(2, 0x04);
        AnalogChannelRecord(doc.image, 0).setTxCount(36800); // 460 MHz at 12.5 kHz
        AnalogChannelRecord(doc.image, 0).setRefDivider(1024);
        loadImage(doc, doc.image.radioBytes(), form);
        QCOMPARE(doc.band.bandIndex, 3);
        QCOMPARE(doc.fullDuplex, true);
        QCOMPARE(doc.band.bandRefDivider, form == BandRecovery::File ? 1024 : 2560);
    }
}

void TestAnalogBandPlan::resetThenReopen_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("duplex");
    // Nine bands times two builds give 18 rows.
    for (int band = 0; band < 9; ++band) {
        for (bool duplex : {false, true})
            QTest::addRow("band %d %s", band, duplex ? "duplex" : "simplex") << band << duplex;
    }
}

// A file saved right after a band reset shows the same frequencies, IF sign and limits when it
// is opened again, in a session that started in another band and build.
void TestAnalogBandPlan::resetThenReopen() {
    QFETCH(int, band);
    QFETCH(bool, duplex);
    Document before(analogKit().profile);
    buildStartupImage(before, 1);
    // The image bit and the document flag are both set, so what the reset writes and what loading
    // recovers can agree.
    before.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, duplex);
    before.fullDuplex = duplex;
    before.band.bandIndex = band;
    before.profile().bandPlan->resetChannels(before);

    Document after(analogKit().profile);
    // The second document starts in band 3 when band 1 is tested and in band 1 otherwise, so its
    // starting band always differs from the one loaded.
    buildStartupImage(after, band == 1 ? 3 : 1);
    loadImage(after, before.image.radioBytes(), BandRecovery::File);

    QCOMPARE(after.fullDuplex, duplex);
    QCOMPARE(after.band.bandIndex, band);
    QCOMPARE(after.band.ifOffsetMHz, before.band.ifOffsetMHz);
    // Opening takes the divider from channel 1 in the UHF and 700/800/900 families only.
    if (band >= 2)
        QCOMPARE(after.band.bandRefDivider, before.band.bandRefDivider);
    // Band 2 is the one stated exception: its recovered limits are 405..425, narrower than
    // the reset's 390..490.
    QCOMPARE(after.band.bandLowMHz, band == 2 ? 405.0f : before.band.bandLowMHz);
    QCOMPARE(after.band.bandHighMHz, band == 2 ? 425.0f : before.band.bandHighMHz);
    for (int k = 0; k < 20; ++k) {
        AnalogChannelRecord was(before.image, k);
        AnalogChannelRecord now(after.image, k);
        QCOMPARE(frequencyBoxText(now.rxMHz(after.band.ifOffsetMHz)),
                 frequencyBoxText(was.rxMHz(before.band.ifOffsetMHz)));
        QCOMPARE(frequencyBoxText(now.txMHz()), frequencyBoxText(was.txMHz()));
        // Every recovered receive frequency must also lie inside the recovered limits; for band 2
        // that means 405..425.
        const double rx = now.rxMHz(after.band.ifOffsetMHz);
        QVERIFY2(rx >= after.band.bandLowMHz && rx <= after.band.bandHighMHz,
                 qPrintable(QString::number(rx)));
    }
}

// QTEST_APPLESS_MAIN creates no QApplication, so these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(TestAnalogBandPlan)
#include "tst_analog_band_plan.moc"
