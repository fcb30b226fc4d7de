#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class ChannelRules;
class Document;

// The commands of a channel grid on whole channels. Each is one edit, named as the Edit menu
// names it ("Undo Paste Channels"), and changes the records only through the channel rules (the
// cells) or as whole 16-byte records (insert, delete, move).

// The edits' names.
namespace ChannelCommandLabel {
inline const QString Paste = QStringLiteral("Paste Channels");
inline const QString FillDown = QStringLiteral("Fill Down");
inline const QString Insert = QStringLiteral("Insert Channel");
inline const QString Delete = QStringLiteral("Delete Channel");
inline const QString MoveUp = QStringLiteral("Move Channel Up");
inline const QString MoveDown = QStringLiteral("Move Channel Down");
} // namespace ChannelCommandLabel

// Channel rows as the clipboard takes them: tab-separated for a spreadsheet (the form's headings
// on the first line) and the CSV text the export writes.
struct ChannelCopy {
    QString tabText;
    QByteArray csv;
};

// A paste into the grid.
struct ChannelPasteRequest {
    QString text;              // tab-separated cells, with or without a heading line
    int row = 0;               // the focused row
    int column = 0;            // the focused control's column (the rules' column)
    QVector<int> selectedRows; // the rows marked, in order (the focused one at least)
    // Rows past the shown ones may be added (the user agreed); without it a paste that needs
    // them changes nothing and says how many channels it needs.
    bool mayExtend = false;
};

// What a paste or a fill did or refused.
struct ChannelCommandReply {
    QStringList errors;   // "Ch 5, Rx Frequency, "500": ...", or the text as a whole; any: nothing
                          // changed
    QStringList warnings; // what the rules said and let stand
    int extendTo = 0;     // the channel count the paste needs (more than shown); nothing changed
    int rows = 0;         // the rows entered
    bool changed = false;
    bool ok() const { return errors.isEmpty() && extendTo == 0; }
};

// The commands that read cells as the channel table does (a model's table implements them: see
// exchange/channel_clipboard.h), so a paste enters every cell exactly as an import does.
class ChannelTableCommands {
public:
    virtual ~ChannelTableCommands() = default;
    virtual ChannelCopy copy(const Document& doc, const QVector<int>& rows) const = 0;
    virtual ChannelCommandReply paste(Document& doc, const ChannelPasteRequest& request) const = 0;
    // The cell of column in the first of rows into each of the others.
    virtual ChannelCommandReply fillDown(Document& doc, int column,
                                         const QVector<int>& rows) const = 0;
};

// What an insert, delete or move did.
struct ChannelMove {
    bool done = false;
    QString refusal; // why nothing changed (shown to the user); empty: done, or nothing to do
    int row = -1;    // the row the channel now is in (the focus follows it)
};

// Whole channels, over the rules' document. Records move as whole 16-byte records, and what the
// rules keep beside them (RowStates) moves along; the bytes that hold one value in every record
// (ChannelRules::sharedRecordBytes: the analog transmit offset) stay where they are. The home
// channel follows the channel it names. A new record holds what a band reset gives a record,
// with the shared bytes of the others.
namespace ChannelMoves {
// Before row k, the rows below moving down; the channel count goes up by one. The last record
// (beyond the shown rows) goes. Refused with all 20 channels in use.
ChannelMove insertChannel(ChannelRules& rules, int k);
// Row k; the rows below move up, the last record becomes a new one, the count goes down by one
// (never below 1). A deleted home channel hands its place to the channel that takes its row (the
// last one where it was the last).
ChannelMove deleteChannel(ChannelRules& rules, int k);
// Row k swapped with its neighbour above (step -1) or below (+1) among the shown rows.
ChannelMove moveChannel(ChannelRules& rules, int k, int step);
// The record a band reset gives row k now (its 16 bytes), with the shared bytes of record k.
QByteArray newRecord(const ChannelRules& rules, int k);
} // namespace ChannelMoves
