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

class P25ChannelTable : public ChannelTable {
public:
    QVector<ChannelColumn> fieldTable() const override { return P25ChannelRules::columnTable(); }
    ChannelRow shownRow(const Document& doc, int k) const override {
        const P25Row row = p25Row(doc, k);
        return ChannelRow(row.begin(), row.end());
    }
    std::unique_ptr<ChannelRules> rules(Document& doc) const override {
        return std::make_unique<P25ChannelRules>(doc);
    }
    std::unique_ptr<CommonDataRules> commonRules(Document& doc) const override {
        return std::make_unique<P25CommonDataRules>(doc);
    }
    int leadControl() const override { return Apco; }

    BoxReading readBox(int column, const QString& text, const QString& shownText) const override {
        if (!isNacBox(column))
            return ChannelTable::readBox(column, text, shownText);
        BoxReading reading;
        // The box turns letters to upper case. A NAC is three characters: a spreadsheet that
        // read one as a number wrote back another text (005 as 5, 5E0 as 5, 1E3 as 1000),
        // which no zeros put in front can tell apart.
        const QString nac = text.trimmed().toUpper();
        if (!P25ChannelRules::isNacText(nac) && looksLikeNumber(nac)) {
            reading.problem = QStringLiteral("not a NAC: a spreadsheet may have read the code "
                                             "as a number ") +
                              AsText;
            return reading;
        }
        // The row's own NAC as a spreadsheet writes it back (1E2 as 100).
        if (nac != shownText && nac == nacReadAs(shownText)) {
            reading.problem =
                QStringLiteral("a spreadsheet may have read the NAC %1 as the number %2 ")
                    .arg(shownText, nac) +
                AsText;
            return reading;
        }
        reading.text = nac;
        const QString number = nacWrittenAs(nac);
        if (!number.isEmpty())
            reading.warning = QStringLiteral("a spreadsheet reads the NAC %1 as the number %2: "
                                             "check that %2 is the NAC meant")
                                  .arg(number, nac);
        return reading;
    }
};

} // namespace

const ChannelTable& p25ChannelTable() {
    static const P25ChannelTable table;
    return table;
}
