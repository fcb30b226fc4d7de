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
    if (row && row->rangeMessage)
        return {QString::fromLatin1(row->rangeMessage), DataEntryError, MessageIcon::None};
    return {QStringLiteral("Data must be in the range of ") + signedNumberText(band.bandLowMHz) +
                QLatin1Char('-') + signedNumberText(band.bandHighMHz),
            DataEntryError, MessageIcon::None};
}

bool inBand(const BandVariables& band, double mhz) {
    const P25BandPlan::Band* row = P25BandPlan::band(band.bandIndex);
    if (row && row->gapHighMHz > row->gapLowMHz)
        return !(mhz < row->low || mhz > row->high ||
                 (mhz > row->gapLowMHz && mhz < row->gapHighMHz));
    return !(mhz < band.bandLowMHz || mhz > band.bandHighMHz);
}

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
    return a.index >= 0 && a.index == b.index;
}

P25Edit refused(Id focus, const Message& message) {
    P25Edit edit;
    edit.messages << message;
    edit.accepted = false;
    edit.focus = focus;
    return edit;
}

const QList<Id> RowCells = {Squelch,   Rx1Nac,   Rx1Code,  Rx2Nac, Rx2Code, TxNac,
                            TxCode,    LockTone, Key,      Apco,   Encrypt, PlEncode,
                            Emergency, Narrow,   Courtesy, Power};

} // namespace

P25ChannelRules::P25ChannelRules(Document& doc) : doc_(doc) {}

bool P25ChannelRules::isNacText(const QString& text) {
    if (text.size() != 3)
        return false;
    for (const QChar c : text) {
        if (!HexDigits.contains(c))
            return false;
    }
    return true;
}

void P25ChannelRules::open() {
    applyP25EditorOpening(doc_);
    narrowEditable_.fill(std::nullopt);
    shown_.clear();
    remember();
}

void P25ChannelRules::remember() {
    // As many as the undo history keeps steps; a state further back is shown as opened.
    constexpr size_t Kept = 1000;
    if (!shown_.empty() && shown_.back().image == doc_.image &&
        shown_.back().narrowEditable == narrowEditable_)
        return;
    shown_.push_back({doc_.image, narrowEditable_});
    if (shown_.size() > Kept)
        shown_.pop_front();
}

bool P25ChannelRules::restored(const DocumentState& previous) {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it->image == doc_.image) {
            narrowEditable_ = it->narrowEditable;
            return false;
        }
    }
    const bool bandChanged = previous.band.bandIndex != doc_.band.bandIndex;
    bool repaired = false;
    for (int k = 0; k < static_cast<int>(narrowEditable_.size()); ++k) {
        const P25ChannelRecord before(previous.image, k);
        const P25ChannelRecord now(doc_.image, k);
        auto& editable = narrowEditable_[static_cast<size_t>(k)];
        if (bandChanged || before.apco() != now.apco() || before.txFreqBcd() != now.txFreqBcd())
            editable.reset();
        // A row shown as opened holds what opening writes, so the box never shows a bit the
        // record does not hold.
        if (!editable && repairP25Record(doc_, k))
            repaired = true;
    }
    remember();
    return repaired;
}

P25Row P25ChannelRules::row(int k) const {
    P25Row cells = p25Row(doc_, k);
    if (const auto editable = narrowEditable_[static_cast<size_t>(k)]) {
        cells[Narrow].enabled = *editable;
        cells[Narrow].checked = P25ChannelRecord(doc_.image, k).narrow();
    }
    return cells;
}

P25Edit P25ChannelRules::click(P25Edit edit) {
    doc_.dataSaved = false;
    return edit;
}

// --- Choices

P25Edit P25ChannelRules::chooseSquelch(int k, int index) {
    P25ChannelRecord rec(doc_.image, k);
    if (doc_.formLoading || rec.apco() || index < 0)
        return {};
    const P25Row before = row(k);
    rec.setDcs(index == 1);
    // A DCS index has no CTCSS tone: such a code takes the default of an analog row.
    if (index == 0) {
        if (before[Rx1Code].index >= 39)
            rec.setCodeIndex(P25ChannelRecord::Rx1Code, 0);
        if (before[Rx2Code].index >= 39)
            rec.setCodeIndex(P25ChannelRecord::Rx2Code, 2);
        if (before[TxCode].index >= 39)
            rec.setCodeIndex(P25ChannelRecord::TxCode, 1);
    }
    P25Edit edit;
    edit.reshow = {Squelch, Rx1Code, Rx2Code, TxCode};
    return click(edit);
}

P25Edit P25ChannelRules::chooseCode(int k, Id list, int index) {
    if (index < 0 || index >= row(k)[list].entries.size())
        return {};
    P25ChannelRecord(doc_.image, k).setCodeIndex(codeField(list), index);
    return click();
}

P25Edit P25ChannelRules::chooseLockTone(int k, int index) {
    if (index < 0 || index > P25Field::LockTone.maxValue())
        return {};
    P25ChannelRecord(doc_.image, k).setLockTone(index);
    return click();
}

P25Edit P25ChannelRules::chooseKey(int k, int index) {
    if (doc_.formLoading || index < 0 || index > P25Field::Key.maxValue())
        return {};
    P25ChannelRecord(doc_.image, k).setKey(index);
    return click();
}

P25Edit P25ChannelRules::choosePower(int k, int index) {
    if (doc_.formLoading || index < 0 || index > P25ChannelRecord::MaxShownPower)
        return {};
    P25ChannelRecord(doc_.image, k).setPower(index);
    return click();
}

P25Edit P25ChannelRules::setApco(int k, bool on) {
    if (doc_.formLoading)
        return {};
    if (on)
        switchToP25(k);
    else
        switchToAnalog(k);
    P25Edit edit;
    edit.reshow = RowCells;
    return click(edit);
}

void P25ChannelRules::switchToP25(int k) {
    P25ChannelRecord rec(doc_.image, k);
    rec.setApco(true);
    rec.setCodeBytes(P25ChannelRecord::TxCode, 0x02, 0x96);
    rec.setCodeBytes(P25ChannelRecord::Rx1Code, 0x02, 0x93);
    rec.setCodeBytes(P25ChannelRecord::Rx2Code, 0x05, 0x05);
    // PL encode and narrow band go off; the DCS bit stays for the way back to analog.
    rec.setPlEncode(false);
    rec.setNarrow(false);
    // Narrow band stays editable except in the bands where it is the rule.
    narrowEditable_[static_cast<size_t>(k)] = !p25NarrowBandForced(doc_.band.bandIndex);
}

void P25ChannelRules::switchToAnalog(int k) {
    P25ChannelRecord rec(doc_.image, k);
    rec.setApco(false);
    rec.setEmergency(false);
    rec.setEncrypt(false);
    rec.setCodeBytes(P25ChannelRecord::TxCode, 0x00, 0x01);
    rec.setCodeBytes(P25ChannelRecord::Rx1Code, 0x00, 0x00);
    rec.setCodeBytes(P25ChannelRecord::Rx2Code, 0x00, 0x02);
    // The stored squelch type comes back; its lists hold the defaults, all valid CTCSS indices.
    narrowEditable_[static_cast<size_t>(k)] = false;
}

P25Edit P25ChannelRules::setEncrypt(int k, bool on) {
    P25ChannelRecord(doc_.image, k).setEncrypt(on);
    P25Edit edit;
    edit.reshow = {Encrypt, Key};
    return click(edit);
}

P25Edit P25ChannelRules::setPlEncode(int k, bool on) {
    P25ChannelRecord(doc_.image, k).setPlEncode(on);
    P25Edit edit;
    edit.reshow = {PlEncode, TxCode};
    return click(edit);
}

P25Edit P25ChannelRules::setEmergency(int k, bool on) {
    P25ChannelRecord(doc_.image, k).setEmergency(on);
    P25Edit edit;
    edit.reshow = {Emergency, Rx2Nac};
    return click(edit);
}

P25Edit P25ChannelRules::setNarrow(int k, bool on) {
    P25ChannelRecord(doc_.image, k).setNarrow(on);
    P25Edit edit;
    edit.reshow = {Narrow};
    return click(edit);
}

P25Edit P25ChannelRules::setCourtesy(int k, bool on) {
    P25ChannelRecord(doc_.image, k).setCourtesy(on);
    return click();
}

// --- Leave checks

P25Edit P25ChannelRules::leaveCodeList(int k, Id list) const {
    const P25Row cells = row(k);
    const ShownCell& rx1 = cells[Rx1Code];
    const ShownCell& rx2 = cells[Rx2Code];
    const ShownCell& tx = cells[TxCode];
    const bool emergency = cells[Emergency].checked;
    P25Edit edit;
    switch (list) {
    case Rx1Code:
        if (rx2.enabled && sameCode(rx1, rx2))
            return refused(Rx1Code, rx1Rx2Same());
        if (tx.enabled && sameCode(rx1, tx))
            edit.messages << rx1TxSame();
        break;
    case Rx2Code:
        if (sameCode(rx2, rx1))
            return refused(Rx2Code, rx1Rx2Same());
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

P25Edit P25ChannelRules::leaveNac(int k, Id box, const QString& text) {
    P25Row cells = row(k);
    cells[box].text = text;
    return leaveNac(k, box, cells);
}

P25Edit P25ChannelRules::leaveNac(int k, Id box, const P25Row& cells) {
    const QString& text = cells[box].text;
    if (!isNacText(text))
        return refused(box, illegalNac());
    const QString& rx1 = cells[Rx1Nac].text;
    const QString& emg = cells[Rx2Nac].text;
    const QString& tx = cells[TxNac].text;
    P25Edit edit;
    switch (box) {
    case Rx1Nac:
        if (cells[Rx2Nac].enabled && text == emg)
            return refused(box, rx1Rx2Same());
        if (cells[TxNac].enabled && text == tx)
            edit.messages << rx1TxSame();
        break;
    case Rx2Nac:
        if (text == rx1)
            return refused(box, rx1Rx2Same());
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

P25Edit P25ChannelRules::leaveFrequency(int k, Id box, const QString& text) {
    const double mhz = parseLeadingNumber(text);
    P25Edit edit;
    edit.text = formatFreqText(numberToText(mhz));
    if (!inBand(doc_.band, mhz)) {
        edit.messages << outOfBand(doc_.band);
        edit.accepted = false;
        edit.focus = box;
        return edit;
    }
    P25ChannelRecord rec(doc_.image, k);
    const P25BandPlan::Band* band = P25BandPlan::band(doc_.band.bandIndex);
    if (box == TxFreq && band && band->wideWarning) {
        const bool wide = parseLeadingNumber(edit.text) > band->narrowUpToMHz;
        if (wide) {
            edit.messages << Message{
                QStringLiteral("Use of Wideband is Only Permitted With Proper Waiver or Grant!"),
                QStringLiteral("WARNING"), MessageIcon::None};
        } else if (!row(k)[Narrow].checked) {
            // Checking the box runs its click handler.
            rec.setNarrow(true);
            doc_.dataSaved = false;
        }
        narrowEditable_[static_cast<size_t>(k)] = wide;
        edit.reshow << Narrow;
    }
    // Stored at every accepted entry, changed or not; a frequency store leaves DataSaved alone.
    const BcdFrequency bcd = encodeBcdFrequency(mhz);
    if (box == TxFreq)
        rec.setTxFreqBcd(bcd);
    else
        rec.setRxFreqBcd(bcd);
    return edit;
}

P25Edit P25ChannelRules::leavePlEncode(int k) const {
    const P25Row cells = row(k);
    P25Edit edit;
    if (!cells[PlEncode].checked)
        return edit;
    if (cells[Emergency].checked && sameCode(cells[Rx2Code], cells[TxCode]))
        return refused(TxCode, emergencyTxSame());
    if (sameCode(cells[TxCode], cells[Rx1Code]))
        edit.messages << txRx1Same();
    return edit;
}

P25Edit P25ChannelRules::leaveEmergency(int k) const {
    const P25Row cells = row(k);
    P25Edit edit;
    if (!cells[Emergency].checked)
        return edit;
    const QString& emg = cells[Rx2Nac].text;
    if (emg == cells[Rx1Nac].text)
        edit.messages << rx1Rx2Same();
    if (emg == cells[TxNac].text)
        edit.messages << emergencyTxSame();
    if (!edit.messages.isEmpty()) {
        edit.accepted = false;
        edit.focus = Rx2Nac;
    }
    return edit;
}
