#include "print/print_report.h"

#include "common_data/common_data_rules.h"
#include "image/local_file.h"
#include "models/document.h"
#include "models/model_profile.h"

namespace {

// What a box shows, less the blanks after it that paper cannot show; blanks before it stay,
// as the box shows them.
QString withoutTrailingBlanks(const QString& text) {
    int end = int(text.size());
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

} // namespace

PrintReport commonReport(const Document& doc, const QDateTime& printedAt,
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

void addChannelTable(PrintReport& report, const Document& doc, const ChannelColumn* defs,
                     int count, const std::function<QVector<ShownCell>(int k)>& rowOf) {
    // A list and its NAC box share one column (they share a heading and only one of them is
    // visible in a row).
    QVector<QVector<int>> members; // the controls of each printed column
    for (int i = 0; i < count; ++i) {
        if (i > 0 && qstrcmp(defs[i].key, defs[i - 1].key) == 0) {
            members.last().append(i);
            continue;
        }
        members.append(QVector<int>{i});
        report.columns.append(
            {QLatin1String(defs[i].heading), defs[i].kind == ShownCell::Kind::Check});
    }
    for (int k = 0; k < doc.shownRowCount(); ++k) {
        const QVector<ShownCell> row = rowOf(k);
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
