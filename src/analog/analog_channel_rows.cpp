/*
 * Builds what each row of the analog channel editor shows from record k of the image and the band
 * variables, and applies to the image the same repairs that opening the editor makes. analogRow
 * only reads: it shows erased codes as the first entry, hides emergency behind dual tone and
 * checks narrow band in fixed bands, without writing. repairAnalogRecord writes exactly those
 * three repairs. analogRecordNotes describes the first two of them, and takeEditorRefDivider sets
 * the band's divider from the records. fieldTable ties each column to the bits of the record it
 * edits.
 */
#include "analog/analog_channel_rows.h"

#include "analog/analog_band_plan.h"
#include "analog/analog_channel_record.h"
#include "image/code_tables.h"
#include "image/conversions.h"
#include "models/document.h"

namespace {
using Kind = ShownCell::Kind;

// An erased code byte stands for the first entry.
int shownCode(int stored) {
    // Only the erased value is mapped: a stored 255 shows entry 0, while any other value passes
    // through unchanged, even one past the end of its list.
    return stored == 255 ? 0 : stored;
}
} // namespace

const std::array<ChannelColumn, AnalogColumn::Count>& AnalogColumn::fieldTable() {
    namespace F = AnalogField;
    // The last RecordBits number is the byte count: 1 for a field inside one byte, 3 for a
    // synthesizer count.
    auto bitsOf = [](RecordField f) { return RecordBits{f.offset, f.mask, 1}; };
    // A synthesizer count has 18 bits: the first of its three bytes holds two of them.
    auto count = [](int offset) { return RecordBits{offset, 0x03, 3}; };
    // Built once on first call and returned by reference. Entries must stay in AnalogColumn::Id
    // order, because rows and rules index this table by that enum. The label column has no record
    // bits.
    static const std::array<ChannelColumn, Count> table = {{
        {"lblNum", "Ch #", "", Kind::Label, false, "channel", "Ch", {}},
        {"mbRxChan", "Rx Frequency", "~RX CHANNEL DATA", Kind::Entry, false, "rx", "Rx",
         count(F::RxCountOffset)},
        {"mbTxChan", "Tx Frequency", "~TX CHANNEL DATA", Kind::Entry, false, "tx", "Tx",
         count(F::TxCountOffset)},
        {"cmbSquelch", "Squelch Type", "~SQUELCH TYPE", Kind::List, true, "squelch", "Squelch",
         bitsOf(F::Squelch)},
        {"cmbRX1Code", "Rx Code", "~RX CODE", Kind::List, true, "rxCode", "RxCode",
         bitsOf(F::Rx1Code)},
        {"cmbRX2Code", "Emg/Dual Code", "~EMG/DUAL CODE", Kind::List, true, "emgDualCode",
         "Emg/Dual", bitsOf(F::Rx2Code)},
        {"cmbTXCode", "Tx Code", "~TX CODE", Kind::List, true, "txCode", "TxCode",
         bitsOf(F::TxCode)},
        {"cmbLockTone", "Lock Tone", "~LOCK TONE", Kind::List, false, "lockTone", "Lock",
         bitsOf(F::LockTone)},
        {"cbPLEnc", "PL Enc", "~PL ENCODE", Kind::Check, true, "plEncode", "PL",
         bitsOf(F::PlEncode)},
        {"cbEmg", "EMG", "~EMERGENCY", Kind::Check, true, "emergency", "EMG", bitsOf(F::Emergency)},
        {"cbDual", "Dual Tone", "~DUAL TONE", Kind::Check, true, "dualTone", "Dual",
         bitsOf(F::DualTone)},
        {"cbNarrow", "NB", "~NARROW BAND", Kind::Check, false, "narrow", "NB", bitsOf(F::Narrow)},
        {"cbCourtesy", "Courtesy Beep", "~COURTESY", Kind::Check, false, "courtesy", "Beep",
         bitsOf(F::Courtesy)},
        {"cbAuxRx", "Aux Rx", "~AUXILIARY RX", Kind::Check, false, "auxRx", "AuxRx",
         bitsOf(F::AuxRx)},
    }};
    return table;
}

bool analogNarrowBandFixed(int bandIndex) {
    const AnalogBandPlan::Band* band = AnalogBandPlan::band(bandIndex);
    // An unknown band index gives a null band and so counts as not fixed.
    return band && band->narrowForced;
}

// Only reads the image; a view over the const image cannot write, so the repairs shown here are
// not stored.
AnalogRow analogRow(const Document& doc, int k) {
    const AnalogChannelRecord rec(doc.image, k);
    AnalogRow row;
    using namespace AnalogColumn;
    row[Num] = ShownCell::label(QString::number(k + 1));
    // rxMHz subtracts the band's IF offset from the local oscillator count; an unusable divider
    // gives 0, which shows the zero frequency form.
    row[RxFreq] = ShownCell::entry(frequencyBoxText(rec.rxMHz(doc.band.ifOffsetMHz)));
    row[TxFreq] = ShownCell::entry(frequencyBoxText(rec.txMHz()));

    const AnalogChannelRecord::Squelch squelch = rec.squelch();
    row[Squelch] = ShownCell::list(CodeTables::squelchTypesAnalog(), squelch);
    // Both DCS and INV DCS use the DCS list; only CTCSS uses the tone list.
    const QStringList& codes =
        squelch == AnalogChannelRecord::Ctcss ? CodeTables::ctcss() : CodeTables::dcs();
    row[Rx1Code] = ShownCell::list(codes, shownCode(rec.rx1Code()));
    row[Rx2Code] = ShownCell::list(codes, shownCode(rec.rx2Code()));
    row[TxCode] = ShownCell::list(codes, shownCode(rec.txCode()));
    row[LockTone] = ShownCell::list(CodeTables::lockTonesAnalog(), rec.lockTone());

    // Emergency and dual tone exclude each other; of a record with both, dual tone stays (it
    // is set last when the editor fills the row).
    const bool dual = rec.dualTone();
    // Example: with both bits set, Emergency shows unchecked and DualTone checked, matching what
    // repairAnalogRecord stores.
    const bool emergency = rec.emergency() && !dual;
    row[PlEncode] = ShownCell::check(rec.plEncode());
    row[Emergency] = ShownCell::check(emergency);
    row[DualTone] = ShownCell::check(dual);
    // The transmit code cell follows PL encode, and the emergency/dual code cell follows the shown
    // emergency state or dual tone.
    row[TxCode].dependsOn(rec.plEncode());
    row[Rx2Code].dependsOn(emergency || dual);

    const bool narrowFixed = analogNarrowBandFixed(doc.band.bandIndex);
    // In fixed bands the box shows checked and disabled whatever the narrow bit holds.
    row[Narrow] = ShownCell::check(rec.narrow() || narrowFixed);
    row[Narrow].enabled = !narrowFixed;
    row[Courtesy] = ShownCell::check(rec.courtesy());
    row[AuxRx] = ShownCell::check(rec.auxRx());
    // Aux Rx can be edited only when the image's feature flags have the TQS-installed bit.
    row[AuxRx].enabled = doc.image.bit(ImageOffset::FeatureFlags, FeatureFlag::TqsInstalled);
    return row;
}

// Compares a copy of the record bytes taken before and after the repairs. Running it twice returns
// false the second time, since no repair applies again.
bool repairAnalogRecord(Document& doc, int k) {
    AnalogChannelRecord rec(doc.image, k);
    const QByteArray before = rec.bytes();
    if (rec.rx1Code() == 255)
        rec.setRx1Code(0);
    if (rec.rx2Code() == 255)
        rec.setRx2Code(0);
    if (rec.txCode() == 255)
        rec.setTxCode(0);
    if (rec.dualTone())
        rec.setEmergency(false);
    if (analogNarrowBandFixed(doc.band.bandIndex))
        rec.setNarrow(true);
    return rec.bytes() != before;
}

// Names the first entry of the list for the current squelch type. Narrow band is not noted.
QList<RecordNote> analogRecordNotes(const Document& doc, int k) {
    using namespace AnalogColumn;
    const AnalogChannelRecord rec(doc.image, k);
    QList<RecordNote> notes;
    const QStringList& codes =
        rec.squelch() == AnalogChannelRecord::Ctcss ? CodeTables::ctcss() : CodeTables::dcs();
    const std::pair<Id, int> stored[] = {
        {Rx1Code, rec.rx1Code()}, {Rx2Code, rec.rx2Code()}, {TxCode, rec.txCode()}};
    for (const auto& [column, code] : stored) {
        if (code == 255)
            notes << RecordNote{column,
                                QStringLiteral("the code byte is 255 (erased memory): the editor "
                                               "shows \"%1\" and stores it when it opens")
                                    .arg(codes.value(0).trimmed())};
    }
    if (rec.dualTone() && rec.emergency())
        notes << RecordNote{Emergency, QStringLiteral("EMG and Dual Tone are both set: the editor "
                                                      "keeps Dual Tone and clears EMG when it "
                                                      "opens")};
    return notes;
}

// Every record with a usable divider overwrites the previous value, so the last usable record
// wins. With none, bandRefDivider keeps its value.
void takeEditorRefDivider(Document& doc) {
    for (int k = 0; k < ImageOffset::RecordCount; ++k) {
        const AnalogChannelRecord rec(doc.image, k);
        if (rec.hasUsableDivider())
            doc.band.bandRefDivider = rec.refDivider();
    }
}
