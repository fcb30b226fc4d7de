#include "analog/analog_print_report.h"

#include "analog/analog_channel_rows.h"
#include "analog/analog_common_data_rules.h"
#include "models/document.h"

PrintReport analogPrintReport(const Document& doc, const QDateTime& printedAt) {
    // The rules need a document they could edit: a copy, so the real one is never touched.
    Document copy = doc;
    const AnalogCommonDataRules rules(copy);
    PrintReport report = commonReport(doc, printedAt, rules);
    // The build the data is for: the full-duplex build is a radio model of its own.
    if (rules.optionIndex(OptionGroup::Duplex) == 1)
        report.radioModel = QStringLiteral("LMD-472");
    report.channelTitle = QStringLiteral("LMD-470 Channel Data");
    addChannelTable(report, doc, AnalogColumn::fieldTable().data(), AnalogColumn::Count,
                    [&doc](int k) {
                        const AnalogRow row = analogRow(doc, k);
                        return QVector<ShownCell>(row.begin(), row.end());
                    });
    return report;
}
