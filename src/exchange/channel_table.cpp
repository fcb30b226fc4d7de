/*
 * Builds the channel table's columns from the editor's column list, turns rows as the editor shows
 * them into cell text, and writes a document's shown rows as comma-separated text.
 * channelTableRecords opens rules over a copy of the document, then reads each requested row and
 * each column's visible control. exportChannelTable asks it for every shown row and hands the
 * records to CsvText::write. frequencyBoxEntry is the cell reading used when a table gives none of
 * its own.
 */
#include "exchange/channel_table.h"

#include "exchange/csv_text.h"
#include "image/conversions.h"
#include "models/document.h"

QVector<TableColumn> ChannelTable::columns(const QVector<ChannelColumn>& all) {
    QVector<TableColumn> out;
    for (int i = 0; i < all.size(); ++i) {
        // Only the previous control is compared, so controls that share a heading must be
        // adjacent; for example, if controls 1 and 2 share, the columns are {0} and {1, 2}, headed
        // by control 1's heading.
        if (i > 0 && sharesColumn(all[i - 1], all[i])) {
            out.last().controls << i;
            continue;
        }
        out.append({QString::fromLatin1(all[i].heading), {i}});
    }
    return out;
}

BoxReading ChannelTable::readBox(int column, const QString& text, const QString& shown) const {
    // A model's own reading wins; without one, every entry box takes the cell as a frequency.
    if (boxReading)
        return boxReading(column, text, shown);
    BoxReading reading;
    reading.text = frequencyBoxEntry(text, &reading.problem);
    return reading;
}

QString ChannelTable::cellText(const QVector<ShownCell>& row, const TableColumn& column) {
    // shownControl picks which of the column's controls this row shows, such as the code list or
    // the NAC box.
    return cellText(row[shownControl(row, column.controls)]);
}

QString ChannelTable::cellText(const ShownCell& cell) {
    if (cell.kind == ShownCell::Kind::Check)
        return cell.checked ? QStringLiteral("Y") : QStringLiteral("N");
    return cell.text.trimmed();
}

QVector<QStringList> channelTableRecords(const Document& doc, const ChannelTable& table,
                                         const QVector<int>& rows) {
    // The rules may edit the copy as they open rows; the caller's document is not touched.
    Document copy = doc; // the rules take a document they could edit
    const std::unique_ptr<ChannelRules> rules = table.rules(copy);
    const QVector<TableColumn> columns = ChannelTable::columns(rules->columns());
    QVector<QStringList> records;
    QStringList headings;
    for (const TableColumn& c : columns)
        headings << c.heading;
    // Headings come first, so record i + 1 holds rows[i].
    records << headings;
    for (int k : rows) {
        const ChannelRow row = rules->openedRow(k);
        QStringList fields;
        for (const TableColumn& c : columns)
            fields << ChannelTable::cellText(row, c);
        records << fields;
    }
    return records;
}

QByteArray exportChannelTable(const Document& doc, const ChannelTable& table) {
    QVector<int> rows;
    for (int k = 0; k < doc.shownRowCount(); ++k)
        rows << k;
    return CsvText::write(channelTableRecords(doc, table, rows));
}

QString frequencyBoxEntry(const QString& text, QString* problem) {
    // problem is written without a null check, so callers must pass one; on failure the box text
    // is empty.
    if (!isPlainDecimal(text)) {
        *problem = QStringLiteral("not a frequency in MHz");
        return {};
    }
    return frequencyBoxText(parseLeadingNumber(text));
}
