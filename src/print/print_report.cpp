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

PrintReport printReport(const Document& doc, const QDateTime& printedAt,
                        const CommonDataRules& rules, const ChannelRules& channels) {
    const ModelProfile& profile = doc.profile();
    PrintReport report;
    report.program = profile.mainCaption + QLatin1Char(' ') + profile.version;
    report.radioModel = profile.appTitle;
    // The build the data is for: the full-duplex build is a radio model of its own.
    if (!profile.duplexRadioName.isEmpty() && rules.optionIndex(OptionGroup::Duplex) == 1)
        report.radioModel = profile.duplexRadioName;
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

    report.channelTitle = profile.channelDataCaption;
    const QVector<ChannelColumn>& defs = channels.columns();
    QVector<QVector<int>> members; // the controls of each printed column
    for (int i = 0; i < defs.size(); ++i) {
        if (i > 0 && sharesColumn(defs[i - 1], defs[i])) {
            members.last().append(i);
            continue;
        }
        members.append(QVector<int>{i});
        report.columns.append(
            {QLatin1String(defs[i].heading), defs[i].kind == ShownCell::Kind::Check});
    }
    for (int k = 0; k < doc.shownRowCount(); ++k) {
        const ChannelRow row = channels.openedRow(k);
        QVector<ReportCell> cells;
        for (const QVector<int>& controls : members) {
            const ShownCell& cell = row[shownControl(row, controls)];
            const QString text = cell.kind == ShownCell::Kind::Check
                                     ? (cell.checked ? PrintReport::checkMark() : QString())
                                     : cell.text.trimmed();
            cells.append({text, cell.enabled});
        }
        report.rows.append(cells);
    }
    return report;
}
