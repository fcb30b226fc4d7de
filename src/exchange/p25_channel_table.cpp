#include "exchange/channel_table.h"

#include "common_data/p25_common_data_rules.h"
#include "image/document.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_channel_rows.h"
#include "p25/p25_channel_rules.h"
#include "p25/p25_encodings.h"

#include <QRegularExpression>

namespace {
using namespace P25Column;

QVector<ShownCell> toVector(const P25Row& row) {
    // The row's cells are copied one by one into the generic vector.
    return QVector<ShownCell>(row.begin(), row.end());
}

CellOutcome outcome(const P25Edit& edit) {
    CellOutcome o;
    o.messages = edit.messages;
    // A cell lets the entry go only when it is accepted and the rules ask for no control to take
    // the focus back; -1 stands for no focus request.
    o.letsGo = edit.accepted && !edit.focus;
    o.focus = edit.focus ? int(*edit.focus) : -1;
    return o;
}

// Any id other than Rx1Nac and Rx2Nac maps to TxCode, so only the three NAC boxes should come
// here.
P25ChannelRecord::CodeField nacField(Id box) {
    switch (box) {
    case Rx1Nac:
        return P25ChannelRecord::Rx1Code;
    case Rx2Nac:
        return P25ChannelRecord::Rx2Code;
    default:
        return P25ChannelRecord::TxCode;
    }
}

// Adapts P25ChannelRules to the generic row interface: enter passes each control to its P25 rule,
// and leave runs the second check that some controls have.
class P25RowRules : public ChannelRowRules {
public:
    explicit P25RowRules(Document& doc) : doc_(doc), rules_(doc) {}

    QVector<ShownCell> row(int k) const override { return toVector(rules_.row(k)); }

    CellOutcome enter(int k, int control, const CellEntry& entry,
                      const QVector<CellEntry>&) override {
        // Control numbers are taken as P25Column ids as they stand, so the field table's order
        // must match the Id values.
        const auto column = static_cast<Id>(control);
        switch (column) {
        case RxFreq:
        case TxFreq:
            return outcome(rules_.leaveFrequency(k, column, entry.text));
        case Squelch:
            return outcome(rules_.chooseSquelch(k, entry.index));
        case Rx1Code:
        case Rx2Code:
        case TxCode:
            return outcome(rules_.chooseCode(k, column, entry.index));
        case Rx1Nac:
        case Rx2Nac:
        case TxNac:
            // Typed into the box: its comparisons with the other two codes run when it is left,
            // once all three hold their new texts. A text that is no NAC is refused at once.
            if (!P25ChannelRules::isNacText(entry.text))
                return outcome(rules_.leaveNac(k, column, entry.text));
            // A valid NAC is written into the record without the rules' checks and with a default
            // outcome; the checks run from leave, once all three codes hold their new text.
            P25ChannelRecord(doc_.image, k).setNac(nacField(column), entry.text);
            return {};
        case LockTone:
            return outcome(rules_.chooseLockTone(k, entry.index));
        case Key:
            return outcome(rules_.chooseKey(k, entry.index));
        case Power:
            return outcome(rules_.choosePower(k, entry.index));
        case Apco:
            return outcome(rules_.setApco(k, entry.checked));
        case Encrypt:
            return outcome(rules_.setEncrypt(k, entry.checked));
        case PlEncode:
            return outcome(rules_.setPlEncode(k, entry.checked));
        case Emergency:
            return outcome(rules_.setEmergency(k, entry.checked));
        case Narrow:
            return outcome(rules_.setNarrow(k, entry.checked));
        case Courtesy:
            return outcome(rules_.setCourtesy(k, entry.checked));
        default:
            // Controls with no rule, such as labels, take nothing.
            return {};
        }
    }

    QString boxText(int control, const QString& text, QString* problem) const override {
        if (control == RxFreq || control == TxFreq)
            return frequencyBoxEntry(text, problem);
        // The box turns letters to upper case. A spreadsheet reads a NAC such as 005 as a
        // number and drops its leading zeros: they are put back.
        QString nac = text.trimmed().toUpper();
        static const QRegularExpression shortNumber(QStringLiteral("^\\d{1,2}$"));
        // For example, "5" becomes "005" and "12" becomes "012"; a text of three or more
        // characters, or one with letters, is left unchanged.
        if (shortNumber.match(nac).hasMatch())
            nac = padLeftZeros(nac, 3);
        return nac;
    }

    bool hasLeaveCheck(int control) const override {
        // Only these controls have a second check when they are left; the rest finish in enter.
        switch (control) {
        case Rx1Code:
        case Rx2Code:
        case TxCode:
        case Rx1Nac:
        case Rx2Nac:
        case TxNac:
        case PlEncode:
        case Emergency:
            return true;
        default:
            return false;
        }
    }

    CellOutcome leave(int k, int control) override {
        const auto column = static_cast<Id>(control);
        switch (column) {
        case Rx1Code:
        case Rx2Code:
        case TxCode:
            return outcome(rules_.leaveCodeList(k, column));
        case Rx1Nac:
        case Rx2Nac:
        case TxNac:
            // The NAC's text is read back from the row as it now shows, which is what enter wrote.
            return outcome(rules_.leaveNac(k, column, rules_.row(k)[column].text));
        case PlEncode:
            return outcome(rules_.leavePlEncode(k));
        case Emergency:
            return outcome(rules_.leaveEmergency(k));
        default:
            return {};
        }
    }

private:
    Document& doc_;
    // Built on the same document as doc_, so writes through doc_ are seen by the rules.
    P25ChannelRules rules_;
};

class P25ChannelTable : public ChannelTable {
public:
    QVector<ChannelColumn> fieldTable() const override {
        return QVector<ChannelColumn>(P25Column::fieldTable().begin(),
                                      P25Column::fieldTable().end());
    }
    QVector<ShownCell> shownRow(const Document& doc, int k) const override {
        return toVector(p25Row(doc, k));
    }
    std::unique_ptr<ChannelRowRules> rules(Document& doc) const override {
        return std::make_unique<P25RowRules>(doc);
    }
    std::unique_ptr<CommonDataRules> commonRules(Document& doc) const override {
        return std::make_unique<P25CommonDataRules>(doc);
    }
    // The P25 mode is entered first, because it decides whether a row shows code lists or NAC
    // boxes.
    int leadControl() const override { return Apco; }
};

} // namespace

const ChannelTable& p25ChannelTable() {
    // Built once, on the first call, and shared after that.
    static const P25ChannelTable table;
    return table;
}
