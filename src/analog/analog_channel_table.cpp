#include "exchange/channel_table.h"

#include "analog/analog_channel_rows.h"
#include "analog/analog_channel_rules.h"
#include "analog/analog_common_data_rules.h"
#include "models/document.h"

namespace {
using namespace AnalogColumn;

QVector<ShownCell> toVector(const AnalogRow& row) {
    return QVector<ShownCell>(row.begin(), row.end());
}

CellOutcome outcome(const AnalogRules::Reply& reply) {
    CellOutcome o;
    if (!reply.message.isNull())
        o.messages << reply.message;
    o.letsGo = reply.letsGo() && !reply.refused;
    o.focus = reply.focus;
    return o;
}

class AnalogRowRules : public ChannelRowRules {
public:
    explicit AnalogRowRules(Document& doc) : doc_(doc) {}

    QVector<ShownCell> row(int k) const override { return toVector(analogRow(doc_, k)); }
    void open() override { takeEditorRefDivider(doc_); }

    CellOutcome enter(int k, int control, const CellEntry& entry,
                      const QVector<CellEntry>& row) override {
        const auto column = static_cast<Id>(control);
        switch (column) {
        case RxFreq:
        case TxFreq:
            // Typed into both boxes, then this one left: it stores itself and re-snaps the other.
            return outcome(
                AnalogRules::leaveFrequency(doc_, k, column, row[RxFreq].text, row[TxFreq].text));
        case Squelch:
            return outcome(AnalogRules::chooseSquelch(doc_, k, entry.index));
        case Rx1Code:
        case Rx2Code:
        case TxCode:
            return outcome(AnalogRules::chooseCode(doc_, k, column, entry.index));
        case LockTone:
            return outcome(AnalogRules::chooseLockTone(doc_, k, entry.index));
        case PlEncode:
        case Emergency:
        case DualTone:
        case Narrow:
        case Courtesy:
        case AuxRx:
            return outcome(AnalogRules::setOption(doc_, k, column, entry.checked));
        default:
            return {};
        }
    }

    QString boxText(int, const QString& text, const QString&, QString* problem) const override {
        return frequencyBoxEntry(text, problem);
    }

    bool hasLeaveCheck(int control) const override {
        switch (control) {
        case Squelch:
        case Rx1Code:
        case Rx2Code:
        case TxCode:
        case PlEncode:
        case Emergency:
        case DualTone:
            return true;
        default:
            return false;
        }
    }

    CellOutcome leave(int k, int control) override {
        return outcome(AnalogRules::leave(doc_, k, static_cast<Id>(control)));
    }

private:
    Document& doc_;
};

class AnalogChannelTable : public ChannelTable {
public:
    QVector<ChannelColumn> fieldTable() const override {
        return QVector<ChannelColumn>(AnalogColumn::fieldTable().begin(),
                                      AnalogColumn::fieldTable().end());
    }
    QVector<ShownCell> shownRow(const Document& doc, int k) const override {
        return toVector(analogRow(doc, k));
    }
    std::unique_ptr<ChannelRowRules> rules(Document& doc) const override {
        return std::make_unique<AnalogRowRules>(doc);
    }
    std::unique_ptr<CommonDataRules> commonRules(Document& doc) const override {
        return std::make_unique<AnalogCommonDataRules>(doc);
    }
};

} // namespace

const ChannelTable& analogChannelTable() {
    static const AnalogChannelTable table;
    return table;
}
