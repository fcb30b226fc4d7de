#pragma once

#include "image/message.h"
#include "image/shown_cell.h"
#include "models/channel_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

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

// A model's channel editor as a table, for export and import: its rules (whose columns and rows
// are the table's, and which every cell of an import goes through), the control entered first
// in every row, and how a cell's text goes into an entry box.
struct ChannelTable {
    // The editor's rules over doc (which they change).
    std::unique_ptr<ChannelRules> (*rules)(Document& doc) = nullptr;
    // The control entered first in every row, because it decides which controls the row has
    // (the P25 mode); -1 when there is none.
    int leadControl = -1;
    // What the cell text means for the entry box of column, which shows shown; null: a
    // frequency in MHz (see frequencyBoxEntry).
    BoxReading (*boxReading)(int column, const QString& text, const QString& shown) = nullptr;

    BoxReading readBox(int column, const QString& text, const QString& shown) const;

    // The editor's headings in its order, each with its controls.
    static QVector<TableColumn> columns(const QVector<ChannelColumn>& table);
    // The table's text of one column of a shown row: the visible control's text, a check box as
    // "Y" or "N", a list without a selection as an empty text.
    static QString cellText(const QVector<ShownCell>& row, const TableColumn& column);
    static QString cellText(const ShownCell& cell);
};

// A frequency box's text for a typed frequency in MHz: its nine-character form. Only a plain
// decimal number (a point, no comma, no sign) is a frequency.
QString frequencyBoxEntry(const QString& text, QString* problem);

// The form's headings, then the given rows as the editor shows them when it opens.
QVector<QStringList> channelTableRecords(const Document& doc, const ChannelTable& table,
                                         const QVector<int>& rows);

// The channel rows the editor shows (Document::shownRowCount), under the form's headings, as
// comma-separated text.
QByteArray exportChannelTable(const Document& doc, const ChannelTable& table);
