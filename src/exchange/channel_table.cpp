#include "exchange/channel_table.h"

#include "exchange/csv_text.h"
#include "image/conversions.h"
#include "models/document.h"

QVector<TableColumn> ChannelTable::columns() const {
    // A list and its NAC box carry the same key and stand side by side in the field table.
    QVector<TableColumn> out;
    const QVector<ChannelColumn> all = fieldTable();
    for (int i = 0; i < all.size(); ++i) {
        if (i > 0 && qstrcmp(all[i].key, all[i - 1].key) == 0) {
            out.last().controls << i;
            continue;
        }
        out.append({QString::fromLatin1(all[i].heading), {i}});
    }
    return out;
}

BoxReading ChannelTable::readBox(int, const QString& text, const QString&) const {
    BoxReading reading;
    reading.text = frequencyBoxEntry(text, &reading.problem);
    return reading;
}

QString ChannelTable::cellText(const QVector<ShownCell>& row, const TableColumn& column) {
    int shown = column.controls.first();
    for (int c : column.controls) {
        if (row[c].visible) {
            shown = c;
            break;
        }
    }
    return cellText(row[shown]);
}

QString ChannelTable::cellText(const ShownCell& cell) {
    if (cell.kind == ShownCell::Kind::Check)
        return cell.checked ? QStringLiteral("Y") : QStringLiteral("N");
    return cell.text.trimmed();
}

QByteArray exportChannelTable(const Document& doc, const ChannelTable& table) {
    const QVector<TableColumn> columns = table.columns();
    QVector<QStringList> records;
    QStringList headings;
    for (const TableColumn& c : columns)
        headings << c.heading;
    records << headings;
    for (int k = 0; k < doc.shownRowCount(); ++k) {
        const QVector<ShownCell> row = table.shownRow(doc, k);
        QStringList fields;
        for (const TableColumn& c : columns)
            fields << ChannelTable::cellText(row, c);
        records << fields;
    }
    return CsvText::write(records);
}

QString frequencyBoxEntry(const QString& text, QString* problem) {
    if (!isPlainDecimal(text)) {
        *problem = QStringLiteral("not a frequency in MHz");
        return {};
    }
    return frequencyBoxText(parseLeadingNumber(text));
}
