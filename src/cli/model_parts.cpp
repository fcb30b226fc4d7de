#include "cli/model_parts.h"

#include "analog/analog_band_plan.h"
#include "analog/analog_channel_record.h"
#include "analog/analog_channel_rows.h"
#include "analog/analog_print_report.h"
#include "analog/tx_offset_rules.h"
#include "exchange/channel_table.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "p25/p25_band_plan.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_channel_rows.h"
#include "p25/p25_print_report.h"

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
    // The key's number; none in an analog row, which selects no key.
    const int key = cells[P25Column::Key].index;
    row[QStringLiteral("key")] = key < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(key + 1);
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

// A synthesizer count has 18 bits: the first of its three bytes holds two of them.
QVector<FieldBits> countBytes(int first) {
    return {{first, 0x03}, {first + 1, 0xFF}, {first + 2, 0xFF}};
}

QVector<FieldBits> analogChannelBits(const QString& key, const Document&, int) {
    using namespace AnalogField;
    static const QHash<QString, QVector<FieldBits>> table = {
        {"rx", countBytes(RxCountOffset)},
        {"tx", countBytes(TxCountOffset)},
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

QVector<FieldBits> p25ChannelBits(const QString& key, const Document& doc, int k) {
    using namespace P25Field;
    // A P25 row shows a code as a 12-bit NAC (the first byte's upper nibble unread), an analog
    // row as a list index from the second byte; PL encode shows only in an analog row,
    // emergency and encryption only in a P25 row, the DCS bit only in an analog row.
    const bool p25 = P25ChannelRecord(doc.image, k).apco();
    auto code = [p25](int first) {
        return p25 ? QVector<FieldBits>{{first, 0x0F}, {first + 1, 0xFF}}
                   : QVector<FieldBits>{{first + 1, 0xFF}};
    };
    auto inMode = [p25](bool shownInP25, const RecordField& f) {
        return p25 == shownInP25 ? QVector<FieldBits>{bits(f)} : QVector<FieldBits>{};
    };
    if (key == QLatin1String("rxCode"))
        return code(P25ChannelRecord::Rx1Code);
    if (key == QLatin1String("emgCode"))
        return code(P25ChannelRecord::Rx2Code);
    if (key == QLatin1String("txCode"))
        return code(P25ChannelRecord::TxCode);
    if (key == QLatin1String("squelch"))
        return QVector<FieldBits>{bits(Apco)} + inMode(false, Dcs);
    if (key == QLatin1String("plEncode"))
        return inMode(false, PlEncode);
    if (key == QLatin1String("emergency"))
        return inMode(true, Emergency);
    if (key == QLatin1String("encrypt"))
        return inMode(true, Encrypt);
    static const QHash<QString, QVector<FieldBits>> table = {
        {"rx", bytes(RxFreqOffset, 4)}, {"tx", bytes(TxFreqOffset, 4)}, {"mode", {bits(Apco)}},
        {"lockTone", {bits(LockTone)}}, {"key", {bits(Key)}},           {"power", {bits(Power)}},
        {"narrow", {bits(Narrow)}},     {"courtesy", {bits(Courtesy)}},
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
                                   AnalogBandPlan::BandFamilyBits,
                                   txOffsetText};
    static const ModelParts p25{
        p25Channel,
        false,
        p25Columns,
        [](const char* key) { return briefHeading(P25Column::fieldTable(), key); },
        p25PrintReport,
        p25ChannelTable(),
        p25ChannelBits,
        uint8_t((1u << P25BandPlan::bands().size()) - 1), // one bit per band
        {}};
    return profile.model == Model::Lmd470 ? analog : p25;
}
