/*
 * Builds the printout for this model: common data through P25CommonDataRules over a copy of the
 * document, and one channel-table row per shown channel taken from p25Row.
 */
#include "p25/p25_print_report.h"

#include "models/document.h"
#include "p25/p25_channel_rows.h"
#include "p25/p25_common_data_rules.h"

PrintReport p25PrintReport(const Document& doc, const QDateTime& printedAt) {
    Document copy = doc;
    const P25CommonDataRules rules(copy);
    PrintReport report = commonReport(doc, printedAt, rules);
    report.channelTitle = QStringLiteral("LMD-D470  Channel Data");
    addChannelTable(report, doc, P25Column::fieldTable().data(), P25Column::Count, [&doc](int k) {
        const P25Row row = p25Row(doc, k);
        return QVector<ShownCell>(row.begin(), row.end());
    });
    return report;
}
