#include "analog/analog_band_plan.h"

#include "analog/analog_channel_record.h"
#include "models/document.h"

const std::array<AnalogBandPlan::Band, 9>& AnalogBandPlan::bands() {
    // clang-format off
    static const std::array<Band, 9> table = {{
        {"Low: 29.7-50  MHz", 161, 2560, +70, +70, 70, 29.7f, 50, 29.7f, 50,
         "Chan Step: 5 kHz", "Chan Step: 5 kHz", '+',
         {0, 31, 84}, {0, 86, 4}, {0, 89, 4}, 10, 0},
        {"VHF: 150-174 MHz", 34, 2560, +45, +45, 45, 136, 174, 136, 174,
         "Chan Step: 5/6.25kHz", "Chan Step: 5/6.25 kHz", '+',
         {0, 125, 122}, {0, 160, 162}, {0, 164, 162}, 10, 0},
        {"UHF: 405-425 MHz", 36, 1024, +45, +45, 45, 390, 490, 390, 490,
         "Chan Step: 12.5kHz", "Chan Step: 12.5 kHz", '+',
         {0, 129, 225}, {0, 143, 241}, {0, 145, 241}, 4, 0},
        {"UHF: 450-470 MHz", 4, 1024, -45, -45, 45, 450, 490, 450, 490,
         "Chan Step: 12.5kHz", "Chan Step: 12.5 kHz", '-',
         {0, 143, 241}, {0, 129, 225}, {0, 131, 225}, 4, 0},
        {"700:  764-806 MHz", 40, 2048, +45, +45, 45, 764, 806, 764, 806,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '+',
         {1, 225, 162}, {1, 253, 194}, {2, 16, 194}, 32, 1},
        {"800:  806-824 MHz", 40, 2048, +45, +45, 45, 806, 824, 806, 870,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '+',
         {1, 253, 194}, {2, 25, 226}, {2, 54, 2}, 32, 0},
        {"800:  850-870 MHz", 8, 2048, -45, -45, 45, 850, 870, 806, 870,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '-',
         {2, 25, 226}, {1, 253, 194}, {1, 225, 162}, 32, 0},
        {"900:  897-902 MHz", 40, 2048, +45, -45, 45, 897, 902, 897, 941,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '+',
         {2, 49, 2}, {2, 77, 34}, {2, 45, 66}, 32, 1},
        {"900:  936-941 MHz", 8, 2048, -45, +45, 45, 936, 941, 897, 941,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '-',
         {2, 74, 162}, {2, 46, 130}, {2, 78, 98}, 32, 1},
    }};
    // clang-format on
    return table;
}

QStringList AnalogBandPlan::bandListEntries() const {
    QStringList entries;
    for (const Band& b : bands())
        entries << QString::fromLatin1(b.listEntry);
    return entries;
}

int AnalogBandPlan::ifMHzFromBandCode(uint8_t bandCode) {
    if (bandCode & 0x40)
        return 48;
    if (bandCode & 0x80)
        return 70;
    return 45;
}

void AnalogBandPlan::writeRecords(Document& doc, const Band& band, bool duplex,
                                  uint8_t optionFlags) {
    for (int k = 0; k < ImageOffset::RecordCount; ++k) {
        AnalogChannelRecord rec(doc.image, k);
        const auto& rx = duplex ? band.rxDuplex : band.rxSimplex;
        rec.setRxCount(rx[0] * 65536 + rx[1] * 256 + rx[2]);
        rec.setTxCount(band.tx[0] * 65536 + band.tx[1] * 256 + band.tx[2]);
        rec.setRefDivider(band.divider);
        rec.setRx1Code(0);
        rec.setRx2Code(1);
        rec.setTxCode(2);
        rec.setTxOffsetSteps(band.txOffsetSteps);
        rec.setField(AnalogField::ToneFlags, 0);
        rec.setField(AnalogField::OptionFlags, optionFlags);
    }
}

void AnalogBandPlan::writeStartupBand(Document& doc, int storedBand) const {
    // A stored band outside 0..7 starts in the last band, and the program then works in it.
    const int index = (storedBand >= 0 && storedBand <= 7) ? storedBand : 8;
    const Band& band = bands()[static_cast<size_t>(index)];
    // Start-up leaves the narrow-band byte 0; the narrow marks of bands 1 and 3 come after.
    writeRecords(doc, band, false, 0);
    doc.image.set(ImageOffset::BandCode, band.bandCode);
    doc.band.bandIndex = index;
    doc.band.bandRefDivider = band.divider;
    doc.band.ifOffsetMHz = band.ifOffsetSimplex;
    doc.band.bandLowMHz = band.lowSimplex;
    doc.band.bandHighMHz = band.highSimplex;
    doc.band.ifMHz = ifMHzFromBandCode(band.bandCode);
    if (index == 1 || index == 3) {
        for (int k = 0; k < ImageOffset::RecordCount; ++k)
            AnalogChannelRecord(doc.image, k).setNarrow(true);
    }
}

void AnalogBandPlan::resetChannels(Document& doc) const {
    if (!isValidBand(doc.band.bandIndex))
        return;
    const Band& band = bands()[static_cast<size_t>(doc.band.bandIndex)];
    doc.image.set(ImageOffset::BandCode, band.bandCode);
    writeRecords(doc, band, doc.fullDuplex, band.optionFlags);
    doc.band.bandRefDivider = band.divider;
    doc.band.ifOffsetMHz = doc.fullDuplex ? band.ifOffsetDuplex : band.ifOffsetSimplex;
    doc.band.ifMHz = band.ifMHz;
    doc.band.bandLowMHz = doc.fullDuplex ? band.lowDuplex : band.lowSimplex;
    doc.band.bandHighMHz = doc.fullDuplex ? band.highDuplex : band.highSimplex;
}

void AnalogBandPlan::bandFromImage(Document& doc, BandRecovery form) const {
    const ProgrammingImage& image = doc.image;
    const uint8_t code = image.at(ImageOffset::BandCode);
    doc.band.ifMHz = ifMHzFromBandCode(code);
    if ((code & 0x0F) == 0)
        return; // no band bit: everything else stays as it was
    doc.band.ifOffsetMHz = (code & 0x20) ? doc.band.ifMHz : -doc.band.ifMHz;

    // A full-duplex image takes the IF sign and the limits of the duplex build, as the reset
    // wrote them: the band code is the same for both builds, so its sign bit cannot tell the
    // 900 MHz duplex bands apart, and a reopened file must show what the reset showed.
    auto setBand = [&doc](int index, float low, float high) {
        doc.band.bandIndex = index;
        doc.band.bandLowMHz = low;
        doc.band.bandHighMHz = high;
        if (!doc.fullDuplex)
            return;
        const Band& band = bands()[static_cast<size_t>(index)];
        doc.band.ifOffsetMHz = band.ifOffsetDuplex < 0 ? -doc.band.ifMHz : doc.band.ifMHz;
        if (index >= 5) {
            doc.band.bandLowMHz = band.lowDuplex;
            doc.band.bandHighMHz = band.highDuplex;
        }
    };
    if (code & 0x01) {
        setBand(0, 29.7f, 50);
        return;
    }
    if (code & 0x02) {
        setBand(1, 136, 174);
        return;
    }

    // UHF and 700/800/900: the band is told by channel 1's transmit frequency.
    AnalogChannelRecord first(doc.image, 0);
    // A divider of 0 or erased memory gives no frequency, and must not become the divider of
    // new entries.
    const bool usable = first.hasUsableDivider();
    if (usable && form == BandRecovery::File)
        doc.band.bandRefDivider = first.refDivider();
    const double f = usable ? first.txMHz() : 0.0;
    if (code & 0x04) {
        // Anything outside 405..425, no usable frequency included, is the 450 MHz band.
        if (usable && f >= 405 && f <= 425)
            setBand(2, 405, 425);
        else
            setBand(3, 450, 490);
        return;
    }
    if (!usable)
        return; // the 700/800/900 family cannot be told apart: keep the band as it was
    struct Range {
        double low, high;
        int band;
    };
    static const Range ranges[] = {
        {764, 806, 4}, {806, 824, 5}, {850, 870, 6}, {897, 902, 7}, {936, 941, 8}};
    for (const Range& r : ranges) {
        if (f >= r.low && f <= r.high) {
            setBand(r.band, static_cast<float>(r.low), static_cast<float>(r.high));
            return;
        }
    }
}

QString AnalogBandPlan::ifLabelText(const Document& doc) const {
    const QString sign = doc.band.ifOffsetMHz < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return QStringLiteral("IF Freq:") + sign + QString::number(doc.band.ifMHz) +
           QStringLiteral(" MHz");
}

QString AnalogBandPlan::ifLabelTextOnLoad(const Document& doc) const {
    const int index = doc.band.bandIndex;
    const char sign = isValidBand(index) ? bands()[static_cast<size_t>(index)].loadSign : '+';
    return QStringLiteral("IF Freq:") + QLatin1Char(sign) + QString::number(doc.band.ifMHz) +
           QStringLiteral(" MHz");
}

QString AnalogBandPlan::stepTextOnLoad(int band) const {
    return isValidBand(band)
               ? QString::fromLatin1(bands()[static_cast<size_t>(band)].stepTextOnLoad)
               : QString();
}

QString AnalogBandPlan::stepTextAfterReset(int band) const {
    return isValidBand(band)
               ? QString::fromLatin1(bands()[static_cast<size_t>(band)].stepTextAfterReset)
               : QString();
}
