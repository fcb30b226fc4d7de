#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class ChannelRules;
struct ChannelTable;
class Document;

// One thing an import has to say: where, and what the editor (or the table) says about it.
struct ImportNote {
    int line = 0;    // the table's line the cell is on; 0: the table as a whole
    int channel = 0; // 1..20; 0: not a channel's cell
    QString column;  // the heading
    QString value;   // the cell's text
    QString message; // the editor's message, its lines joined by blanks, or the table's problem

    // "Ch 3, Tx Code, "69.3": RX2 and TX codes must be the same If Dual Tone is Enabled!", one
    // line: the value is quoted with at most 40 of its characters, line breaks and control
    // characters escaped.
    QString text() const;
};

struct ChannelImport {
    QVector<ImportNote> errors;   // any error: the document was not changed
    QVector<ImportNote> warnings; // what the editor says but lets stand
    int channels = 0;             // the rows of the table
    bool changed = false;         // the document changed
    bool ok() const { return errors.isEmpty(); }
};

// Reads a channel table, as exportChannelTable writes it or a spreadsheet saves it, into doc:
// every cell whose value differs from what the row shows is entered through the editor's own
// rules, as a technician would type, pick or click it, and the changed controls are then left,
// so their checks run on the row as the table gives it. The channel count becomes the number of
// rows (through the common-data rule); records beyond keep their bytes. Only when every row went
// in without an error is doc changed, as one edit named "Channel Import".
ChannelImport importChannelTable(Document& doc, const ChannelTable& table, const QByteArray& csv);

// Rows of cells for the channel rows of a document, by the table's columns (ChannelTable::columns).
struct TableRows {
    struct Row {
        int k = 0;         // the channel row
        int line = 0;      // where the row came from (a table's line)
        QStringList texts; // by column; a column not given may hold anything
    };
    QVector<bool> given; // by column: the rows give its cell; a cell not given is left as it is
    QVector<Row> rows;
};

// Enters the rows through rules, as importChannelTable enters a table's rows (which is the
// same path): every given cell whose value differs from what the row shows is entered as a
// technician would, the changed controls are left, and a row ends up showing what it was given
// or has its errors. The rules' document is changed on the way, whatever the errors: give it a
// copy that is put in place only when result has none.
void enterTableRows(ChannelRules& rules, const ChannelTable& table, const TableRows& rows,
                    ChannelImport& result);

// A heading as it is matched: in any case, and without its blanks, since the form wraps some
// ("Encry ption") and a technician types them whole.
QString headingKey(const QString& heading);
