#pragma once

#include "image/message.h"
#include "image/shown_cell.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

class Document;

// A row of a channel editor, control by control: the cells of the model's column table.
using ChannelRow = QVector<ShownCell>;

// What an edit of one channel cell asks of whoever shows the row, whatever the path (the form,
// a paste, an import, a check of the whole configuration).
struct ChannelReply {
    QList<Message> messages; // shown in order, each with an OK button
    // The entry was not taken: the edit is no undo step (whatever the rule stored on the way),
    // and the focus does not go on.
    bool refused = false;
    // The column of the same row the focus goes to: the control itself where it keeps the
    // focus, another where the rule sends it there so a conflict is mended first; -1 lets the
    // focus go on.
    int focus = -1;
    QList<int> reshow; // columns whose cells may show otherwise now: shown again from row(k)
    // Boxes that show a new text: an entry as the rule made it (a frequency snapped to the
    // step). The box the focus is sent to shows a value its record does not hold yet.
    QList<std::pair<int, QString>> texts;
    // A check box left with a conflict still to mend keeps its flat (focus) look, even where
    // the focus goes elsewhere.
    bool keepsFlatLook = false;

    bool letsGo() const { return !refused && focus < 0; }
    // The new text of a box; null when the reply gives none.
    QString textOf(int column) const;
    // The messages' texts, each on a line of its own.
    QString messageText() const;
};

// Something record k holds that its row does not show as it is, or that opening the editor
// changes, said plainly for a check of the whole configuration: a code byte of 255 that shows
// as the first code, emergency and dual tone both set, a NAC byte that is no hex digit.
struct RecordNote {
    int column = 0;
    QString text;
    bool error = false; // no entry of the editor stores it; else the editor repairs it silently
};

// What the entry boxes of a row show, by column: an entry typed and not stored yet (or a table's
// cell), or what the record holds; a null text: the box shows what its record holds. A box left
// with a null text was only passed through.
using RowEntries = QVector<QString>;

// The rules of one model's channel editor over a document, cell by cell: what each row shows,
// and what each change of a cell stores, says and refuses, as a technician changes it (a list
// pick, a check-box click, leaving a control). Every path that changes a channel goes through
// here, so the form, an import and the coming grid commands store the same bytes and show the
// same messages. The rules work on the document alone; nothing here knows of widgets.
//
// Which controls run a check when they are left is a fact of the column table (rowCheck); the
// rules answer leave() for every control.
class ChannelRules {
public:
    virtual ~ChannelRules() = default;

    Document& document() const { return doc_; }
    // The model's column table, in tab order after the channel number.
    const QVector<ChannelColumn>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }

    // What row k shows when the editor opens on the records; also what the printout, lmdtool
    // and an export show.
    virtual ChannelRow openedRow(int k) const = 0;
    // What row k shows now: as opened, with what the rules keep beside the records.
    virtual ChannelRow row(int k) const { return openedRow(k); }

    // Opening the editor (and an import, which edits as the editor does): the variables opening
    // sets besides the records (the divider new entries use), and every row's state as opening
    // decides it. The records are left as they are; repair() writes what opening writes.
    virtual void open();
    // What opening the editor writes into record k (the fill's repairs); true when a byte
    // changed. An undo or redo to a state a row shows as opened repairs it the same way.
    virtual bool repair(int k) = 0;
    // What record k holds that row k does not show as it is, or that repair(k) changes.
    virtual QList<RecordNote> recordNotes(int k) const = 0;
    // Opening the editor: every record repaired, open(), and DataSaved cleared (the editor's
    // fill marks the data changed). The checksum byte is left alone.
    void openEditor();

    // A position picked in the list of column; outside the list it changes nothing.
    virtual ChannelReply choose(int k, int column, int index) = 0;
    // The check box of column clicked to on.
    virtual ChannelReply set(int k, int column, bool on) = 0;
    // The focus leaves the control of column: the check of a list or a check box (rowCheck), the
    // store of an entry box (with entries, what the row's boxes hold).
    virtual ChannelReply leave(int k, int column, const RowEntries& entries) = 0;

    // Whether the entry box of column can hold text at all (a NAC box: three hex digits). A text
    // it cannot hold is refused when the box is left, whatever the rest of the row holds.
    virtual bool holds(int column, const QString& text) const;

    // The record bytes that hold one value in every record (the analog transmit offset, which a
    // dialog of its own sets in all 20): a command that moves whole records leaves them as they
    // are.
    virtual QVector<int> sharedRecordBytes() const { return {}; }

    // Whether leaving the control of column runs a rule: every entry box, and the lists and
    // check boxes whose column has a row check.
    bool checksOnLeave(int column) const;
    // The name of an edit of a cell, as the Edit menu shows it: "Ch 3 Rx Frequency".
    QString editLabel(int k, int column) const;
    // What a reply stored otherwise than the boxes of row k showed before (shown, by column: a
    // typed entry, or what the box showed): a frequency snapped to the channel step says so,
    // "Ch 3 Rx Frequency: 460.0123 stored as 460.00000". A box the reply sends the focus to
    // holds nothing stored yet; a refused reply stored nothing.
    QStringList storedOtherwise(int k, const RowEntries& shown, const ChannelReply& reply) const;

    // A text entered into a cell as a technician enters it, then the cell left: typed into a
    // box, the entry of a list picked (as written, blanks and case aside, or the entry with the
    // same number), a check box set by "Y" or "N". The replies of both steps, the first refusal
    // ending it; a text no entry of a list has is refused with a message of its own.
    ChannelReply enter(int k, int column, const QString& text);

protected:
    ChannelRules(Document& doc, const QVector<ChannelColumn>& columns);

    Document& doc_;

private:
    const QVector<ChannelColumn>& columns_;
};

// The position of text in a list: the entry as written (blanks and case aside), else the entry
// with the same number ("23" for the DCS code "023", "67" for the tone "67.0": every list of a
// channel row that holds numbers holds each number once). -1 when no entry matches.
int listPosition(const QStringList& entries, const QString& text);

// Digits with at most one point, blanks around them aside: a number as a spreadsheet writes it
// back in its usual format ("23", "67", "460.0125").
bool isPlainDecimal(const QString& text);
