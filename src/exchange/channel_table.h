#pragma once

#include "image/message.h"
#include "image/shown_cell.h"

#include <QList>
#include <QString>
#include <QVector>
#include <memory>

class CommonDataRules;
class Document;

// What an entry in one control of a channel row led to, as the editor would show it: its
// messages, and whether the focus may go on. False means the editor refused the entry, or
// kept the focus or sent it to another control (focus) so a conflict is mended first.
struct CellOutcome {
    QList<Message> messages;
    bool letsGo = true;
    int focus = -1; // the control the focus goes to; -1: none named
};

// The value meant for one control, read from a table cell.
struct CellEntry {
    QString text;         // frequency and NAC boxes: the text the box would hold
    int index = -1;       // lists: the position chosen
    bool checked = false; // check boxes
};

// One model's channel editor as rules over a document, control by control (controls are the
// model's column ids: AnalogColumn / P25Column). Each model supplies its own from its core rules,
// so an import edits a row exactly as a technician at the form does.
class ChannelRowRules {
public:
    virtual ~ChannelRowRules() = default;

    // What row k shows now.
    virtual QVector<ShownCell> row(int k) const = 0;
    // What opening the editor sets besides the records: the analog editor's BandRefDivider,
    // which new entries use. (Its repairs of the records are not written: a row is shown with
    // them already, and a cell the table leaves as it is keeps its bytes.)
    virtual void open() {}
    // The editor closed and opened again: what its rules kept beside the records since they
    // were opened (the LMD-D470's narrow-band state after a mode switch) is as opening decides.
    virtual void reopen() {}
    // An entry into control of row k: a list pick, a click, or a box typed and left. row holds
    // the entries meant for the whole row (both frequency boxes of a row are read together).
    virtual CellOutcome enter(int k, int control, const CellEntry& entry,
                              const QVector<CellEntry>& row) = 0;
    // The text a frequency or NAC box holds once text was typed into it, or a problem when the
    // box could not hold it at all or the text is not what the table meant (shown: what the box
    // shows now).
    virtual QString boxText(int control, const QString& text, const QString& shown,
                            QString* problem) const = 0;
    // The check that runs when the focus leaves control (after its entry); false: it has none.
    virtual bool hasLeaveCheck(int control) const = 0;
    virtual CellOutcome leave(int k, int control) = 0;
};

// A column of the channel table: one heading of the channel form and the controls under it (a
// code list and the NAC box that takes its place in a P25 row share one).
struct TableColumn {
    QString heading;
    QVector<int> controls;
};

// A model's channel form as a table, for export and import.
class ChannelTable {
public:
    virtual ~ChannelTable() = default;

    virtual QVector<ChannelColumn> fieldTable() const = 0;
    // What row k of the editor shows when it opens.
    virtual QVector<ShownCell> shownRow(const Document& doc, int k) const = 0;
    // The editor's rules over doc (which they change).
    virtual std::unique_ptr<ChannelRowRules> rules(Document& doc) const = 0;
    // The common-data form's rules: the channel count is set through them.
    virtual std::unique_ptr<CommonDataRules> commonRules(Document& doc) const = 0;
    // The control entered first in every row, because it decides which controls the row has
    // (the P25 mode); -1 when there is none.
    virtual int leadControl() const { return -1; }

    // The form's headings in its order, each with its controls.
    QVector<TableColumn> columns() const;
    // The table's text of one column of a shown row: the visible control's text, a check box as
    // "Y" or "N", a list without a selection as an empty text.
    static QString cellText(const QVector<ShownCell>& row, const TableColumn& column);
    static QString cellText(const ShownCell& cell);
};

// Digits with at most one point, blanks around them aside: a number as a spreadsheet writes it
// back in its usual format ("23", "67", "460.0125").
bool isPlainDecimal(const QString& text);

// A frequency box's text for a typed frequency in MHz: its nine-character form. Only a plain
// decimal number (a point, no comma, no sign) is a frequency.
QString frequencyBoxEntry(const QString& text, QString* problem);

const ChannelTable& analogChannelTable();
const ChannelTable& p25ChannelTable();

// The channel rows the editor shows (Document::shownRowCount), under the form's headings, as
// comma-separated text.
QByteArray exportChannelTable(const Document& doc, const ChannelTable& table);
