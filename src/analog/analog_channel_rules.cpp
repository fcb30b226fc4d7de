/*
 * Carries out the analog channel editor's choose, set and leave events for one row. Free functions
 * in the anonymous namespace read record k through AnalogChannelRecord, write the image and fill a
 * Reply, which channelReply turns into a ChannelReply: messages, refusal, focus, cells to show
 * again and new box texts. List and check-box choices store at once and clear dataSaved. Leave
 * checks mostly only compare codes, but two of them write: leaving Rx2 under dual tone copies the
 * code to Tx, and leaving dual tone turns PL encode on. Frequency leaves snap both boxes to the
 * divider's step and check the band limits before storing counts and the divider.
 */
#include "analog/analog_channel_rules.h"

#include "analog/analog_band_plan.h"
#include "analog/analog_channel_record.h"
#include "image/code_tables.h"
#include "image/conversions.h"
#include "models/document.h"

#include <cmath>

using namespace AnalogColumn;

namespace {

// Columns as bits, for the cells a reply asks to show again.
constexpr quint32 cell(AnalogColumn::Id column) {
    // One bit per AnalogColumn::Id; with 14 columns the set fits in 32 bits.
    return 1u << column;
}
// All three code cells are shown again whenever the squelch type changes, because the list they
// select from changes with it.
constexpr quint32 CodeCells = cell(Rx1Code) | cell(Rx2Code) | cell(TxCode);

// What an edit or a leave check of one row asks for, as the rules below build it.
struct Reply {
    Message message;      // shown first; null: none
    bool refused = false; // the rule refused the entry (what it stored anyway, it says)
    int focus = -1;       // the column of the same row that gets the focus; -1: none
    quint32 cells = 0;    // cells whose record fields changed
    // Passed unchanged to the ChannelReply; set only by the emergency and dual-tone leave checks.
    bool keepsFlatLook = false;
    QString rxText; // the frequency boxes' new texts; null: unchanged
    QString txText;
};

// Cell bits become columns in ascending order. Texts are appended receive first, and only when not
// null, so an empty but non-null text is still sent.
ChannelReply channelReply(const Reply& r) {
    ChannelReply reply;
    if (!r.message.isNull())
        reply.messages << r.message;
    reply.refused = r.refused;
    reply.focus = r.focus;
    for (int c = 0; c < Count; ++c) {
        if (r.cells & cell(Id(c)))
            reply.reshow << c;
    }
    if (!r.rxText.isNull())
        reply.texts.append({RxFreq, r.rxText});
    if (!r.txText.isNull())
        reply.texts.append({TxFreq, r.txText});
    reply.keepsFlatLook = r.keepsFlatLook;
    return reply;
}

// Declared early because leaveDualTone calls it to turn PL encode on.
Reply setOption(Document& doc, int k, AnalogColumn::Id box, bool checked);

Message critical(const QString& text) {
    return {text, {}, MessageIcon::Critical};
}
Message exclamation(const QString& text) {
    return {text, {}, MessageIcon::Exclamation};
}
Message plain(const QString& text) {
    return {text, {}, MessageIcon::None};
}

Message rx1Rx2Same() {
    return critical(QStringLiteral("RX1 and RX2 codes cannot be the same!"));
}
Message rx2TxSameWithEmergency() {
    return critical(joinLines({QStringLiteral("RX2 and TX codes cannot be the same"),
                               QStringLiteral("If Emergency is Enabled!")}));
}
Message rx2TxDifferWithDualTone() {
    return critical(joinLines({QStringLiteral("RX2 and TX codes must be the same"),
                               QStringLiteral("If Dual Tone is Enabled!")}));
}
Message notWithFullDuplex(const QString& what) {
    return plain(joinLines({what, QStringLiteral("with LMD-472 Full Duplex!")}));
}

// refused defaults to false, so a message with a focus alone is a warning that keeps what was
// stored.
Reply focusOn(int column, const Message& message, bool refused = false) {
    Reply r;
    r.message = message;
    r.focus = column;
    r.refused = refused;
    return r;
}

const QStringList& codeList(const AnalogChannelRecord& rec) {
    return rec.squelch() == AnalogChannelRecord::Ctcss ? CodeTables::ctcss() : CodeTables::dcs();
}

// Both DCS and INV DCS squelch count here, but only when full duplex is on.
bool dcsOnFullDuplex(const Document& doc, const AnalogChannelRecord& rec) {
    return doc.fullDuplex && rec.squelch() != AnalogChannelRecord::Ctcss;
}

// The codes are compared as stored: the list positions they select.
struct Codes {
    int rx1, rx2, tx;
    explicit Codes(const AnalogChannelRecord& rec)
        : rx1(rec.rx1Code()), rx2(rec.rx2Code()), tx(rec.txCode()) {}
};

// Equal RX1 and RX2 codes are refused only while the second code is in use (emergency or dual
// tone). Equal RX1 and TX codes under PL encode only warn, with no focus.
Reply leaveRx1Code(const AnalogChannelRecord& rec) {
    const Codes c(rec);
    if ((rec.emergency() || rec.dualTone()) && c.rx1 == c.rx2)
        return focusOn(Rx1Code, rx1Rx2Same(), true);
    Reply r;
    if (rec.plEncode() && c.rx1 == c.tx)
        r.message = exclamation(QStringLiteral("RX1 and TX codes should not be the same!"));
    return r;
}

// The checks run in order, so an RX1 clash is reported before any emergency or dual-tone rule.
// Example: dual tone with rx1 3, rx2 5 and tx 7 stores tx 5, clears dataSaved, shows the TxCode
// cell again and focuses it without refusing.
Reply leaveRx2Code(Document& doc, int k, const AnalogChannelRecord& rec) {
    const Codes c(rec);
    if (c.rx2 == c.rx1)
        return focusOn(Rx2Code, rx1Rx2Same(), true);
    if (rec.emergency() && c.rx2 == c.tx)
        return focusOn(Rx2Code, rx2TxSameWithEmergency(), true);
    if (rec.dualTone() && c.rx2 != c.tx) {
        // Dual tone sends the code it listens for: the transmit list follows.
        doc.dataSaved = false;
        // A new view over the mutable image is needed, because rec views it read-only.
        AnalogChannelRecord(doc.image, k).setTxCode(c.rx2);
        Reply r = focusOn(TxCode, rx2TxDifferWithDualTone());
        r.cells = cell(TxCode);
        return r;
    }
    return {};
}

// Unlike leaving Rx2, a dual-tone mismatch found here is refused rather than copied.
Reply leaveTxCode(const AnalogChannelRecord& rec) {
    const Codes c(rec);
    if (rec.emergency() && c.rx2 == c.tx)
        return focusOn(TxCode, rx2TxSameWithEmergency(), true);
    if (rec.dualTone() && c.rx2 != c.tx)
        return focusOn(TxCode, rx2TxDifferWithDualTone(), true);
    Reply r;
    if (c.tx == c.rx1)
        r.message = exclamation(QStringLiteral("TX and RX1 codes should not be the same!"));
    return r;
}

// Sends the focus back to the squelch list with a plain message but does not refuse.
Reply leaveSquelch(const Document& doc, const AnalogChannelRecord& rec) {
    if (dcsOnFullDuplex(doc, rec) && (rec.dualTone() || rec.emergency()))
        return focusOn(Squelch, notWithFullDuplex(QStringLiteral("Dual Decode DCS not supported")));
    return {};
}

// Checks only while PL encode is on. Conflicts move the focus to the TxCode list without refusing.
Reply leavePlEncode(const AnalogChannelRecord& rec) {
    if (!rec.plEncode())
        return {};
    const Codes c(rec);
    if (rec.emergency() && c.rx2 == c.tx)
        return focusOn(TxCode, rx2TxSameWithEmergency());
    if (rec.dualTone() && c.rx2 != c.tx)
        return focusOn(TxCode, rx2TxDifferWithDualTone());
    Reply r;
    if (c.tx == c.rx1)
        r.message = exclamation(QStringLiteral("TX and RX1 codes should not be the same!"));
    return r;
}

// The full-duplex DCS conflict is checked before the codes. An RX1 clash focuses Rx2 without the
// flat look; a TX clash also keeps it.
Reply leaveEmergency(const Document& doc, const AnalogChannelRecord& rec) {
    if (!rec.emergency())
        return {};
    Reply r;
    if (dcsOnFullDuplex(doc, rec)) {
        r = focusOn(Emergency, notWithFullDuplex(QStringLiteral("Emergency DCS not supported")));
        r.keepsFlatLook = true;
        return r;
    }
    const Codes c(rec);
    if (c.rx2 == c.rx1)
        return focusOn(Rx2Code, rx1Rx2Same());
    if (c.rx2 == c.tx) {
        r = focusOn(Rx2Code, rx2TxSameWithEmergency());
        r.keepsFlatLook = true;
    }
    return r;
}

// If PL encode is off, setOption turns it on and clears dataSaved, and its reply becomes the base.
// Later checks replace only its message and focus, so the PlEncode and TxCode cells still show
// again.
Reply leaveDualTone(Document& doc, int k) {
    if (!AnalogChannelRecord(doc.image, k).dualTone())
        return {};
    // Dual tone transmits its second code: PL encode goes on with it.
    Reply r;
    if (!AnalogChannelRecord(doc.image, k).plEncode())
        r = setOption(doc, k, PlEncode, true);
    // A fresh view, read after setOption may have written the record.
    const AnalogChannelRecord rec(doc.image, k);
    if (dcsOnFullDuplex(doc, rec)) {
        r.message = notWithFullDuplex(QStringLiteral("Dual Tone DCS not supported"));
        r.focus = DualTone;
        r.keepsFlatLook = true;
        return r;
    }
    const Codes c(rec);
    if (c.rx2 == c.rx1) {
        r.message = rx1Rx2Same();
        r.focus = Rx2Code;
    } else if (c.rx2 != c.tx) {
        r.message = rx2TxDifferWithDualTone();
        r.focus = Rx2Code;
    }
    return r;
}

// Rejects -1 (no selection) and any position past the end of the list.
bool inList(int position, const QStringList& list) {
    return position >= 0 && position < list.size();
}

// A frequency box's text snapped down to the step of divider.
struct Snapped {
    int count = 0;
    double mhz = 0.0;
    QString text;
};

// The value of a box in Hz; what no box can show (1000 MHz and more) reads as nothing.
double boxHz(const QString& text) {
    const double mhz = parseLeadingNumber(text);
    return mhz >= 0.0 && mhz < 1000.0 ? mhz * 1000000.0 : 0.0;
}

// mhz is recomputed from the count, so the text shows the frequency the stored count stands for,
// not the typed one.
Snapped snap(const QString& text, int divider) {
    Snapped s;
    s.count = freqToCount(boxHz(text), divider);
    s.mhz = s.count * stepHz(divider) / 1000000.0;
    s.text = frequencyBoxText(s.mhz);
    return s;
}

// The receive count is that of the local oscillator, the IF offset away.
int rxCountOf(const Document& doc, const QString& shownText, int divider) {
    const int count =
        freqToCount((parseLeadingNumber(shownText) + doc.band.ifOffsetMHz) * 1000000.0, divider);
    return qBound(0, count, AnalogChannelRecord::MaxCount);
}

// The limits as written (29.7, not the single-precision value just above it).
double writtenLimit(float limit) {
    return QString::number(double(limit), 'g', 7).toDouble();
}

// Inclusive at both ends; the tolerance lets a snapped value that lands exactly on a limit pass
// despite rounding.
bool inBand(const Document& doc, double mhz) {
    constexpr double Tolerance = 1e-9;
    return mhz >= writtenLimit(doc.band.bandLowMHz) - Tolerance &&
           mhz <= writtenLimit(doc.band.bandHighMHz) + Tolerance;
}

bool dividerByEntry(const Document& doc) {
    const AnalogBandPlan::Band* band = AnalogBandPlan::band(doc.band.bandIndex);
    return band && band->dividerByEntry;
}

// The divider of an entry: in a band where each entry chooses its own (136-174 MHz) a
// frequency on the 6.25 kHz grid takes 2048 and any other 2560; elsewhere the band's.
int dividerFor(const Document& doc, double hz) {
    if (!dividerByEntry(doc))
        return analogEntryDivider(doc);
    const double steps = hz / 6250.0;
    return std::fabs(steps - std::round(steps)) < 1e-6 ? 2048 : 2560;
}

// While the form loads, or for a position outside the list, nothing changes and dataSaved is kept.
Reply chooseSquelch(Document& doc, int k, int position) {
    if (doc.formLoading || !inList(position, CodeTables::squelchTypesAnalog()))
        return {};
    doc.dataSaved = false;
    AnalogChannelRecord rec(doc.image, k);
    if (position == AnalogChannelRecord::Ctcss) {
        // A DCS code past the tones falls back to the first tone; a code that selects nothing
        // in the old list stays as it is.
        const int oldSize = codeList(rec).size();
        const int tones = CodeTables::ctcss().size();
        auto clamp = [&](int code) { return code >= tones && code < oldSize ? 0 : code; };
        rec.setRx1Code(clamp(rec.rx1Code()));
        rec.setRx2Code(clamp(rec.rx2Code()));
        rec.setTxCode(clamp(rec.txCode()));
    }
    rec.setSquelch(static_cast<AnalogChannelRecord::Squelch>(position));
    Reply r;
    r.cells = cell(Squelch) | CodeCells;
    return r;
}

// The position is checked against the list of the current squelch type before anything is stored.
Reply chooseCode(Document& doc, int k, AnalogColumn::Id list, int position) {
    AnalogChannelRecord rec(doc.image, k);
    if (!inList(position, codeList(rec)))
        return {};
    doc.dataSaved = false;
    switch (list) {
    case Rx1Code:
        rec.setRx1Code(position);
        break;
    case Rx2Code:
        rec.setRx2Code(position);
        break;
    case TxCode:
        rec.setTxCode(position);
        break;
    default:
        return {};
    }
    Reply r;
    r.cells = cell(list);
    return r;
}

Reply chooseLockTone(Document& doc, int k, int position) {
    if (!inList(position, CodeTables::lockTonesAnalog()))
        return {};
    doc.dataSaved = false;
    AnalogChannelRecord(doc.image, k).setLockTone(position);
    Reply r;
    r.cells = cell(LockTone);
    return r;
}

// Checking emergency or dual tone first clears the other; unchecking leaves the other alone. Both
// boxes and the Rx2 list are shown again. An unknown column returns an empty reply without
// touching dataSaved.
Reply setOption(Document& doc, int k, AnalogColumn::Id box, bool checked) {
    AnalogChannelRecord rec(doc.image, k);
    Reply r;
    r.cells = cell(box);
    switch (box) {
    case PlEncode:
        rec.setPlEncode(checked);
        r.cells |= cell(TxCode);
        break;
    case Emergency:
    case DualTone: {
        const bool emergency = box == Emergency;
        if (checked) {
            if (emergency)
                rec.setDualTone(false);
            else
                rec.setEmergency(false);
        }
        if (emergency)
            rec.setEmergency(checked);
        else
            rec.setDualTone(checked);
        r.cells |= cell(Emergency) | cell(DualTone) | cell(Rx2Code);
        break;
    }
    case Narrow:
        // In fixed bands the bit stays set even when the box is unchecked.
        rec.setNarrow(checked || analogNarrowBandFixed(doc.band.bandIndex));
        break;
    case Courtesy:
        rec.setCourtesy(checked);
        break;
    case AuxRx:
        rec.setAuxRx(checked);
        break;
    default:
        return {};
    }
    doc.dataSaved = false;
    return r;
}

// Only leaveRx2Code and leaveDualTone get the document and row, because only they may write.
Reply leaveControl(Document& doc, int k, AnalogColumn::Id column) {
    const AnalogChannelRecord rec(doc.image, k);
    switch (column) {
    case Squelch:
        return leaveSquelch(doc, rec);
    case Rx1Code:
        return leaveRx1Code(rec);
    case Rx2Code:
        return leaveRx2Code(doc, k, rec);
    case TxCode:
        return leaveTxCode(rec);
    case PlEncode:
        return leavePlEncode(rec);
    case Emergency:
        return leaveEmergency(doc, rec);
    case DualTone:
        return leaveDualTone(doc, k);
    default:
        return {};
    }
}

// The divider comes from the box being left. In per-entry bands bandRefDivider changes before the
// range check, even when the entry is then refused.
Reply leaveFrequency(Document& doc, int k, AnalogColumn::Id box, const QString& rxText,
                     const QString& txText) {
    const bool rxBox = box == RxFreq;
    const QString& ownText = rxBox ? rxText : txText;
    const QString& otherText = rxBox ? txText : rxText;
    const int otherBox = rxBox ? TxFreq : RxFreq;

    const int divider = dividerFor(doc, boxHz(ownText));
    if (dividerByEntry(doc))
        doc.band.bandRefDivider = divider;

    Reply r;
    const Snapped own = snap(ownText, divider);
    (rxBox ? r.rxText : r.txText) = own.text;
    // An own entry outside the band stores nothing.
    if (!inBand(doc, own.mhz)) {
        r.message = analogRangeMessage(doc);
        r.refused = true;
        r.focus = box;
        return r;
    }
    AnalogChannelRecord rec(doc.image, k);
    if (rxBox)
        rec.setRxCount(rxCountOf(doc, own.text, divider));
    else
        rec.setTxCount(own.count);
    rec.setRefDivider(divider);

    // Both frequencies of a record share its divider: the other box follows the new step.
    const Snapped other = snap(otherText, divider);
    (rxBox ? r.txText : r.rxText) = other.text;
    if (!inBand(doc, other.mhz)) {
        r.message = analogRangeMessage(doc);
        // A good receive entry stands; a transmit entry waits for the receive side.
        r.refused = !rxBox;
        r.focus = otherBox;
        return r;
    }
    if (rxBox)
        rec.setTxCount(other.count);
    else
        rec.setRxCount(rxCountOf(doc, other.text, divider));

    // Identical texts under full duplex only warn; both counts are already stored.
    if (doc.fullDuplex && r.rxText == r.txText)
        r.message = plain(joinLines({QStringLiteral("Tx and Rx Freq should not be the same"),
                                     QStringLiteral("when Full Duplex operation is selected!")}));
    return r;
}

} // namespace

AnalogChannelRules::AnalogChannelRules(Document& doc) : ChannelRules(doc, columnTable()) {}

// A QVector copy of fieldTable, built once on first call.
const QVector<ChannelColumn>& AnalogChannelRules::columnTable() {
    static const QVector<ChannelColumn> table(fieldTable().begin(), fieldTable().end());
    return table;
}

ChannelRow AnalogChannelRules::openedRow(int k) const {
    const AnalogRow row = analogRow(doc_, k);
    return ChannelRow(row.begin(), row.end());
}

// The divider is taken from the records after the base open has run.
void AnalogChannelRules::open() {
    ChannelRules::open();
    takeEditorRefDivider(doc_);
}

bool AnalogChannelRules::repair(int k) {
    return repairAnalogRecord(doc_, k);
}

QList<RecordNote> AnalogChannelRules::recordNotes(int k) const {
    return analogRecordNotes(doc_, k);
}

// Compares with the shown index, so picking the first entry for an erased code (255, shown as 0)
// is no change and leaves 255 stored.
ChannelReply AnalogChannelRules::choose(int k, int column, int index) {
    // A list changes only by a pick of another entry.
    if (index == analogRow(doc_, k)[size_t(column)].index)
        return {};
    switch (column) {
    case Squelch:
        return channelReply(chooseSquelch(doc_, k, index));
    case Rx1Code:
    case Rx2Code:
    case TxCode:
        return channelReply(chooseCode(doc_, k, Id(column), index));
    case LockTone:
        return channelReply(chooseLockTone(doc_, k, index));
    default:
        return {};
    }
}

ChannelReply AnalogChannelRules::set(int k, int column, bool on) {
    return channelReply(setOption(doc_, k, Id(column), on));
}

// Non-frequency columns go to the leave checks. For a frequency box, the other box's text comes
// from entries when given, else from what the opened row shows.
ChannelReply AnalogChannelRules::leave(int k, int column, const RowEntries& entries) {
    if (column != RxFreq && column != TxFreq)
        return channelReply(leaveControl(doc_, k, Id(column)));
    // Only an entry its record does not hold yet is stored: tabbing through changes nothing.
    if (column >= entries.size() || entries[column].isNull())
        return {};
    const AnalogRow row = analogRow(doc_, k);
    auto text = [&](int box) {
        return box < entries.size() && !entries[box].isNull() ? entries[box]
                                                              : row[size_t(box)].text;
    };
    return channelReply(leaveFrequency(doc_, k, Id(column), text(RxFreq), text(TxFreq)));
}

// The limits pass through writtenLimit so the message shows them as written.
Message analogRangeMessage(const Document& doc) {
    return {QStringLiteral("Data must be in the range of ") +
                signedNumberText(writtenLimit(doc.band.bandLowMHz)) + QLatin1Char('-') +
                signedNumberText(writtenLimit(doc.band.bandHighMHz)),
            QStringLiteral("Data Entry Error"), MessageIcon::None};
}

// Uses the same usable range as hasUsableDivider, 1..32767. The fallback is the band's divider, or
// 2560 for an unknown band.
int analogEntryDivider(const Document& doc) {
    const int r = doc.band.bandRefDivider;
    if (r > 0 && r < 32768)
        return r;
    const AnalogBandPlan::Band* band = AnalogBandPlan::band(doc.band.bandIndex);
    return band ? band->divider : 2560;
}

QVector<int> AnalogChannelRules::sharedRecordBytes() const {
    return {AnalogField::TxOffsetSteps.offset};
}
