/*
 * Builds a JSON report of one document's configuration and renders such a report as aligned text;
 * the report holds the model, the stored and computed checksum, the band limits, the common-data
 * bytes and one row per channel. configReport uses analog rows for the Lmd470 model and P25 rows
 * for any other model. configReportText gets no model and picks its layout by whether the band
 * object has a "divider" key, which only the analog report writes. The row builders decode channel
 * records from a copy of the image and turn code indices into table text, with out-of-range ones
 * as null. The text table sizes each column to its widest cell or heading.
 */
#include "cli/config_report.h"

#include "image/analog_channel_record.h"
#include "image/band_plan.h"
#include "image/code_tables.h"
#include "image/conversions.h"
#include "image/document.h"
#include "models/model_profile.h"
#include "p25/p25_channel_record.h"

#include <QJsonArray>

namespace {

// Band limits are single precision; show them as the decimal they were written as.
double limitValue(float value) {
    // Seven significant digits drop the float's binary tail: 450.1f widened is
    // 450.100006103515625, 'g' with 7 digits prints "450.1", and that parses back as 450.1.
    return QString::number(value, 'g', 7).toDouble();
}

// Negative or past-the-end indices give null, which the text table prints as "-".
QJsonValue listText(const QStringList& list, int index) {
    if (index < 0 || index >= list.size())
        return QJsonValue::Null;
    return list.at(index);
}

QJsonObject analogRow(const Document& doc, int k) {
    ProgrammingImage image = doc.image; // the view needs a mutable image; this is a copy
    AnalogChannelRecord rec(image, k);
    QJsonObject row;
    row[QStringLiteral("channel")] = k + 1;
    // Only the receive frequency is read with the band's IF offset; the transmit frequency is read
    // without it.
    row[QStringLiteral("rx")] = frequencyBoxText(rec.rxMHz(doc.band.ifOffsetMHz));
    row[QStringLiteral("tx")] = frequencyBoxText(rec.txMHz());
    row[QStringLiteral("divider")] = rec.refDivider();
    const auto squelch = rec.squelch();
    row[QStringLiteral("squelch")] = CodeTables::squelchTypesAnalog().at(squelch);
    // The squelch type also picks the table the three code columns index: CTCSS codes for Ctcss,
    // and DCS codes for any other type.
    const QStringList& codes =
        squelch == AnalogChannelRecord::Ctcss ? CodeTables::ctcss() : CodeTables::dcs();
    // Erased memory (255) means the first entry, as the channel editor repairs it.
    auto code = [&codes](int index) { return listText(codes, index == 255 ? 0 : index); };
    // For example, a stored 255 shows the table's first entry, and an index past the table's end
    // shows null.
    row[QStringLiteral("rxCode")] = code(rec.rx1Code());
    row[QStringLiteral("emgDualCode")] = code(rec.rx2Code());
    row[QStringLiteral("txCode")] = code(rec.txCode());
    row[QStringLiteral("lockTone")] = CodeTables::lockTonesAnalog().at(rec.lockTone());
    row[QStringLiteral("plEncode")] = rec.plEncode();
    row[QStringLiteral("emergency")] = rec.emergency();
    row[QStringLiteral("dualTone")] = rec.dualTone();
    row[QStringLiteral("narrow")] = rec.narrow();
    row[QStringLiteral("courtesy")] = rec.courtesy();
    row[QStringLiteral("auxRx")] = rec.auxRx();
    row[QStringLiteral("txOffsetSteps")] = rec.txOffsetSteps();
    return row;
}

QJsonObject p25Row(const Document& doc, int k) {
    ProgrammingImage image = doc.image;
    P25ChannelRecord rec(image, k);
    QJsonObject row;
    row[QStringLiteral("channel")] = k + 1;
    row[QStringLiteral("rx")] = frequencyBoxText(rec.rxMHz());
    row[QStringLiteral("tx")] = frequencyBoxText(rec.txMHz());
    // The apco flag splits the row: in P25 mode the code fields are numeric NAC values, and in
    // analog mode they are text from the CTCSS or DCS table chosen by the dcs flag. No 255 mapping
    // is done here, so an index past the table reads as null.
    const bool p25 = rec.apco();
    row[QStringLiteral("mode")] = p25 ? QStringLiteral("p25") : QStringLiteral("analog");
    row[QStringLiteral("squelch")] =
        p25 ? QStringLiteral("NAC") : (rec.dcs() ? QStringLiteral("DCS") : QStringLiteral("CTCSS"));
    const QStringList& codes = rec.dcs() ? CodeTables::dcs() : CodeTables::ctcss();
    auto code = [&](P25ChannelRecord::CodeField f) -> QJsonValue {
        return p25 ? QJsonValue(rec.nac(f)) : listText(codes, rec.codeIndex(f));
    };
    row[QStringLiteral("rxCode")] = code(P25ChannelRecord::Rx1Code);
    row[QStringLiteral("emgCode")] = code(P25ChannelRecord::Rx2Code);
    row[QStringLiteral("txCode")] = code(P25ChannelRecord::TxCode);
    row[QStringLiteral("lockTone")] =
        (p25 ? CodeTables::lockTonesP25() : CodeTables::lockTonesAnalog()).at(rec.lockTone());
    // The key is stored counting from zero and shown counting from one.
    row[QStringLiteral("key")] = rec.key() + 1;
    // The power level names depend on the band index, so the same stored value can read
    // differently on another band.
    row[QStringLiteral("power")] = CodeTables::powerLevels(doc.band.bandIndex).at(rec.power());
    row[QStringLiteral("encrypt")] = rec.encrypt();
    row[QStringLiteral("plEncode")] = rec.plEncode();
    row[QStringLiteral("emergency")] = rec.emergency();
    row[QStringLiteral("narrow")] = rec.narrow();
    row[QStringLiteral("courtesy")] = rec.courtesy();
    return row;
}

QJsonValue firmwareText(const ProgrammingImage& image) {
    const int major = image.at(ImageOffset::FirmwareMajor);
    // A zero major byte is taken as no firmware reported; the text renderer prints null as "none
    // reported".
    if (major == 0)
        return QJsonValue::Null;
    const int minor = image.at(ImageOffset::FirmwareMinor);
    // The major number is the low nibble of its byte, and each nibble of the minor byte gives one
    // digit: major 0x12 and minor 0x34 give "2.34".
    return QStringLiteral("%1.%2%3").arg(major & 0x0F).arg(minor >> 4).arg(minor & 0x0F);
}

} // namespace

QJsonObject configReport(const Document& doc, bool allChannels) {
    const ModelProfile& profile = doc.profile();
    const ProgrammingImage& image = doc.image;
    const bool analog = profile.model == Model::Lmd470;
    QJsonObject report;
    report[QStringLiteral("model")] = profile.jsonModelName;
    // Both checksums are kept so that the text can mark a stored value that no longer matches the
    // data.
    report[QStringLiteral("checksum")] =
        QJsonObject{{QStringLiteral("stored"), image.at(ImageOffset::Checksum)},
                    {QStringLiteral("computed"), image.checksum()}};

    QJsonObject band{{QStringLiteral("index"), doc.band.bandIndex},
                     {QStringLiteral("low"), limitValue(doc.band.bandLowMHz)},
                     {QStringLiteral("high"), limitValue(doc.band.bandHighMHz)}};
    // Only analog reports carry the IF offset and the divider; configReportText relies on the
    // presence of "divider" to choose the analog layout.
    if (analog) {
        band[QStringLiteral("ifOffset")] = doc.band.ifOffsetMHz;
        band[QStringLiteral("divider")] = doc.band.bandRefDivider;
    }
    report[QStringLiteral("band")] = band;

    QJsonObject common{
        {QStringLiteral("numChannels"), image.at(ImageOffset::NumChannels)},
        {QStringLiteral("homeChannel"), image.at(ImageOffset::HomeChannel)},
        {QStringLiteral("bandCode"), image.at(ImageOffset::BandCode)},
        {QStringLiteral("sampleTime"), image.at(ImageOffset::SampleTime)},
        {QStringLiteral("timeOutTime"), image.at(ImageOffset::TimeOutTime)},
        {QStringLiteral("opFlags"), image.at(ImageOffset::OpFlags)},
        {QStringLiteral("featureFlags"), image.at(ImageOffset::FeatureFlags)},
        {QStringLiteral("outputMode"), image.at(ImageOffset::OutputMode)},
        {QStringLiteral("firmware"), firmwareText(image)},
        {QStringLiteral("radioName"), image.radioNameText()},
    };
    if (!analog)
        common[QStringLiteral("unitId")] = unitIdText(image);
    report[QStringLiteral("common")] = common;

    // A channel count outside 1..20 (erased or empty memory) shows every record.
    const int stored = image.at(ImageOffset::NumChannels);
    // For example, a stored count of 5 gives 5 rows, and 0 or 255 gives every record, as does
    // --all.
    const int rows = (allChannels || stored < 1 || stored > ImageOffset::RecordCount)
                         ? ImageOffset::RecordCount
                         : stored;
    QJsonArray channels;
    for (int k = 0; k < rows; ++k)
        channels.append(analog ? analogRow(doc, k) : p25Row(doc, k));
    report[QStringLiteral("channels")] = channels;
    return report;
}

namespace {
struct Column {
    const char* key;
    const char* heading;
};

// Null and undefined print "-", booleans print yes or no, and numbers go through QString::number,
// so 145.5 stays "145.5" and whole numbers have no decimals; strings print as they are.
QString cellText(const QJsonValue& v) {
    if (v.isNull() || v.isUndefined())
        return QStringLiteral("-");
    if (v.isBool())
        return v.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (v.isDouble())
        return QString::number(v.toDouble());
    return v.toString();
}

QString signedOffset(int mhz) {
    // Only positive values get an explicit sign: 45 gives "+45", -45 gives "-45" and 0 gives "0".
    return mhz > 0 ? QStringLiteral("+%1").arg(mhz) : QString::number(mhz);
}

QString hexByte(const QJsonObject& o, const char* key) {
    // Two lowercase hex digits padded with zero: 10 gives "0x0a" and 255 gives "0xff".
    return QStringLiteral("0x%1").arg(o.value(QLatin1String(key)).toInt(), 2, 16, QLatin1Char('0'));
}
} // namespace

QString configReportText(const QJsonObject& report) {
    // The layout is taken from the report alone, so a report built by configReport for any model
    // renders correctly.
    const bool analog =
        report.value(QStringLiteral("band")).toObject().contains(QStringLiteral("divider"));
    const QJsonObject checksum = report.value(QStringLiteral("checksum")).toObject();
    const QJsonObject band = report.value(QStringLiteral("band")).toObject();
    const QJsonObject common = report.value(QStringLiteral("common")).toObject();
    const int stored = checksum.value(QStringLiteral("stored")).toInt();
    const int computed = checksum.value(QStringLiteral("computed")).toInt();

    QString out;
    auto line = [&out](const QString& label, const QString& value) {
        // The negative field width left-aligns the label in 14 characters, so every value starts
        // in the same column.
        out += QStringLiteral("%1 %2\n").arg(label, -14).arg(value);
    };
    line(QStringLiteral("Model"), report.value(QStringLiteral("model")).toString());
    line(QStringLiteral("Checksum"),
         QStringLiteral("stored %1, computed %2 (%3)")
             .arg(stored)
             .arg(computed)
             .arg(stored == computed ? QStringLiteral("matches") : QStringLiteral("DIFFERS")));
    // The parenthesis is left open so that the analog IF offset and divider can go inside it
    // before it is closed.
    QString bandText = QStringLiteral("%1 (%2 to %3 MHz")
                           .arg(band.value(QStringLiteral("index")).toInt())
                           .arg(cellText(band.value(QStringLiteral("low"))),
                                cellText(band.value(QStringLiteral("high"))));
    if (analog)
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
    line(QStringLiteral("Firmware"), common.value(QStringLiteral("firmware")).isNull()
                                         ? QStringLiteral("none reported")
                                         : common.value(QStringLiteral("firmware")).toString());
    line(QStringLiteral("Radio name"), QLatin1Char('"') +
                                           common.value(QStringLiteral("radioName")).toString() +
                                           QLatin1Char('"'));
    // Only P25 reports carry a unit ID, so the line is skipped for analog ones.
    if (common.contains(QStringLiteral("unitId")))
        line(QStringLiteral("Unit ID"), common.value(QStringLiteral("unitId")).toString());
    out += QLatin1Char('\n');

    static const Column analogColumns[] = {{"channel", "Ch"},
                                           {"rx", "Rx"},
                                           {"tx", "Tx"},
                                           {"divider", "Div"},
                                           {"squelch", "Squelch"},
                                           {"rxCode", "RxCode"},
                                           {"emgDualCode", "Emg/Dual"},
                                           {"txCode", "TxCode"},
                                           {"lockTone", "Lock"},
                                           {"plEncode", "PL"},
                                           {"emergency", "EMG"},
                                           {"dualTone", "Dual"},
                                           {"narrow", "NB"},
                                           {"courtesy", "Beep"},
                                           {"auxRx", "AuxRx"},
                                           {"txOffsetSteps", "Offset"}};
    static const Column p25Columns[] = {
        {"channel", "Ch"},      {"rx", "Rx"},         {"tx", "Tx"},           {"mode", "Mode"},
        {"squelch", "Squelch"}, {"rxCode", "RxCode"}, {"emgCode", "EmgCode"}, {"txCode", "TxCode"},
        {"lockTone", "Lock"},   {"key", "Key"},       {"power", "Power"},     {"encrypt", "Encr"},
        {"plEncode", "PL"},     {"emergency", "EMG"}, {"narrow", "NB"},       {"courtesy", "Beep"}};
    // The column keys must match the keys the row builders write; a key a row lacks prints as "-".
    QVector<Column> columns;
    if (analog)
        columns = QVector<Column>(std::begin(analogColumns), std::end(analogColumns));
    else
        columns = QVector<Column>(std::begin(p25Columns), std::end(p25Columns));

    const QJsonArray rows = report.value(QStringLiteral("channels")).toArray();
    QVector<int> widths;
    for (const Column& c : columns) {
        // Each width is the longest of the heading and every cell in the column: heading "Ch" with
        // channels up to 20 gives 2.
        int w = static_cast<int>(qstrlen(c.heading));
        for (const QJsonValue& r : rows)
            w = qMax(w,
                     static_cast<int>(cellText(r.toObject().value(QLatin1String(c.key))).size()));
        widths << w;
    }
    auto tableLine = [&](auto cell) {
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i)
            cells << QStringLiteral("%1").arg(cell(i), -widths[i]);
        // Cells are joined with two spaces, and the trim drops the padding after the last column.
        out += cells.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    };
    // The heading row uses the same widths, so the headings line up over their cells.
    tableLine([&](int i) { return QString::fromLatin1(columns[i].heading); });
    for (const QJsonValue& r : rows)
        tableLine(
            [&](int i) { return cellText(r.toObject().value(QLatin1String(columns[i].key))); });
    return out;
}
