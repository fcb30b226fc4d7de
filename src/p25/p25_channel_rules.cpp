/*
 * Applies the LMD-D470 channel editor's rules to the image. Each reply carries messages, a refusal
 * with the control to focus, replacement texts and the cells to re-show. row() reads the record
 * through p25Row and overlays the per-row narrow-band state kept in doc_.rowStates. Choices and
 * check-box clicks go through click() and clear DataSaved. Accepted frequency and NAC stores leave
 * DataSaved alone, except when a transmit entry sets the narrow bit itself.
 */
#include "p25/p25_channel_rules.h"

#include "image/conversions.h"
#include "models/document.h"
#include "p25/p25_band_plan.h"
#include "p25/p25_channel_record.h"

using namespace P25Column;

namespace {

const QString HexDigits = QStringLiteral("0123456789ABCDEF");

Message critical(const QString& text) {
    return {text, {}, MessageIcon::Critical};
}
Message exclamation(const QString& text) {
    return {text, {}, MessageIcon::Exclamation};
}

Message rx1Rx2Same() {
    return critical(QStringLiteral("RX1 and RX2 codes cannot be the same!"));
}
Message rx1TxSame() {
    return exclamation(QStringLiteral("RX1 and TX codes should not be the same!"));
}
Message txRx1Same() {
    return exclamation(QStringLiteral("TX and RX1 codes should not be the same!"));
}
Message emergencyTxSame() {
    return critical(joinLines({QStringLiteral("RX2 and TX codes cannot be the same"),
                               QStringLiteral("If Emergency is Enabled!")}));
}
Message illegalNac() {
    return critical(QStringLiteral("Illegal NAC Code...Must be 0-9,A-F   "));
}

const QString DataEntryError = QStringLiteral("Data Entry Error");

Message outOfBand(const BandVariables& band) {
    const P25BandPlan::Band* row = P25BandPlan::band(band.bandIndex);
    // Only the 800 band has its own message, because its two parts cannot be said as one range.
    // Every other band quotes the document's limits.
    if (row && row->rangeMessage)
        return {QString::fromLatin1(row->rangeMessage), DataEntryError, MessageIcon::None};
    return {QStringLiteral("Data must be in the range of ") + signedNumberText(band.bandLowMHz) +
                QLatin1Char('-') + signedNumberText(band.bandHighMHz),
            DataEntryError, MessageIcon::None};
}

bool inBand(const BandVariables& band, double mhz) {
    const P25BandPlan::Band* row = P25BandPlan::band(band.bandIndex);
    // A gap is used only when gapHigh exceeds gapLow, which is the 800 band alone. There, 764-870
    // is accepted except strictly between 776 and 850: 776.0 passes and 800.0 is refused. Other
    // bands check the document's limits, not the table's.
    if (row && row->gapHighMHz > row->gapLowMHz)
        return !(mhz < row->low || mhz > row->high ||
                 (mhz > row->gapLowMHz && mhz < row->gapHighMHz));
    return !(mhz < band.bandLowMHz || mhz > band.bandHighMHz);
}

// Any column other than the Rx1 and Rx2 list or box falls through to the Tx field.
P25ChannelRecord::CodeField codeField(Id column) {
    switch (column) {
    case Rx1Code:
    case Rx1Nac:
        return P25ChannelRecord::Rx1Code;
    case Rx2Code:
    case Rx2Nac:
        return P25ChannelRecord::Rx2Code;
    default:
        return P25ChannelRecord::TxCode;
    }
}

// Two list selections are the same code; a list without a selection holds no code at all.
bool sameCode(const ShownCell& a, const ShownCell& b) {
    // Two empty lists (index -1) do not count as equal codes, so a hidden or unselected list never
    // triggers a clash.
    return a.index >= 0 && a.index == b.index;
}

ChannelReply refused(Id focus, const Message& message) {
    ChannelReply edit;
    edit.messages << message;
    edit.refused = true;
    edit.focus = focus;
    return edit;
}

// The row state of a row whose narrow-band box a rule made editable or not.
constexpr uint8_t NarrowFixed = 1;
// Value 0 in rowStates means no override, and row() then shows p25Row's own narrow-band decision.
constexpr uint8_t NarrowEditable = 2;

// This is every cell except the channel number and the two frequency boxes, so a mode switch
// re-shows all of them.
const QList<int> RowCells = {Squelch,   Rx1Nac,   Rx1Code,  Rx2Nac, Rx2Code, TxNac,
                             TxCode,    LockTone, Key,      Apco,   Encrypt, PlEncode,
                             Emergency, Narrow,   Courtesy, Power};

} // namespace

P25ChannelRules::P25ChannelRules(Document& doc) : ChannelRules(doc, columnTable()) {}

const QVector<ChannelColumn>& P25ChannelRules::columnTable() {
    // A single copy is made on the first call and shared by every instance of the rules.
    static const QVector<ChannelColumn> table(fieldTable().begin(), fieldTable().end());
    return table;
}

bool P25ChannelRules::isNacText(const QString& text) {
    // Exactly three characters are required, and each must be 0-9 or an upper-case A-F. Lower case
    // is refused here, though the box's ">" mask already upper-cases what is typed.
    if (text.size() != 3)
        return false;
    for (const QChar c : text) {
        if (!HexDigits.contains(c))
            return false;
    }
    return true;
}

bool P25ChannelRules::holds(int column, const QString& text) const {
    // Only the three NAC boxes are restricted. Any text is accepted for other columns.
    return (column != Rx1Nac && column != Rx2Nac && column != TxNac) || isNacText(text);
}

ChannelRow P25ChannelRules::openedRow(int k) const {
    const P25Row cells = p25Row(doc_, k);
    return ChannelRow(cells.begin(), cells.end());
}

ChannelRow P25ChannelRules::row(int k) const {
    ChannelRow cells = openedRow(k);
    // When a rule has set a state, it replaces p25Row's decision. The box's check then follows the
    // record's bit, not the forced check. This indexes rowStates by k without a bounds check, so k
    // must be a valid record.
    if (const uint8_t state = doc_.rowStates[static_cast<size_t>(k)]) {
        cells[Narrow].enabled = state == NarrowEditable;
        cells[Narrow].checked = P25ChannelRecord(doc_.image, k).narrow();
    }
    return cells;
}

bool P25ChannelRules::repair(int k) {
    return repairP25Record(doc_, k);
}

QList<RecordNote> P25ChannelRules::recordNotes(int k) const {
    return p25RecordNotes(doc_, k);
}

void P25ChannelRules::setNarrowEditable(int k, bool editable) {
    doc_.rowStates[static_cast<size_t>(k)] = editable ? NarrowEditable : NarrowFixed;
}

ChannelReply P25ChannelRules::click(ChannelReply edit) {
    // Every choice and check-box edit that reaches here marks the document unsaved. The reply is
    // passed through unchanged.
    doc_.dataSaved = false;
    return edit;
}

ChannelReply P25ChannelRules::choose(int k, int column, int index) {
    P25ChannelRecord rec(doc_.image, k);
    switch (column) {
    case Squelch:
        return chooseSquelch(k, index);
    case Rx1Code:
    case Rx2Code:
    case TxCode:
        return chooseCode(k, Id(column), index);
    case LockTone:
        // Lock tone is accepted even while the form is loading, unlike key and power. Values
        // beyond what its two bits hold are ignored.
        if (index < 0 || index > P25Field::LockTone.maxValue())
            return {};
        rec.setLockTone(index);
        return click();
    case Key:
        if (doc_.formLoading || index < 0 || index > P25Field::Key.maxValue())
            return {};
        rec.setKey(index);
        return click();
    case Power:
        // Power is capped at the highest shown index (2), so the editor never writes stored value
        // 3.
        if (doc_.formLoading || index < 0 || index > P25ChannelRecord::MaxShownPower)
            return {};
        rec.setPower(index);
        return click();
    default:
        return {};
    }
}

ChannelReply P25ChannelRules::set(int k, int column, bool on) {
    P25ChannelRecord rec(doc_.image, k);
    ChannelReply edit;
    switch (column) {
    case Apco:
        return setApco(k, on);
    case Encrypt:
        rec.setEncrypt(on);
        // Encryption enables the key list and emergency enables the emergency NAC box, so each
        // click re-shows the cell that depends on it. Courtesy affects nothing else and re-shows
        // nothing.
        edit.reshow = {Encrypt, Key};
        break;
    case PlEncode:
        rec.setPlEncode(on);
        edit.reshow = {PlEncode, TxCode};
        break;
    case Emergency:
        rec.setEmergency(on);
        edit.reshow = {Emergency, Rx2Nac};
        break;
    case Narrow:
        rec.setNarrow(on);
        edit.reshow = {Narrow};
        break;
    case Courtesy:
        rec.setCourtesy(on);
        break;
    default:
        return {};
    }
    return click(edit);
}

ChannelReply P25ChannelRules::leave(int k, int column, const RowEntries& entries) {
    auto text = [&](int box) {
        // A typed entry wins when one is given and is not null. Otherwise the text comes from the
        // row as currently shown.
        return box < entries.size() && !entries[box].isNull() ? entries[box] : row(k)[box].text;
    };
    switch (column) {
    case RxFreq:
    case TxFreq:
        return leaveFrequency(k, Id(column), text(column));
    case Rx1Nac:
    case Rx2Nac:
    case TxNac:
        return leaveNac(k, Id(column), entries);
    case Rx1Code:
    case Rx2Code:
    case TxCode:
        return leaveCodeList(k, Id(column));
    case PlEncode:
        return leavePlEncode(k);
    case Emergency:
        return leaveEmergency(k);
    default:
        return {};
    }
}

// --- Choices

ChannelReply P25ChannelRules::chooseSquelch(int k, int index) {
    P25ChannelRecord rec(doc_.image, k);
    // A P25 row has no squelch choice, and list events fired while the form is filling are
    // ignored.
    if (doc_.formLoading || rec.apco() || index < 0)
        return {};
    // The row is read before the DCS bit changes, so the code indices still belong to the old
    // list.
    const ChannelRow before = row(k);
    rec.setDcs(index == 1);
    // A DCS index has no CTCSS tone: such a code takes the default of an analog row.
    if (index == 0) {
        // When the row goes to CTCSS, an old index of 39 or more is replaced by the analog
        // defaults (Rx1 0, Rx2 2, Tx 1), the same ones switchToAnalog writes. Choosing DCS keeps
        // every index.
        if (before[Rx1Code].index >= 39)
            rec.setCodeIndex(P25ChannelRecord::Rx1Code, 0);
        if (before[Rx2Code].index >= 39)
            rec.setCodeIndex(P25ChannelRecord::Rx2Code, 2);
        if (before[TxCode].index >= 39)
            rec.setCodeIndex(P25ChannelRecord::TxCode, 1);
    }
    ChannelReply edit;
    edit.reshow = {Squelch, Rx1Code, Rx2Code, TxCode};
    return click(edit);
}

ChannelReply P25ChannelRules::chooseCode(int k, Id list, int index) {
    // The bound is the length of the list the row shows now, so it depends on the squelch type.
    if (index < 0 || index >= row(k)[list].entries.size())
        return {};
    P25ChannelRecord(doc_.image, k).setCodeIndex(codeField(list), index);
    return click();
}

ChannelReply P25ChannelRules::setApco(int k, bool on) {
    if (doc_.formLoading)
        return {};
    if (on)
        switchToP25(k);
    else
        switchToAnalog(k);
    ChannelReply edit;
    edit.reshow = RowCells;
    return click(edit);
}

void P25ChannelRules::switchToP25(int k) {
    P25ChannelRecord rec(doc_.image, k);
    rec.setApco(true);
    // These set both bytes of each field, replacing the analog list indices with default NACs. Any
    // old index byte is overwritten.
    rec.setCodeBytes(P25ChannelRecord::TxCode, 0x02, 0x96);
    rec.setCodeBytes(P25ChannelRecord::Rx1Code, 0x02, 0x93);
    rec.setCodeBytes(P25ChannelRecord::Rx2Code, 0x05, 0x05);
    // PL encode and narrow band go off; the DCS bit stays for the way back to analog.
    rec.setPlEncode(false);
    rec.setNarrow(false);
    // Narrow band stays editable except in the bands where it is the rule.
    setNarrowEditable(k, !p25NarrowBandForced(doc_.band.bandIndex));
}

void P25ChannelRules::switchToAnalog(int k) {
    P25ChannelRecord rec(doc_.image, k);
    rec.setApco(false);
    // Emergency and encryption are cleared because an analog row shows them disabled and
    // unchecked.
    rec.setEmergency(false);
    rec.setEncrypt(false);
    rec.setCodeBytes(P25ChannelRecord::TxCode, 0x00, 0x01);
    rec.setCodeBytes(P25ChannelRecord::Rx1Code, 0x00, 0x00);
    rec.setCodeBytes(P25ChannelRecord::Rx2Code, 0x00, 0x02);
    // The stored squelch type comes back; its lists hold the defaults, all valid CTCSS indices.
    setNarrowEditable(k, false);
}

// --- Leave checks

ChannelReply P25ChannelRules::leaveCodeList(int k, Id list) const {
    const ChannelRow cells = row(k);
    const ShownCell& rx1 = cells[Rx1Code];
    const ShownCell& rx2 = cells[Rx2Code];
    const ShownCell& tx = cells[TxCode];
    const bool emergency = cells[Emergency].checked;
    ChannelReply edit;
    switch (list) {
    case Rx1Code:
        // Rx1 equal to Rx2 is refused only while the Rx2 list is enabled. Equal to Tx is only a
        // warning, and only while Tx is enabled.
        if (rx2.enabled && sameCode(rx1, rx2))
            return refused(Rx1Code, rx1Rx2Same());
        if (tx.enabled && sameCode(rx1, tx))
            edit.messages << rx1TxSame();
        break;
    case Rx2Code:
        if (sameCode(rx2, rx1))
            return refused(Rx2Code, rx1Rx2Same());
        // Emergency is false in analog rows (p25Row shows it unchecked), so this refusal cannot
        // fire from a list edit.
        if (emergency && sameCode(rx2, tx))
            return refused(Rx2Code, emergencyTxSame());
        break;
    case TxCode:
        if (emergency && sameCode(rx2, tx))
            return refused(TxCode, emergencyTxSame());
        if (sameCode(tx, rx1))
            edit.messages << txRx1Same();
        break;
    default:
        break;
    }
    return edit;
}

ChannelReply P25ChannelRules::leaveNac(int k, Id box, const RowEntries& entries) {
    // The row as its boxes show it: a NAC typed and not left yet counts as the box's text.
    ChannelRow cells = row(k);
    for (Id nac : {Rx1Nac, Rx2Nac, TxNac}) {
        if (nac < entries.size() && !entries[nac].isNull())
            cells[nac].text = entries[nac];
    }
    const QString& text = cells[box].text;
    if (!isNacText(text))
        return refused(box, illegalNac());
    const QString& rx1 = cells[Rx1Nac].text;
    const QString& emg = cells[Rx2Nac].text;
    const QString& tx = cells[TxNac].text;
    ChannelReply edit;
    switch (box) {
    case Rx1Nac:
        // As with the lists, an Rx1 clash with the emergency code refuses only while that box is
        // enabled. A clash with Tx only warns.
        if (cells[Rx2Nac].enabled && text == emg)
            return refused(box, rx1Rx2Same());
        if (cells[TxNac].enabled && text == tx)
            edit.messages << rx1TxSame();
        break;
    case Rx2Nac:
        if (text == rx1)
            return refused(box, rx1Rx2Same());
        // The emergency box refuses a match with Tx without checking the emergency flag, because
        // the box is enabled only while the flag is set.
        if (text == tx)
            return refused(box, emergencyTxSame());
        break;
    case TxNac:
        if (cells[Rx2Nac].enabled && text == emg)
            return refused(box, emergencyTxSame());
        if (text == rx1)
            edit.messages << txRx1Same();
        break;
    default:
        return {};
    }
    // Leaving an accepted box stores it; a NAC store leaves DataSaved alone.
    P25ChannelRecord(doc_.image, k).setNac(codeField(box), text);
    edit.reshow = {box};
    return edit;
}

ChannelReply P25ChannelRules::leaveFrequency(int k, Id box, const QString& text) {
    const double mhz = parseLeadingNumber(text);
    ChannelReply edit;
    // The normalized text is returned even when the entry is refused, so the box always shows the
    // parsed number in frequency format.
    const QString shown = formatFreqText(numberToText(mhz));
    edit.texts.append({box, shown});
    if (!inBand(doc_.band, mhz)) {
        edit.messages << outOfBand(doc_.band);
        edit.refused = true;
        edit.focus = box;
        return edit;
    }
    P25ChannelRecord rec(doc_.image, k);
    const P25BandPlan::Band* band = P25BandPlan::band(doc_.band.bandIndex);
    // Only the 450-530 band sets wideWarning. Its limit is 470, so, for example, 480.0 warns and
    // leaves the box editable, while 465.5 sets the narrow bit and fixes the box.
    if (box == TxFreq && band && band->wideWarning) {
        // The shown, rounded text is compared rather than mhz, so that p25Row and repairP25Record,
        // which also use the shown value, reach the same answer.
        const bool wide = parseLeadingNumber(shown) > band->narrowUpToMHz;
        if (wide) {
            edit.messages << Message{
                QStringLiteral("Use of Wideband is Only Permitted With Proper Waiver or Grant!"),
                QStringLiteral("WARNING"), MessageIcon::None};
        } else if (!row(k)[Narrow].checked) {
            // Checking the box runs its click handler.
            rec.setNarrow(true);
            doc_.dataSaved = false;
        }
        setNarrowEditable(k, wide);
        edit.reshow << Narrow;
    }
    // Stored at every accepted entry, changed or not; a frequency store leaves DataSaved alone.
    const BcdFrequency bcd = encodeBcdFrequency(mhz);
    // The exact parsed value is encoded, not the rounded display text. Only the box that was left
    // is written.
    if (box == TxFreq)
        rec.setTxFreqBcd(bcd);
    else
        rec.setRxFreqBcd(bcd);
    return edit;
}

ChannelReply P25ChannelRules::leavePlEncode(int k) const {
    const ChannelRow cells = row(k);
    ChannelReply edit;
    // With PL encode off, the Tx list is disabled, so there is nothing to check.
    if (!cells[PlEncode].checked)
        return edit;
    // The refusal focuses the Tx list, because that is the code to change, not the check box.
    if (cells[Emergency].checked && sameCode(cells[Rx2Code], cells[TxCode]))
        return refused(TxCode, emergencyTxSame());
    if (sameCode(cells[TxCode], cells[Rx1Code]))
        edit.messages << txRx1Same();
    return edit;
}

ChannelReply P25ChannelRules::leaveEmergency(int k) const {
    const ChannelRow cells = row(k);
    ChannelReply edit;
    // Clearing emergency is always accepted. Only turning it on checks the emergency NAC against
    // the other two.
    if (!cells[Emergency].checked)
        return edit;
    const QString& emg = cells[Rx2Nac].text;
    if (emg == cells[Rx1Nac].text)
        edit.messages << rx1Rx2Same();
    if (emg == cells[TxNac].text)
        edit.messages << emergencyTxSame();
    // Both clashes are reported before refusing, and focus goes to the emergency NAC box.
    if (!edit.messages.isEmpty()) {
        edit.refused = true;
        edit.focus = Rx2Nac;
    }
    return edit;
}
