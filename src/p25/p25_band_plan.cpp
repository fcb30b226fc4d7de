/*
 * Implements the P25 band plan. A table row gives each band its list text, band-code bit, limits,
 * default channel and narrow-band, gap and power behaviour. Start-up and band reset write every
 * channel record from the chosen row and record its limits and band code in the document.
 * bandFromImage goes the other way and recovers the band from the band-code byte.
 */
#include "p25/p25_band_plan.h"

#include "models/document.h"
#include "p25/p25_channel_record.h"

const std::array<P25BandPlan::Band, 5>& P25BandPlan::bands() {
    // clang-format off
    static const std::array<Band, 5> table = {{
        {"VHF: 136-174 MHz", 1, 136, 174, {0x16, 0x06, 0x10, 0x00}, 470, false, 0, 0, nullptr, false},
        {"UHF: 350-400 MHz", 2, 350, 400, {0x38, 0x06, 0x12, 0x50}, 0, false, 0, 0, nullptr, false},
        {"UHF: 400-470 MHz", 4, 400, 470, {0x41, 0x06, 0x12, 0x50}, 0, false, 0, 0, nullptr, false},
        {"UHF: 450-530 MHz", 8, 450, 530, {0x46, 0x06, 0x12, 0x50}, 470, true, 0, 0, nullptr, false},
        {"800:  764-870 MHz", 16, 764, 870, {0x77, 0x06, 0x12, 0x50}, 0, false, 776, 850,
         "Data must be in the range of 764-776MHz or 850-870MHz", true},
    }};
    // clang-format on
    return table;
}

const P25BandPlan::Band* P25BandPlan::band(int index) {
    // An index outside 0..4 gives null, for example a stored band of 7. Callers such as
    // p25NarrowBandForced treat null as "no band".
    return index >= 0 && index < int(bands().size()) ? &bands()[size_t(index)] : nullptr;
}

QStringList P25BandPlan::bandListEntries() const {
    QStringList entries;
    for (const Band& b : bands())
        entries << QString::fromLatin1(b.listEntry);
    return entries;
}

// Writes the band's defaults into every record. The whole flag byte 14 becomes 0, so the row is
// analog, CTCSS, narrow off. Byte 15 becomes 0x20, which puts 2 in the power bits (mask 0x30) and
// 0 in the encrypt bit.
void P25BandPlan::writeRecords(Document& doc, const Band& band) {
    // Analog CTCSS rows: transmit code index 1, receive 0, emergency 2; no flags, key 1,
    // power index 2.
    for (int k = 0; k < ImageOffset::RecordCount; ++k) {
        P25ChannelRecord rec(doc.image, k);
        rec.setTxFreqBcd(band.defaultFrequency);
        rec.setRxFreqBcd(band.defaultFrequency);
        rec.setCodeBytes(P25ChannelRecord::TxCode, 0, 1);
        rec.setCodeBytes(P25ChannelRecord::Rx1Code, 0, 0);
        rec.setCodeBytes(P25ChannelRecord::Rx2Code, 0, 2);
        rec.setField(P25Field::ChanFlags, 0);
        rec.setField(P25Field::KeyPwrFlags, 0x20);
    }
}

void P25BandPlan::writeStartupBand(Document& doc, int storedBand) const {
    // The index is stored even when it is invalid, so the document remembers the setting while the
    // image stays untouched.
    doc.band.bandIndex = storedBand;
    // An unknown band writes no defaults: the channel table stays empty until a band is chosen.
    if (!isValidBand(storedBand))
        return;
    resetChannels(doc);
    // Only the rows with narrowUpToMHz set (VHF 136-174 and UHF 450-530) mark records 0 to 10
    // narrow. This happens after resetChannels, whose whole-byte flag write would otherwise clear
    // the bit again.
    if (band(storedBand)->narrowUpToMHz > 0) {
        for (int k = 0; k <= 10; ++k)
            P25ChannelRecord(doc.image, k).setNarrow(true);
    }
}

void P25BandPlan::resetChannels(Document& doc) const {
    if (!isValidBand(doc.band.bandIndex))
        return;
    // Limits come from the table, not from the image, and the band code written here is what
    // bandFromImage reads back later.
    const Band& band = bands()[static_cast<size_t>(doc.band.bandIndex)];
    writeRecords(doc, band);
    doc.band.bandLowMHz = band.low;
    doc.band.bandHighMHz = band.high;
    doc.image.set(ImageOffset::BandCode, band.bandCode);
}

// Picks the lowest set bit. For example, code 0x0C selects index 2 (400-470). A byte with none of
// the low five bits set leaves the document's band variables unchanged.
void P25BandPlan::bandFromImage(Document& doc, BandRecovery) const {
    const uint8_t code = doc.image.at(ImageOffset::BandCode);
    for (int bit = 0; bit < bandCount(); ++bit) {
        if (code & (1 << bit)) {
            const Band& band = bands()[static_cast<size_t>(bit)];
            doc.band.bandIndex = bit;
            doc.band.bandLowMHz = band.low;
            doc.band.bandHighMHz = band.high;
            return;
        }
    }
}
