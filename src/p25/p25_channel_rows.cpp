/*
 * Builds what the LMD-D470 channel editor shows. fieldTable maps each column to its record bits.
 * p25Row turns one record into the shown cells, choosing lists, visibility and enablement from the
 * row's P25 bit, DCS bit and the current band. The narrow-band helpers decide when the box is
 * checked and fixed, repairP25Record writes that decision back, and p25RecordNotes reports NAC
 * bytes the row cannot show as stored.
 */
#include "p25/p25_channel_rows.h"

#include "image/code_tables.h"
#include "image/conversions.h"
#include "models/document.h"
#include "p25/p25_band_plan.h"
#include "p25/p25_channel_record.h"

namespace {
using Kind = ShownCell::Kind;

// The transmit frequency as its box reads it back: the shown text, parsed.
double shownTxMHz(const P25ChannelRecord& rec) {
    // The value is rounded through the box text, so the comparison with the narrow-band limit uses
    // exactly the frequency the user sees, not the unrounded stored value.
    return parseLeadingNumber(frequencyBoxText(rec.txMHz()));
}
} // namespace

const std::array<ChannelColumn, P25Column::Count>& P25Column::fieldTable() {
    namespace F = P25Field;
    // RecordBits holds the first byte offset, the mask applied to the first byte, and the byte
    // count.
    auto bitsOf = [](RecordField f) { return RecordBits{f.offset, f.mask, 1}; };
    // A NAC has 12 bits, the first byte's upper nibble unread; a code list reads the second byte.
    auto nac = [](P25ChannelRecord::CodeField f) { return RecordBits{f, 0x0F, 2}; };
    // An analog code list reads only the second byte of its field, so a list index can run from 0
    // to 255.
    auto listCode = [](P25ChannelRecord::CodeField f) { return RecordBits{f + 1, 0xFF, 1}; };
    auto frequency = [](int offset) { return RecordBits{offset, 0xFF, 4}; };
    // The squelch list shows "NAC" in a P25 row, the DCS bit's type in an analog row.
    const RecordBits squelch{F::Apco.offset, uint8_t(F::Apco.mask | F::Dcs.mask), 1};
    // Rows are indexed by P25Column::Id, so their order must match the enum exactly. The table is
    // built once, on the first call.
    static const std::array<ChannelColumn, Count> table = {{
        {"lblNum", "Ch #", "", Kind::Label, false, "channel", "Ch", {}},
        {"mbRxChan", "Rx Frequency", "~RX CHANNEL DATA", Kind::Entry, false, "rx", "Rx",
         frequency(F::RxFreqOffset)},
        {"mbTxChan", "Tx Frequency", "~TX CHANNEL DATA", Kind::Entry, false, "tx", "Tx",
         frequency(F::TxFreqOffset)},
        {"cmbSquelch", "Squelch Type", "~SQUELCH TYPE", Kind::List, false, "squelch", "Squelch",
         squelch},
        {"mskRX1Code", "Rx Code", "~RX CODE", Kind::Entry, true, "rxCode", "RxCode",
         nac(P25ChannelRecord::Rx1Code)},
        {"cmbRX1Code", "Rx Code", "~RX CODE", Kind::List, true, "rxCode", "RxCode",
         listCode(P25ChannelRecord::Rx1Code)},
        {"mskRX2Code", "Emg Code", "~EMG CODE", Kind::Entry, true, "emgCode", "EmgCode",
         nac(P25ChannelRecord::Rx2Code)},
        {"cmbRX2Code", "Emg Code", "~EMG CODE", Kind::List, true, "emgCode", "EmgCode",
         listCode(P25ChannelRecord::Rx2Code)},
        {"mskTXCode", "Tx Code", "~TX CODE", Kind::Entry, true, "txCode", "TxCode",
         nac(P25ChannelRecord::TxCode)},
        {"cmbTXCode", "Tx Code", "~TX CODE", Kind::List, true, "txCode", "TxCode",
         listCode(P25ChannelRecord::TxCode)},
        {"cmbLockTone", "Lock Tone", "~LOCK TONE", Kind::List, false, "lockTone", "Lock",
         bitsOf(F::LockTone)},
        {"cmbKey", "Encrypt Key", "", Kind::List, false, "key", "Key", bitsOf(F::Key)},
        {"cbAPCO", "P25", "~P25 APCO", Kind::Check, false, "mode", "Mode", bitsOf(F::Apco)},
        {"cbEncrypt", "Encry ption", "~P25 ENCRYPTION", Kind::Check, false, "encrypt", "Encr",
         bitsOf(F::Encrypt), "Encryption"},
        {"cbPLEnc", "PL Enc", "~PL ENCODE", Kind::Check, true, "plEncode", "PL",
         bitsOf(F::PlEncode)},
        {"cbEmg", "EMG", "~EMERGENCY", Kind::Check, true, "emergency", "EMG", bitsOf(F::Emergency)},
        {"cbNarrow", "NB", "~NARROW BAND", Kind::Check, false, "narrow", "NB", bitsOf(F::Narrow)},
        {"cbCourtesy", "Courtesy Beep", "~COURTESY", Kind::Check, false, "courtesy", "Beep",
         bitsOf(F::Courtesy)},
        {"cmbPwr", "Tx Pwr", "~TX PWR", Kind::List, false, "power", "Power", bitsOf(F::Power)},
    }};
    return table;
}

bool p25NarrowBandForced(int bandIndex) {
    const P25BandPlan::Band* band = P25BandPlan::band(bandIndex);
    // An unknown band index gives false, not a crash. Only the bands with narrowUpToMHz set (VHF
    // and 450-530) answer true.
    return band && band->narrowUpToMHz > 0;
}

bool p25NarrowBandFixed(int bandIndex, double txMHz) {
    // "Not above" is used rather than "at most", so 470.0 itself is fixed. For example, in band 3,
    // 465.0 is fixed and 480.0 is editable. In the VHF band every legal frequency is at most 174,
    // so the box is always fixed there.
    return p25NarrowBandForced(bandIndex) && !(txMHz > P25BandPlan::band(bandIndex)->narrowUpToMHz);
}

P25Row p25Row(const Document& doc, int k) {
    const P25ChannelRecord rec(doc.image, k);
    using namespace P25Column;
    P25Row row;
    const bool p25 = rec.apco();
    const bool dcs = rec.dcs();

    row[Num] = ShownCell::label(QString::number(k + 1));
    row[RxFreq] = ShownCell::entry(frequencyBoxText(rec.rxMHz()));
    row[TxFreq] = ShownCell::entry(frequencyBoxText(rec.txMHz()));
    // The analog squelch list selects DCS (1) when the DCS bit is set and CTCSS (0) otherwise. A
    // P25 row shows the single entry "NAC".
    row[Squelch] = p25 ? ShownCell::list({QStringLiteral("NAC")}, 0)
                       : ShownCell::list({QStringLiteral("CTCSS"), QStringLiteral("DCS")}, dcs);

    // The lists are filled for the squelch type in both modes; a P25 row selects nothing in
    // them and hides them.
    const QStringList& codes = dcs ? CodeTables::dcs() : CodeTables::ctcss();
    auto code = [&](P25ChannelRecord::CodeField f) {
        // Index -1 selects nothing. A stored index beyond the list's length also ends up with no
        // selection, as the header notes.
        return ShownCell::list(codes, p25 ? -1 : rec.codeIndex(f));
    };
    auto nac = [&](P25ChannelRecord::CodeField f) {
        // An analog row's NAC boxes get empty text, because their bytes hold list indices, not
        // NACs.
        return ShownCell::entry(p25 ? rec.nac(f) : QString());
    };
    row[Rx1Code] = code(P25ChannelRecord::Rx1Code);
    row[Rx2Code] = code(P25ChannelRecord::Rx2Code);
    row[TxCode] = code(P25ChannelRecord::TxCode);
    row[Rx1Nac] = nac(P25ChannelRecord::Rx1Code);
    row[Rx2Nac] = nac(P25ChannelRecord::Rx2Code);
    row[TxNac] = nac(P25ChannelRecord::TxCode);
    for (Id list : {Rx1Code, Rx2Code, TxCode})
        row[list].visible = !p25;
    for (Id box : {Rx1Nac, Rx2Nac, TxNac})
        row[box].visible = p25;

    row[LockTone] = ShownCell::list(
        p25 ? CodeTables::lockTonesP25() : CodeTables::lockTonesAnalog(), rec.lockTone());
    // Only a P25 row selects its key; an analog row's key list is empty and disabled, though
    // the record keeps the key for a switch back to P25.
    row[Key] = ShownCell::list(CodeTables::encryptionKeys(), p25 ? rec.key() : -1);
    row[Apco] = ShownCell::check(p25);
    const P25BandPlan::Band* band = P25BandPlan::band(doc.band.bandIndex);
    // rec.power() clamps stored index 3 to 2. The low-power list is used only when the band is
    // known and its row sets lowPower.
    row[Power] = ShownCell::list(CodeTables::powerLevels(band && band->lowPower), rec.power());
    row[Courtesy] = ShownCell::check(rec.courtesy());

    if (p25) {
        // PL encode has no meaning in a P25 row. It is shown unchecked and disabled whatever the
        // record's bit holds.
        row[PlEncode] = ShownCell::check(false);
        row[PlEncode].enabled = false;
        row[Emergency] = ShownCell::check(rec.emergency());
        row[Encrypt] = ShownCell::check(rec.encrypt());
        row[Key].dependsOn(rec.encrypt());
        // A cleared emergency flag leaves its NAC box disabled, as every later edit does.
        row[Rx2Nac].dependsOn(rec.emergency());
    } else {
        row[PlEncode] = ShownCell::check(rec.plEncode());
        row[TxCode].dependsOn(rec.plEncode());
        row[Rx2Code].dependsOn(false);
        row[Key].dependsOn(false);
        // Emergency and encryption apply only to P25 rows. An analog row shows them unchecked and
        // disabled, although the record's bits are not read here.
        row[Emergency] = ShownCell::check(false);
        row[Emergency].enabled = false;
        row[Encrypt] = ShownCell::check(false);
        row[Encrypt].enabled = false;
    }

    // Narrow band: editable in analog rows, except that in the bands that force it the transmit
    // frequency decides (above 470 MHz editable, otherwise checked and fixed).
    row[Narrow] = ShownCell::check(rec.narrow());
    // Outside the forcing bands the box is editable only in analog rows. Inside them, the transmit
    // frequency alone decides, whatever the row's mode.
    row[Narrow].enabled = !p25;
    if (p25NarrowBandForced(doc.band.bandIndex)) {
        const bool fixed = p25NarrowBandFixed(doc.band.bandIndex, shownTxMHz(rec));
        row[Narrow].enabled = !fixed;
        // A fixed box shows checked even when the record's bit is clear. repairP25Record is what
        // writes that bit.
        if (fixed)
            row[Narrow].checked = true;
    }
    return row;
}

QList<RecordNote> p25RecordNotes(const Document& doc, int k) {
    using namespace P25Column;
    const P25ChannelRecord rec(doc.image, k);
    QList<RecordNote> notes;
    // Analog rows are skipped, because their code bytes are list indices, not NACs.
    if (rec.apco()) {
        const std::pair<Id, P25ChannelRecord::CodeField> nacs[] = {
            {Rx1Nac, P25ChannelRecord::Rx1Code},
            {Rx2Nac, P25ChannelRecord::Rx2Code},
            {TxNac, P25ChannelRecord::TxCode}};
        for (const auto& [column, field] : nacs) {
            // The raw first byte is read straight from the image, because the NAC text keeps only
            // 12 bits and cannot reveal the extra bits.
            const uint8_t first = doc.image.at(ProgrammingImage::recordOffset(k) + field);
            // A first byte above 0x0F has bits beyond the three hex digits. The note quotes the
            // NAC the editor shows and would store back.
            if (first > 0x0F)
                notes << RecordNote{
                    column,
                    QStringLiteral("the NAC is not three hex digits (its first byte is 0x%1): "
                                   "the editor shows and stores \"%2\"")
                        .arg(QString::number(first, 16).toUpper())
                        .arg(rec.nac(field)),
                    true};
        }
    }
    return notes;
}

bool repairP25Record(Document& doc, int k) {
    P25ChannelRecord rec(doc.image, k);
    // The record is changed only when the bit is clear and the box would be fixed. So a second
    // call on the same record returns false and writes nothing.
    if (rec.narrow() || !p25NarrowBandFixed(doc.band.bandIndex, shownTxMHz(rec)))
        return false;
    rec.setNarrow(true);
    return true;
}
