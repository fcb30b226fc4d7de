/*
 * Builds a JSON report of a document, with model, stored and computed checksum, band, common
 * system bytes and one object per channel, and renders such a report as aligned text.
 * channelReport gets each row from the kit's ChannelRules and keys every cell by its column's
 * lmdtool key. configReportText reads only the JSON and the kit's showColumns, looking headings up
 * in the same column table the editors use.
 */
#include "model_kit/config_report.h"

#include "common_data/common_data_rules.h"
#include "model_kit/model_kit.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QJsonArray>

namespace {

// Band limits are single precision; show them as the decimal they were written as.
double limitValue(float value) {
    // A float such as 146.1 is really 146.100006…; printing it with seven significant digits and
    // reading that back gives the double 146.1.
    return QString::number(value, 'g', 7).toDouble();
}

// A cell as the editor shows it: a check box as true/false, a list as its selected text (null
// when nothing is selected), anything else as its text.
QJsonValue cellValue(const ShownCell& cell) {
    // Labels and entries fall through to their plain text.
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

// show's heading of a column: the editor's column's, or the record value's.
QString showHeading(const ModelKit& kit, const QVector<ChannelColumn>& columns,
                    const QString& key) {
    // Record values are searched first, so a key found in both lists takes the record value's
    // heading. A key found in neither gives an empty heading.
    for (const RecordValue& value : kit.recordValues) {
        if (key == QLatin1String(value.key))
            return QLatin1String(value.brief);
    }
    for (const ChannelColumn& column : columns) {
        if (key == QLatin1String(column.key))
            return QLatin1String(column.brief);
    }
    return {};
}

} // namespace

QJsonObject channelReport(const ModelKit& kit, const ChannelRules& rules, int k) {
    const ChannelRow row = rules.openedRow(k);
    const QVector<ChannelColumn>& columns = rules.columns();
    QJsonObject object;
    // Of controls that share a column (a list and its NAC box) the visible one counts.
    for (int c = 0; c < columns.size(); ++c) {
        const QString key = QLatin1String(columns[c].key);
        if (row[c].visible || !object.contains(key))
            object[key] = cellValue(row[c]);
    }
    // Set after the columns, so a column keyed "channel" is overridden; channelJson may then add
    // or change keys.
    object[QStringLiteral("channel")] = k + 1;
    if (kit.channelJson)
        kit.channelJson(object, row, rules.document(), k);
    return object;
}

QJsonObject configReport(const ModelKit& kit, const Document& doc, bool allChannels) {
    const ModelProfile& profile = doc.profile();
    const ProgrammingImage& image = doc.image;
    QJsonObject report;
    report[QStringLiteral("model")] = profile.jsonModelName;
    report[QStringLiteral("checksum")] =
        QJsonObject{{QStringLiteral("stored"), image.at(ImageOffset::Checksum)},
                    {QStringLiteral("computed"), image.checksum()}};

    QJsonObject band{{QStringLiteral("index"), doc.band.bandIndex},
                     {QStringLiteral("low"), limitValue(doc.band.bandLowMHz)},
                     {QStringLiteral("high"), limitValue(doc.band.bandHighMHz)}};
    if (kit.bandHasIf) {
        band[QStringLiteral("ifOffset")] = doc.band.ifOffsetMHz;
        band[QStringLiteral("divider")] = doc.band.bandRefDivider;
    }
    report[QStringLiteral("band")] = band;

    const QString firmware = firmwareVersion(image);
    QJsonObject common{
        {QStringLiteral("numChannels"), image.at(ImageOffset::NumChannels)},
        {QStringLiteral("homeChannel"), image.at(ImageOffset::HomeChannel)},
        {QStringLiteral("bandCode"), image.at(ImageOffset::BandCode)},
        {QStringLiteral("sampleTime"), image.at(ImageOffset::SampleTime)},
        {QStringLiteral("timeOutTime"), image.at(ImageOffset::TimeOutTime)},
        {QStringLiteral("opFlags"), image.at(ImageOffset::OpFlags)},
        {QStringLiteral("featureFlags"), image.at(ImageOffset::FeatureFlags)},
        {QStringLiteral("outputMode"), image.at(ImageOffset::OutputMode)},
        {QStringLiteral("firmware"),
         firmware.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(firmware)},
        {QStringLiteral("radioName"), image.radioNameText()},
    };
    if (kit.unitId)
        common[QStringLiteral("unitId")] = kit.unitId(image);
    report[QStringLiteral("common")] = common;

    // allChannels reports all 20 records; otherwise only the rows the document shows.
    const int rows = allChannels ? ImageOffset::RecordCount : doc.shownRowCount();
    // The rules are handed a copy, so the report cannot change the caller's document.
    Document copy = doc; // the rules take a document they could edit
    const std::unique_ptr<ChannelRules> rules = kit.channelRules(copy);
    QJsonArray channels;
    for (int k = 0; k < rows; ++k)
        channels.append(channelReport(kit, *rules, k));
    report[QStringLiteral("channels")] = channels;
    return report;
}

// Null or missing gives "-", a boolean "yes" or "no", and a number its shortest text (146.1 stays
// "146.1").
QString reportCellText(const QJsonValue& v) {
    if (v.isNull() || v.isUndefined())
        return QStringLiteral("-");
    if (v.isBool())
        return v.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (v.isDouble())
        return QString::number(v.toDouble());
    return v.toString();
}

namespace {
QString cellText(const QJsonValue& v) {
    return reportCellText(v);
}

// 10 gives "+10", -5 gives "-5" and 0 gives "0".
QString signedOffset(int mhz) {
    return mhz > 0 ? QStringLiteral("+%1").arg(mhz) : QString::number(mhz);
}

// Two lower-case hex digits: 5 gives "0x05" and 255 gives "0xff".
QString hexByte(const QJsonObject& o, const char* key) {
    return QStringLiteral("0x%1").arg(o.value(QLatin1String(key)).toInt(), 2, 16, QLatin1Char('0'));
}
} // namespace

QString configReportText(const ModelKit& kit, const QJsonObject& report) {
    const ModelProfile& profile = kit.profile;
    const QJsonObject checksum = report.value(QStringLiteral("checksum")).toObject();
    const QJsonObject band = report.value(QStringLiteral("band")).toObject();
    const QJsonObject common = report.value(QStringLiteral("common")).toObject();
    const int stored = checksum.value(QStringLiteral("stored")).toInt();
    const int computed = checksum.value(QStringLiteral("computed")).toInt();

    QString out;
    // Labels are padded on the right to 14 characters, so the values line up.
    auto line = [&out](const QString& label, const QString& value) {
        out += QStringLiteral("%1 %2\n").arg(label, -14).arg(value);
    };
    line(QStringLiteral("Model"), report.value(QStringLiteral("model")).toString());
    line(QStringLiteral("Checksum"),
         QStringLiteral("stored %1, computed %2 (%3)")
             .arg(stored)
             .arg(computed)
             .arg(stored == computed ? QStringLiteral("matches") : QStringLiteral("DIFFERS")));
    // The parenthesis opened here is closed only after the optional IF part: "2 (136 to 174 MHz)".
    QString bandText = QStringLiteral("%1 (%2 to %3 MHz")
                           .arg(band.value(QStringLiteral("index")).toInt())
                           .arg(cellText(band.value(QStringLiteral("low"))),
                                cellText(band.value(QStringLiteral("high"))));
    if (kit.bandHasIf)
        bandText += QStringLiteral(", IF offset %1 MHz, divider %2")
                        .arg(signedOffset(band.value(QStringLiteral("ifOffset")).toInt()))
                        .arg(band.value(QStringLiteral("divider")).toInt());
    line(QStringLiteral("Band"), bandText + QLatin1Char(')'));
    line(QStringLiteral("Channels"), QStringLiteral("%1, home channel %2")
                                         .arg(common.value(QStringLiteral("numChannels")).toInt())
                                         .arg(common.value(QStringLiteral("homeChannel")).toInt()));
    line(QStringLiteral("Band code"), hexByte(common, "bandCode"));
    line(QStringLiteral("Sample time"),
         QStringLiteral("%1 x 10 ms").arg(common.value(QStringLiteral("sampleTime")).toInt()));
    line(QStringLiteral("Time-out"),
         QStringLiteral("%1 s").arg(common.value(QStringLiteral("timeOutTime")).toInt()));
    line(QStringLiteral("Flags"),
         QStringLiteral("op %1, feature %2, output %3")
             .arg(hexByte(common, "opFlags"), hexByte(common, "featureFlags"),
                  hexByte(common, "outputMode")));
    // A null firmware value, meaning the image reported none, is written out in words.
    line(QStringLiteral("Firmware"), common.value(QStringLiteral("firmware")).isNull()
                                         ? QStringLiteral("none reported")
                                         : common.value(QStringLiteral("firmware")).toString());
    line(QStringLiteral("Radio name"), QLatin1Char('"') +
                                           common.value(QStringLiteral("radioName")).toString() +
                                           QLatin1Char('"'));
    // The unit ID line appears only when the kit added one to the report.
    if (common.contains(QStringLiteral("unitId")))
        line(QStringLiteral("Unit ID"), common.value(QStringLiteral("unitId")).toString());
    out += QLatin1Char('\n');

    const QStringList& columns = kit.showColumns;
    // A scratch document of the same profile exists only to get the editor's column table for the
    // headings.
    Document scratch(profile);
    const QVector<ChannelColumn> editorColumns = kit.channelRules(scratch)->columns();
    auto heading = [&](const QString& key) { return showHeading(kit, editorColumns, key); };

    const QJsonArray rows = report.value(QStringLiteral("channels")).toArray();
    QVector<int> widths;
    // Each column is as wide as its longest text, heading or cell.
    for (const QString& c : columns) {
        int w = static_cast<int>(heading(c).size());
        for (const QJsonValue& r : rows)
            w = qMax(w, static_cast<int>(cellText(r.toObject().value(c)).size()));
        widths << w;
    }
    // Cells are padded on the right and joined by two spaces; the trim drops the last column's
    // padding.
    auto tableLine = [&](auto cell) {
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i)
            cells << QStringLiteral("%1").arg(cell(i), -widths[i]);
        out += cells.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    };
    tableLine([&](int i) { return heading(columns[i]); });
    for (const QJsonValue& r : rows)
        tableLine([&](int i) { return cellText(r.toObject().value(columns[i])); });
    return out;
}
