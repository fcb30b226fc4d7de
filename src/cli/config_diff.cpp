#include "cli/config_diff.h"

#include "cli/config_report.h"
#include "cli/model_parts.h"
#include "common_data/common_data_rules.h"
#include "exchange/channel_table.h"
#include "analog/analog_channel_record.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QHash>
#include <QJsonArray>
#include <array>

namespace {

using Coverage = std::array<uint8_t, ProgrammingImage::RadioBytes>;

// The lines of the common-data form, by key; the values as the form shows them.
QVector<CommonDataLine> commonLines(const Document& doc) {
    Document copy = doc; // the rules take a document they could edit
    return modelParts(doc.profile()).channelTable.commonRules(copy)->summary();
}

// Where a common-data line's value is stored. The option groups and check boxes that are one
// bit say so themselves; the others are listed here.
QVector<FieldBits> commonBits(const Document& doc, const QString& key) {
    using namespace ImageOffset;
    static const QHash<QString, QVector<FieldBits>> fixed = {
        {"name",
         [] {
             QVector<FieldBits> name;
             for (int i = 0; i < RadioNameLength; ++i)
                 name.append({RadioName + i, 0xFF});
             return name;
         }()},
        // The major number is the low nibble of its byte.
        {"firmware", {{FirmwareMajor, 0x0F}, {FirmwareMinor, 0xFF}}},
        {"numChannels", {{NumChannels, 0xFF}}},
        {"homeChannel", {{HomeChannel, 0xFF}}},
        {"ifFreq", {{BandCode, 0xE0}}},
        {"timeOut", {{TimeOutTime, 0xFF}}},
        {"interval", {{SampleTime, 0xFF}}},
        {"radioType",
         {{OpFlags, 1 << OpFlag::RadioTypeTrunked}, {FeatureFlags, 1 << FeatureFlag::MsvMsat}}},
        {"model", {{OpFlags, 1 << OpFlag::FullDuplex}}},
        {"outputs", {{OutputMode, 0x07}}},
        // Seven digits: the first byte's upper nibble is not one of them.
        {"unitId", {{UnitId, 0x0F}, {UnitId + 1, 0xFF}, {UnitId + 2, 0xFF}, {UnitId + 3, 0xFF}}},
    };
    if (key == QLatin1String("band"))
        return {{BandCode, modelParts(doc.profile()).bandBits}};
    if (fixed.contains(key))
        return fixed.value(key);
    Document copy = doc;
    const auto rules = modelParts(doc.profile()).channelTable.commonRules(copy);
    for (const OptionGroupInfo& g : rules->optionGroups()) {
        if (key == QLatin1String(g.key) && g.bit.offset >= 0)
            return {{g.bit.offset, uint8_t(1u << g.bit.bit)}};
    }
    for (const CheckInfo& c : rules->checks()) {
        if (key == QLatin1String(c.key))
            return {{c.bit.offset, uint8_t(1u << c.bit.bit)}};
    }
    return {};
}

void cover(Coverage& covered, int base, const QVector<FieldBits>& bits) {
    for (const FieldBits& b : bits) {
        const int at = base + b.offset;
        if (at >= 0 && at < int(covered.size()))
            covered[size_t(at)] |= b.mask;
    }
}

QString checksumText(const Document& doc) {
    const int stored = doc.image.at(ImageOffset::Checksum);
    return stored == doc.image.checksum() ? QString::number(stored)
                                          : QStringLiteral("%1 (stale)").arg(stored);
}

QString hexByte(uint8_t value) {
    return QStringLiteral("0x%1")
        .arg(value, 2, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QLatin1String("0X"), QLatin1String("0x"));
}

} // namespace

ConfigDiff diffConfigurations(const Document& a, const Document& b) {
    ConfigDiff diff;
    Coverage covered{};
    covered[ImageOffset::Checksum] = 0xFF; // a line of its own, below

    // The common-data form, line by line (a line only one side shows counts as empty there).
    const QVector<CommonDataLine> linesA = commonLines(a);
    const QVector<CommonDataLine> linesB = commonLines(b);
    QStringList keys;
    QHash<QString, QString> valueA, valueB;
    for (const CommonDataLine& l : linesA) {
        keys << l.key;
        valueA[l.key] = l.value.trimmed();
    }
    for (const CommonDataLine& l : linesB) {
        if (!keys.contains(l.key))
            keys << l.key;
        valueB[l.key] = l.value.trimmed();
    }
    for (const QString& key : keys) {
        if (valueA.value(key) == valueB.value(key))
            continue;
        diff.fields.append({QStringLiteral("common.") + key, valueA.value(key), valueB.value(key)});
        cover(covered, 0, commonBits(a, key));
    }

    const ModelParts& model = modelParts(a.profile());
    // The transmit offset dialog: one value, stored alike in every record; a record whose
    // offset is not the dialog's shows as a byte.
    if (model.txOffset) {
        const QString offsetA = model.txOffset(a);
        const QString offsetB = model.txOffset(b);
        if (offsetA != offsetB) {
            diff.fields.append({QStringLiteral("offset"), offsetA, offsetB});
            const int byte = AnalogField::TxOffsetSteps.offset;
            const int firstA = a.image.at(ProgrammingImage::recordOffset(0) + byte);
            const int firstB = b.image.at(ProgrammingImage::recordOffset(0) + byte);
            for (int k = 0; k < ImageOffset::RecordCount; ++k) {
                const int at = ProgrammingImage::recordOffset(k) + byte;
                if (a.image.at(at) == firstA && b.image.at(at) == firstB)
                    covered[size_t(at)] = 0xFF;
            }
        }
    }

    // The channel rows, all 20 records, as lmdtool show gives them.
    for (int k = 0; k < ImageOffset::RecordCount; ++k) {
        const QJsonObject rowA = model.channelRow(a, k);
        const QJsonObject rowB = model.channelRow(b, k);
        for (const char* const* key = model.columns; *key; ++key) {
            const QString name = QLatin1String(*key);
            // The offset is one value of its own dialog, below.
            if (name == QLatin1String("channel") || name == QLatin1String("txOffsetSteps"))
                continue;
            const QString va = reportCellText(rowA.value(name));
            const QString vb = reportCellText(rowB.value(name));
            if (va == vb)
                continue;
            diff.fields.append({QStringLiteral("ch%1.%2").arg(k + 1).arg(name), va, vb});
            // The value may be read from other bits on either side (a row's mode changed).
            cover(covered, ProgrammingImage::recordOffset(k), model.channelBits(name, a, k));
            cover(covered, ProgrammingImage::recordOffset(k), model.channelBits(name, b, k));
        }
    }

    // The stored checksum follows the data (or is left stale by channel edits, as the editors
    // leave it): it is named only when it is all that differs.
    const bool checksumDiffers =
        a.image.at(ImageOffset::Checksum) != b.image.at(ImageOffset::Checksum);

    for (int i = 0; i < ProgrammingImage::RadioBytes; ++i) {
        const uint8_t unexplained = (a.image.at(i) ^ b.image.at(i)) & ~covered[size_t(i)];
        if (unexplained)
            diff.bytes.append({i, a.image.at(i), b.image.at(i), unexplained});
    }
    if (checksumDiffers && diff.equal())
        diff.fields.append({QStringLiteral("checksum"), checksumText(a), checksumText(b)});
    return diff;
}

QString diffText(const ConfigDiff& diff) {
    auto shown = [](const QString& value) {
        return value.isEmpty() ? QStringLiteral("(none)") : value;
    };
    QString out;
    for (const ConfigDiff::Field& f : diff.fields)
        out += QStringLiteral("%1: %2 -> %3\n").arg(f.name, shown(f.a), shown(f.b));
    for (const ConfigDiff::Byte& b : diff.bytes) {
        QString where;
        const int table = ImageOffset::ChannelTable;
        const int records = ImageOffset::RecordSize * ImageOffset::RecordCount;
        if (b.offset >= table && b.offset < table + records)
            where = QStringLiteral(" (ch%1 byte %2)")
                        .arg((b.offset - table) / ImageOffset::RecordSize + 1)
                        .arg((b.offset - table) % ImageOffset::RecordSize);
        QString bits;
        if (b.bits != (b.a ^ b.b))
            bits = QStringLiteral(" (bits %1 not in the lines above)").arg(hexByte(b.bits));
        out += QStringLiteral("byte %1%2: %3 -> %4%5\n")
                   .arg(b.offset)
                   .arg(where, hexByte(b.a), hexByte(b.b), bits);
    }
    return out;
}

QJsonObject diffJson(const ConfigDiff& diff) {
    QJsonArray fields;
    for (const ConfigDiff::Field& f : diff.fields)
        fields.append(QJsonObject{{QStringLiteral("field"), f.name},
                                  {QStringLiteral("a"), f.a},
                                  {QStringLiteral("b"), f.b}});
    QJsonArray bytes;
    for (const ConfigDiff::Byte& b : diff.bytes)
        bytes.append(QJsonObject{{QStringLiteral("offset"), b.offset},
                                 {QStringLiteral("a"), b.a},
                                 {QStringLiteral("b"), b.b},
                                 {QStringLiteral("bits"), b.bits}});
    return {{QStringLiteral("equal"), diff.equal()},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("bytes"), bytes}};
}
