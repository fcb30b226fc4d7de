#include "exchange/channel_table.h"

#include "models/document.h"
#include "p25/p25_channel_rows.h"
#include "p25/p25_channel_rules.h"
#include "p25/p25_common_data_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>

namespace {
using namespace P25Column;

QVector<ShownCell> toVector(const P25Row& row) {
    return QVector<ShownCell>(row.begin(), row.end());
}

CellOutcome outcome(const P25Edit& edit) {
    CellOutcome o;
    o.messages = edit.messages;
    o.letsGo = edit.accepted && !edit.focus;
    o.focus = edit.focus ? int(*edit.focus) : -1;
    return o;
}

bool isNacBox(int control) {
    return control == Rx1Nac || control == Rx2Nac || control == TxNac;
}

const QString AsText = QStringLiteral("(open the table with the code columns as text)");

// A number as a spreadsheet may write one back: digits with a point or comma and an exponent.
bool looksLikeNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)(E[+-]?\\d+)?$"));
    return text.size() <= 32 && number.match(text).hasMatch();
}

// The NAC a spreadsheet reads as the number text: a digit, "E" and a digit, written back as
// that number (1E2 as 100). Only the powers of ten that keep three digits can pass for a NAC.
QString nacReadAs(const QString& nac) {
    static const QRegularExpression power(QStringLiteral("^([1-9])E2$"));
    const QRegularExpressionMatch m = power.match(nac);
    return m.hasMatch() ? m.captured(1) + QStringLiteral("00") : QString();
}

// The NAC that a spreadsheet would write back as the number text ("100" for 1E2), if any.
QString nacWrittenAs(const QString& text) {
    static const QRegularExpression hundreds(QStringLiteral("^([1-9])00$"));
    const QRegularExpressionMatch m = hundreds.match(text);
    return m.hasMatch() ? m.captured(1) + QStringLiteral("E2") : QString();
}

class P25RowRules : public ChannelRowRules {
public:
    explicit P25RowRules(Document& doc) : doc_(doc) { rules_.emplace(doc_); }

    QVector<ShownCell> row(int k) const override { return toVector(shown(k)); }
    // The rules keep one state of their own, narrow band's editability after a mode switch or
    // a transmit entry; opened again, the editor shows it as opening decides.
    void reopen() override {
        typed_.clear();
        rules_.emplace(doc_);
    }

    CellOutcome enter(int k, int control, const CellEntry& entry,
                      const QVector<CellEntry>&) override {
        const auto column = static_cast<Id>(control);
        switch (column) {
        case RxFreq:
        case TxFreq:
            return outcome(rules_->leaveFrequency(k, column, entry.text));
        case Squelch:
            return outcome(rules_->chooseSquelch(k, entry.index));
        case Rx1Code:
        case Rx2Code:
        case TxCode:
            return outcome(rules_->chooseCode(k, column, entry.index));
        case Rx1Nac:
        case Rx2Nac:
        case TxNac: {
            // Typed into the box, which stores nothing until it is left: its comparisons with
            // the other two codes run then, once all three hold their new texts. A text that
            // is no NAC is refused at once.
            if (!P25ChannelRules::isNacText(entry.text))
                return outcome(rules_->leaveNac(k, column, entry.text));
            typed_.insert(typedKey(k, column), entry.text);
            CellOutcome o;
            const QString number = nacWrittenAs(entry.text);
            if (!number.isEmpty())
                o.messages << Message{QStringLiteral("a spreadsheet reads the NAC %1 as the "
                                                     "number %2: check that %2 is the NAC meant")
                                          .arg(number, entry.text),
                                      {},
                                      MessageIcon::Exclamation};
            return o;
        }
        case LockTone:
            return outcome(rules_->chooseLockTone(k, entry.index));
        case Key:
            return outcome(rules_->chooseKey(k, entry.index));
        case Power:
            return outcome(rules_->choosePower(k, entry.index));
        case Apco:
            return outcome(rules_->setApco(k, entry.checked));
        case Encrypt:
            return outcome(rules_->setEncrypt(k, entry.checked));
        case PlEncode:
            return outcome(rules_->setPlEncode(k, entry.checked));
        case Emergency:
            return outcome(rules_->setEmergency(k, entry.checked));
        case Narrow:
            return outcome(rules_->setNarrow(k, entry.checked));
        case Courtesy:
            return outcome(rules_->setCourtesy(k, entry.checked));
        default:
            return {};
        }
    }

    QString boxText(int control, const QString& text, const QString& shownText,
                    QString* problem) const override {
        if (!isNacBox(control))
            return frequencyBoxEntry(text, problem);
        // The box turns letters to upper case. A NAC is three characters: a spreadsheet that
        // read one as a number wrote back another text (005 as 5, 5E0 as 5, 1E3 as 1000),
        // which no zeros put in front can tell apart.
        const QString nac = text.trimmed().toUpper();
        if (!P25ChannelRules::isNacText(nac) && looksLikeNumber(nac)) {
            *problem = QStringLiteral("not a NAC: a spreadsheet may have read the code as a "
                                      "number ") +
                       AsText;
            return {};
        }
        // The row's own NAC as a spreadsheet writes it back (1E2 as 100).
        if (nac != shownText && nac == nacReadAs(shownText)) {
            *problem = QStringLiteral("a spreadsheet may have read the NAC %1 as the number %2 ")
                           .arg(shownText, nac) +
                       AsText;
            return {};
        }
        return nac;
    }

    bool hasLeaveCheck(int control) const override {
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
            return outcome(rules_->leaveCodeList(k, column));
        case Rx1Nac:
        case Rx2Nac:
        case TxNac: {
            const P25Edit edit = rules_->leaveNac(k, column, shown(k));
            if (edit.accepted)
                typed_.remove(typedKey(k, column));
            return outcome(edit);
        }
        case PlEncode:
            return outcome(rules_->leavePlEncode(k));
        case Emergency:
            return outcome(rules_->leaveEmergency(k));
        default:
            return {};
        }
    }

private:
    static int typedKey(int k, Id box) { return k * Count + box; }

    // The row as the form shows it: the NAC boxes with what was typed into them.
    P25Row shown(int k) const {
        P25Row cells = rules_->row(k);
        for (Id box : {Rx1Nac, Rx2Nac, TxNac}) {
            const auto typed = typed_.constFind(typedKey(k, box));
            if (typed != typed_.constEnd())
                cells[box].text = *typed;
        }
        return cells;
    }

    Document& doc_;
    std::optional<P25ChannelRules> rules_;
    QHash<int, QString> typed_; // NAC boxes typed into and not left yet, by row and box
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
    int leadControl() const override { return Apco; }
};

} // namespace

const ChannelTable& p25ChannelTable() {
    static const P25ChannelTable table;
    return table;
}
