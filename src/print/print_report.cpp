#include "print/print_report.h"

#include "channels/analog_channel_rows.h"
#include "common_data/analog_common_data_rules.h"
#include "common_data/p25_common_data_rules.h"
#include "image/document.h"
#include "image/local_file.h"
#include "models/model_profile.h"
#include "p25/p25_channel_rows.h"

namespace {

// What a box shows, less the blanks after it that paper cannot show; blanks before it stay,
// as the box shows them.
QString withoutTrailingBlanks(const QString& text) {
    int end = int(text.size());
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// The header and the common-data section, from the rules of the model's form.
PrintReport commonPart(const Document& doc, const QDateTime& printedAt,
                       const CommonDataRules& rules) {
    const ModelProfile& profile = doc.profile();
    PrintReport report;
    report.program = profile.mainCaption + QLatin1Char(' ') + profile.version;
    report.radioModel = profile.appTitle;
    report.radioName = withoutTrailingBlanks(rules.nameBoxText());
    report.fileName = doc.filePath.isEmpty()
                          ? QString()
                          : LocalFile::displayName(LocalFile::fileName(doc.filePath));
    // Compared by bytes, not by DataSaved: opening an editor alone marks the data changed.
    report.fileChanged = !report.fileName.isEmpty() && doc.differsFromSaved();
    report.printedAt = printedAt;
    report.commonTitle = QStringLiteral("Common Data");
    for (const CommonDataLine& line : rules.summary()) {
        const QString value = line.key == QLatin1String("name") ? withoutTrailingBlanks(line.value)
                                                                : line.value.trimmed();
        report.common.append({line.caption ? QString() : line.label, value, line.enabled});
    }
    return report;
}

// The channel table from a model's row function and column table. A list and its NAC box
// share one column (they share a heading and only one of them is visible in a row).
template <typename RowOf, typename Columns>
void addChannelTable(PrintReport& report, const Document& doc, RowOf rowOf, const Columns& defs) {
    QVector<QVector<int>> members; // the controls of each printed column
    for (int i = 0; i < static_cast<int>(defs.size()); ++i) {
        if (i > 0 && qstrcmp(defs[i].key, defs[i - 1].key) == 0) {
            members.last().append(i);
            continue;
        }
        members.append(QVector<int>{i});
        report.columns.append(
            {QLatin1String(defs[i].heading), defs[i].kind == ShownCell::Kind::Check});
    }
    for (int k = 0; k < doc.shownRowCount(); ++k) {
        const auto row = rowOf(doc, k);
        QVector<ReportCell> cells;
        for (const QVector<int>& controls : members) {
            int shown = controls.first();
            for (int i : controls) {
                if (row[i].visible) {
                    shown = i;
                    break;
                }
            }
            const ShownCell& cell = row[shown];
            const QString text = cell.kind == ShownCell::Kind::Check
                                     ? (cell.checked ? PrintReport::checkMark() : QString())
                                     : cell.text.trimmed();
            cells.append({text, cell.enabled});
        }
        report.rows.append(cells);
    }
}

} // namespace

PrintReport analogPrintReport(const Document& doc, const QDateTime& printedAt) {
    // The rules need a document they could edit: a copy, so the real one is never touched.
    Document copy = doc;
    const AnalogCommonDataRules rules(copy);
    PrintReport report = commonPart(doc, printedAt, rules);
    // The build the data is for: the full-duplex build is a radio model of its own.
    if (rules.optionIndex(OptionGroup::Duplex) == 1)
        report.radioModel = QStringLiteral("LMD-472");
    report.channelTitle = QStringLiteral("LMD-470 Channel Data");
    addChannelTable(report, doc, analogRow, AnalogColumn::fieldTable());
    return report;
}

PrintReport p25PrintReport(const Document& doc, const QDateTime& printedAt) {
    Document copy = doc;
    const P25CommonDataRules rules(copy);
    PrintReport report = commonPart(doc, printedAt, rules);
    report.channelTitle = QStringLiteral("LMD-D470  Channel Data");
    addChannelTable(report, doc, p25Row, P25Column::fieldTable());
    return report;
}
