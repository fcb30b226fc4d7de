#include "analog/analog_band_plan.h"

#include "analog/analog_channel_record.h"
#include "models/document.h"

#include <QVector>

const std::array<AnalogBandPlan::Band, 9>& AnalogBandPlan::bands() {
    // clang-format off
    static const std::array<Band, 9> table = {{
        {"Low: 29.7-50  MHz", 161, 2560, +70, +70, 70, 29.7f, 50, 29.7f, 50,
         "Chan Step: 5 kHz", "Chan Step: 5 kHz", '+',
         {0, 31, 84}, {0, 86, 4}, {0, 89, 4}, 10, 0,
         false, false, 50, {29.7, 50}, {29.7, 50}, false},
        {"VHF: 150-174 MHz", 34, 2560, +45, +45, 45, 136, 174, 136, 174,
         "Chan Step: 5/6.25kHz", "Chan Step: 5/6.25 kHz", '+',
         {0, 125, 122}, {0, 160, 162}, {0, 164, 162}, 10, 0,
         true, true, 50, {136, 174}, {136, 174}, false},
        {"UHF: 405-425 MHz", 36, 1024, +45, +45, 45, 390, 490, 390, 490,
         "Chan Step: 12.5kHz", "Chan Step: 12.5 kHz", '+',
         {0, 129, 225}, {0, 143, 241}, {0, 145, 241}, 4, 0,
         false, false, 50, {405, 425}, {405, 425}, false},
        {"UHF: 450-470 MHz", 4, 1024, -45, -45, 45, 450, 490, 450, 490,
         "Chan Step: 12.5kHz", "Chan Step: 12.5 kHz", '-',
         {0, 143, 241}, {0, 129, 225}, {0, 131, 225}, 4, 0,
         true, false, 50, {450, 490}, {450, 490}, true},
        {"700:  764-806 MHz", 40, 2048, +45, +45, 45, 764, 806, 764, 806,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '+',
         {1, 225, 162}, {1, 253, 194}, {2, 16, 194}, 32, 1,
         false, false, 150, {764, 806}, {764, 806}, false},
        {"800:  806-824 MHz", 40, 2048, +45, +45, 45, 806, 824, 806, 870,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '+',
         {1, 253, 194}, {2, 25, 226}, {2, 54, 2}, 32, 0,
         false, false, 150, {806, 824}, {806, 870}, false},
        {"800:  850-870 MHz", 8, 2048, -45, -45, 45, 850, 870, 806, 870,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '-',
         {2, 25, 226}, {1, 253, 194}, {1, 225, 162}, 32, 0,
         false, false, 150, {850, 870}, {806, 870}, false},
        {"900:  897-902 MHz", 40, 2048, +45, -45, 45, 897, 902, 897, 941,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '+',
         {2, 49, 2}, {2, 77, 34}, {2, 45, 66}, 32, 1,
         false, false, 150, {897, 902}, {897, 941}, false},
        {"900:  936-941 MHz", 8, 2048, -45, +45, 45, 936, 941, 897, 941,
         "Chan Step: 6.25kHz", "Chan Step: 6.25 kHz", '-',
         {2, 74, 162}, {2, 46, 130}, {2, 78, 98}, 32, 1,
         false, false, 150, {936, 941}, {897, 941}, false},
    }};
    // clang-format on
    return table;
}

const AnalogBandPlan::Band* AnalogBandPlan::band(int index) {
    return index >= 0 && index < int(bands().size()) ? &bands()[size_t(index)] : nullptr;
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
    // A stored band outside the list starts in the last band, and the program then works in it.
    const int index = isValidBand(storedBand) ? storedBand : bandCount() - 1;
    const Band& band = bands()[static_cast<size_t>(index)];
    // Start-up leaves the narrow-band byte 0; the narrow marks of the bands that force narrow
    // band come after.
    writeRecords(doc, band, false, 0);
    doc.image.set(ImageOffset::BandCode, band.bandCode);
    doc.band.bandIndex = index;
    doc.band.bandRefDivider = band.divider;
    doc.band.ifOffsetMHz = band.ifOffsetSimplex;
    doc.band.bandLowMHz = band.lowSimplex;
    doc.band.bandHighMHz = band.highSimplex;
    doc.band.ifMHz = ifMHzFromBandCode(band.bandCode);
    if (band.narrowForced) {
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
    // The band code's lowest band bit names a family of bands; none: everything else stays as
    // it was.
    const int family = code & BandFamilyBits & -(code & BandFamilyBits);
    if (!family)
        return;
    doc.band.ifOffsetMHz = (code & 0x20) ? doc.band.ifMHz : -doc.band.ifMHz;

    // A full-duplex image takes the IF sign and the limits of the duplex build, as the reset
    // wrote them: the band code is the same for both builds, so its sign bit cannot tell the
    // 900 MHz duplex bands apart, and a reopened file must show what the reset showed.
    auto setBand = [&doc](int index) {
        const Band& band = bands()[static_cast<size_t>(index)];
        const Limits& limits = doc.fullDuplex ? band.recoveredDuplex : band.recovered;
        doc.band.bandIndex = index;
        doc.band.bandLowMHz = static_cast<float>(limits.low);
        doc.band.bandHighMHz = static_cast<float>(limits.high);
        if (doc.fullDuplex)
            doc.band.ifOffsetMHz = band.ifOffsetDuplex < 0 ? -doc.band.ifMHz : doc.band.ifMHz;
    };
    QVector<int> members;
    for (int i = 0; i < bandCount(); ++i) {
        if ((bands()[size_t(i)].bandCode & BandFamilyBits) == family)
            members << i;
    }
    if (members.size() == 1) {
        setBand(members.first());
        return;
    }

    // The bands of one code are told by channel 1's transmit frequency.
    AnalogChannelRecord first(doc.image, 0);
    // A divider of 0 or erased memory gives no frequency, and must not become the divider of
    // new entries.
    const bool usable = first.hasUsableDivider();
    if (usable && form == BandRecovery::File)
        doc.band.bandRefDivider = first.refDivider();
    const double f = usable ? first.txMHz() : 0.0;
    for (int index : members) {
        const Limits& range = bands()[size_t(index)].recovered;
        if (usable && f >= range.low && f <= range.high) {
            setBand(index);
            return;
        }
    }
    // Anything else, no usable frequency included, is the family's own band where it has one;
    // otherwise the band stays as it was.
    for (int index : members) {
        if (bands()[size_t(index)].recoveredOtherwise) {
            setBand(index);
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
