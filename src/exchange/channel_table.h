#pragma once

#include "image/message.h"
#include "image/shown_cell.h"
#include "models/channel_rules.h"

#include <QList>
#include <QString>
#include <QVector>
#include <memory>

class CommonDataRules;
class Document;

// A table cell's text as it goes into an entry box.
struct BoxReading {
    QString text;    // what the box is typed with
    QString problem; // why the box cannot take the cell (the table is in error); empty: none
    QString warning; // what the table's reader says when the box takes it; empty: nothing
};

// A column of the channel table: one heading of the channel form and the controls under it (a
// code list and the NAC box that takes its place in a P25 row share one).
struct TableColumn {
    QString heading;
    QVector<int> controls;
};

// A model's channel form as a table, for export and import: the columns and rows of its
// editor, and the editor's rules, which every cell of an import goes through.
class ChannelTable {
public:
    virtual ~ChannelTable() = default;

    virtual QVector<ChannelColumn> fieldTable() const = 0;
    // What row k of the editor shows when it opens.
    virtual ChannelRow shownRow(const Document& doc, int k) const = 0;
    // The editor's rules over doc (which they change).
    virtual std::unique_ptr<ChannelRules> rules(Document& doc) const = 0;
    // The common-data form's rules: the channel count is set through them.
    virtual std::unique_ptr<CommonDataRules> commonRules(Document& doc) const = 0;
    // The control entered first in every row, because it decides which controls the row has
    // (the P25 mode); -1 when there is none.
    virtual int leadControl() const { return -1; }
    // What the cell text means for the entry box of column, which shows shown: by default a
    // frequency in MHz (see frequencyBoxEntry).
    virtual BoxReading readBox(int column, const QString& text, const QString& shown) const;

    // The form's headings in its order, each with its controls.
    QVector<TableColumn> columns() const;
    // The table's text of one column of a shown row: the visible control's text, a check box as
    // "Y" or "N", a list without a selection as an empty text.
    static QString cellText(const QVector<ShownCell>& row, const TableColumn& column);
    static QString cellText(const ShownCell& cell);
};

// A frequency box's text for a typed frequency in MHz: its nine-character form. Only a plain
// decimal number (a point, no comma, no sign) is a frequency.
QString frequencyBoxEntry(const QString& text, QString* problem);

const ChannelTable& analogChannelTable();
const ChannelTable& p25ChannelTable();

// The channel rows the editor shows (Document::shownRowCount), under the form's headings, as
// comma-separated text.
QByteArray exportChannelTable(const Document& doc, const ChannelTable& table);
