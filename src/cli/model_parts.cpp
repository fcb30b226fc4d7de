#include "cli/model_parts.h"

#include "channels/analog_channel_rows.h"
#include "channels/tx_offset_rules.h"
#include "exchange/channel_table.h"
#include "image/analog_channel_record.h"
#include "image/document.h"
#include "models/model_profile.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_channel_rows.h"

#include <QHash>

namespace {

// A cell as the editor shows it: a check box as true/false, a list as its selected text (null
// when nothing is selected), anything else as its text.
QJsonValue cellValue(const ShownCell& cell) {
    switch (cell.kind) {
    case ShownCell::Kind::Check:
        return cell.checked;
    case ShownCell::Kind::List:
        return cell.index < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(cell.text);
    case ShownCell::Kind::Label:
    case ShownCell::Kind::Entry:
        break;
    }
    return cell.text;
}

// The cells of a row under their JSON keys; of a list and its NAC box the visible one counts.
template <typename Row, typename Columns>
QJsonObject rowObject(const Row& row, const Columns& defs) {
    QJsonObject object;
    for (size_t i = 0; i < defs.size(); ++i) {
        const QString key = QLatin1String(defs[i].key);
        if (row[i].visible || !object.contains(key))
            object[key] = cellValue(row[i]);
    }
    return object;
}

QJsonObject analogChannel(const Document& doc, int k) {
    QJsonObject row = rowObject(analogRow(doc, k), AnalogColumn::fieldTable());
    row[QStringLiteral("channel")] = k + 1;
    const AnalogChannelRecord rec(doc.image, k);
    row[QStringLiteral("divider")] = rec.refDivider();
    row[QStringLiteral("txOffsetSteps")] = rec.txOffsetSteps();
    return row;
}

QJsonObject p25Channel(const Document& doc, int k) {
    const P25Row cells = p25Row(doc, k);
    QJsonObject row = rowObject(cells, P25Column::fieldTable());
    row[QStringLiteral("channel")] = k + 1;
    row[QStringLiteral("mode")] =
        cells[P25Column::Apco].checked ? QStringLiteral("p25") : QStringLiteral("analog");
    row[QStringLiteral("key")] = cells[P25Column::Key].index + 1;
    return row;
}

template <typename Columns> QString briefHeading(const Columns& defs, const char* key) {
    for (const ChannelColumn& def : defs) {
        if (qstrcmp(def.key, key) == 0)
            return QLatin1String(def.brief);
    }
    return {};
}

FieldBits bits(const RecordField& f) {
    return {f.offset, f.mask};
}

QVector<FieldBits> bytes(int first, int count) {
    QVector<FieldBits> out;
    for (int i = first; i < first + count; ++i)
        out.append({i, 0xFF});
    return out;
}

QVector<FieldBits> analogChannelBits(const QString& key) {
    using namespace AnalogField;
    static const QHash<QString, QVector<FieldBits>> table = {
        {"rx", bytes(RxCountOffset, 3)},
        {"tx", bytes(TxCountOffset, 3)},
        {"divider", bytes(RefDividerOffset, 2)},
        {"squelch", {bits(Squelch)}},
        {"rxCode", {bits(Rx1Code)}},
        {"emgDualCode", {bits(Rx2Code)}},
        {"txCode", {bits(TxCode)}},
        {"lockTone", {bits(LockTone)}},
        {"plEncode", {bits(PlEncode)}},
        {"emergency", {bits(Emergency)}},
        {"dualTone", {bits(DualTone)}},
        {"narrow", {bits(Narrow)}},
        {"courtesy", {bits(Courtesy)}},
        {"auxRx", {bits(AuxRx)}},
        {"txOffsetSteps", {bits(TxOffsetSteps)}},
    };
    return table.value(key);
}

QVector<FieldBits> p25ChannelBits(const QString& key) {
    using namespace P25Field;
    static const QHash<QString, QVector<FieldBits>> table = {
        {"rx", bytes(RxFreqOffset, 4)},
        {"tx", bytes(TxFreqOffset, 4)},
        {"mode", {bits(Apco)}},
        {"squelch", {bits(Apco), bits(Dcs)}},
        {"rxCode", bytes(P25ChannelRecord::Rx1Code, 2)},
        {"emgCode", bytes(P25ChannelRecord::Rx2Code, 2)},
        {"txCode", bytes(P25ChannelRecord::TxCode, 2)},
        {"lockTone", {bits(LockTone)}},
        {"key", {bits(Key)}},
        {"power", {bits(Power)}},
        {"encrypt", {bits(Encrypt)}},
        {"plEncode", {bits(PlEncode)}},
        {"emergency", {bits(Emergency)}},
        {"narrow", {bits(Narrow)}},
        {"courtesy", {bits(Courtesy)}},
    };
    return table.value(key);
}

// The dialog's entry for record 0's offset, or the step count when the list has no such entry.
QString txOffsetText(const Document& doc) {
    const TxOffset::Choices choices = TxOffset::choices(doc);
    if (choices.index >= 0)
        return choices.entries[choices.index];
    return QStringLiteral("%1 steps").arg(AnalogChannelRecord(doc.image, 0).txOffsetSteps());
}

} // namespace

const ModelParts& modelParts(const ModelProfile& profile) {
    static const char* const analogColumns[] = {
        "channel",     "rx",       "tx",       "divider",       "squelch",   "rxCode",
        "emgDualCode", "txCode",   "lockTone", "plEncode",      "emergency", "dualTone",
        "narrow",      "courtesy", "auxRx",    "txOffsetSteps", nullptr};
    static const char* const p25Columns[] = {
        "channel",  "rx",        "tx",       "mode",     "squelch", "rxCode",
        "emgCode",  "txCode",    "lockTone", "key",      "power",   "encrypt",
        "plEncode", "emergency", "narrow",   "courtesy", nullptr};
    static const ModelParts analog{analogChannel,
                                   true,
                                   analogColumns,
                                   [](const char* key) {
                                       if (qstrcmp(key, "divider") == 0)
                                           return QStringLiteral("Div");
                                       if (qstrcmp(key, "txOffsetSteps") == 0)
                                           return QStringLiteral("Offset");
                                       return briefHeading(AnalogColumn::fieldTable(), key);
                                   },
                                   analogPrintReport,
                                   analogChannelTable(),
                                   analogChannelBits,
                                   txOffsetText};
    static const ModelParts p25{
        p25Channel,     false,
        p25Columns,     [](const char* key) { return briefHeading(P25Column::fieldTable(), key); },
        p25PrintReport, p25ChannelTable(),
        p25ChannelBits};
    return profile.model == Model::Lmd470 ? analog : p25;
}
