#include "compare/config_diff.h"

#include "common_data/common_data_rules.h"
#include "model_kit/config_report.h"
#include "model_kit/model_kit.h"
#include "models/band_plan.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"

#include <QHash>
#include <QJsonArray>
#include <array>

namespace {

using Coverage = std::array<uint8_t, ProgrammingImage::RadioBytes>;

// Bits of the image a shown value is stored in: the byte (within the channel record for a
// channel's value) and the bits of it.
struct FieldBits {
    int offset;
    uint8_t mask;
};

QVector<FieldBits> fieldBits(const RecordBits& bits) {
    QVector<FieldBits> out;
    for (int i = 0; i < bits.bytes; ++i)
        out.append({bits.offset + i, i == 0 ? bits.firstMask : uint8_t(0xFF)});
    return out;
}

// The lines of the common-data form, by key; the values as the form shows them.
QVector<CommonDataLine> commonLines(const ModelKit& kit, const Document& doc) {
    Document copy = doc; // the rules take a document they could edit
    return kit.commonDataRules(copy)->summary();
}

// Where a common-data line's value is stored. The option groups and check boxes that are one
// bit say so themselves; the others are listed here.
QVector<FieldBits> commonBits(const ModelKit& kit, const Document& doc, const QString& key) {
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
        return {{BandCode, doc.profile().bandPlan->bandBits()}};
    if (fixed.contains(key))
        return fixed.value(key);
    Document copy = doc;
    const auto rules = kit.commonDataRules(copy);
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

// The bits of record k a channel value of show (by its key) is read from: those of the control
// the row shows in that column, or of the record value.
RecordBits channelBits(const ModelKit& kit, const ChannelRules& rules, int k, const QString& key) {
    for (const RecordValue& value : kit.recordValues) {
        if (key == QLatin1String(value.key))
            return value.bits;
    }
    const QVector<ChannelColumn>& columns = rules.columns();
    QVector<int> controls;
    for (int c = 0; c < columns.size(); ++c) {
        if (key == QLatin1String(columns[c].key))
            controls << c;
    }
    if (controls.isEmpty())
        return {};
    return columns[shownControl(rules.openedRow(k), controls)].bits;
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

ConfigDiff diffConfigurations(const ModelKit& kit, const Document& a, const Document& b) {
    ConfigDiff diff;
    Coverage covered{};
    covered[ImageOffset::Checksum] = 0xFF; // a line of its own, below

    // The common-data form, line by line (a line only one side shows counts as empty there).
    const QVector<CommonDataLine> linesA = commonLines(kit, a);
    const QVector<CommonDataLine> linesB = commonLines(kit, b);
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
        cover(covered, 0, commonBits(kit, a, key));
    }

    // A value one dialog sets in every record: one line; a record whose value is not the
    // dialog's shows as a byte.
    const DialogValue& dialog = kit.dialogValue;
    if (dialog.name) {
        const QString valueA = dialog.text(a);
        const QString valueB = dialog.text(b);
        if (valueA != valueB) {
            diff.fields.append({QLatin1String(dialog.name), valueA, valueB});
            const int firstA = a.image.at(ProgrammingImage::recordOffset(0) + dialog.recordByte);
            const int firstB = b.image.at(ProgrammingImage::recordOffset(0) + dialog.recordByte);
            for (int k = 0; k < ImageOffset::RecordCount; ++k) {
                const int at = ProgrammingImage::recordOffset(k) + dialog.recordByte;
                if (a.image.at(at) == firstA && b.image.at(at) == firstB)
                    covered[size_t(at)] = 0xFF;
            }
        }
    }

    // The channel rows, all 20 records, as lmdtool show gives them.
    Document copyA = a;
    Document copyB = b;
    const std::unique_ptr<ChannelRules> rulesA = kit.channelRules(copyA);
    const std::unique_ptr<ChannelRules> rulesB = kit.channelRules(copyB);
    for (int k = 0; k < ImageOffset::RecordCount; ++k) {
        const QJsonObject rowA = channelReport(kit, *rulesA, k);
        const QJsonObject rowB = channelReport(kit, *rulesB, k);
        for (const QString& name : kit.showColumns) {
            // The channel number is the record's place; a dialog's value has its own line.
            if (name == QLatin1String("channel") ||
                (dialog.key && name == QLatin1String(dialog.key)))
                continue;
            const QString va = reportCellText(rowA.value(name));
            const QString vb = reportCellText(rowB.value(name));
            if (va == vb)
                continue;
            diff.fields.append({QStringLiteral("ch%1.%2").arg(k + 1).arg(name), va, vb});
            // The value may be read from other bits on either side (a row's mode changed).
            const int base = ProgrammingImage::recordOffset(k);
            cover(covered, base, fieldBits(channelBits(kit, *rulesA, k, name)));
            cover(covered, base, fieldBits(channelBits(kit, *rulesB, k, name)));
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

ConfigDiff diffWithRead(const ModelKit& kit, const Document& current,
                       const QByteArray& radioBytes) {
    // A copy has no journal and no listeners: the read's band settles on nothing.
    Document radio = current;
    loadImage(radio, radioBytes, BandRecovery::Read);
    // The current data as Send Upload would send it: a radio's checksum always matches its data
    // (a read checks it), so a checksum byte that channel edits left stale is no difference.
    Document sent = current;
    sent.image.storeChecksum();
    return diffConfigurations(kit, sent, radio);
}

QVector<DiffLine> diffLines(const ConfigDiff& diff) {
    auto shown = [](const QString& value) {
        return value.isEmpty() ? QStringLiteral("(none)") : value;
    };
    QVector<DiffLine> lines;
    for (const ConfigDiff::Field& f : diff.fields)
        lines.append({f.name, shown(f.a), shown(f.b), {}});
    for (const ConfigDiff::Byte& b : diff.bytes) {
        QString where;
        const int table = ImageOffset::ChannelTable;
        const int records = ImageOffset::RecordSize * ImageOffset::RecordCount;
        if (b.offset >= table && b.offset < table + records)
            where = QStringLiteral(" (ch%1 byte %2)")
                        .arg((b.offset - table) / ImageOffset::RecordSize + 1)
                        .arg((b.offset - table) % ImageOffset::RecordSize);
        QString note;
        if (b.bits != (b.a ^ b.b))
            note = QStringLiteral("bits %1 not in the lines above").arg(hexByte(b.bits));
        lines.append({QStringLiteral("byte %1%2").arg(b.offset).arg(where), hexByte(b.a),
                      hexByte(b.b), note});
    }
    return lines;
}

QString diffLineText(const DiffLine& line) {
    QString text = QStringLiteral("%1: %2 -> %3").arg(line.name, line.a, line.b);
    if (!line.note.isEmpty())
        text += QStringLiteral(" (%1)").arg(line.note);
    return text;
}

QString diffText(const ConfigDiff& diff) {
    QString out;
    for (const DiffLine& line : diffLines(diff))
        out += diffLineText(line) + QLatin1Char('\n');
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
