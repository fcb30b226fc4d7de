#pragma once

#include "exchange/channel_table.h"
#include "models/channel_commands.h"

#include <memory>

class Document;

// Copy, paste and fill down of a model's channel table: the cells as a spreadsheet holds them,
// entered through the editor's rules exactly as an import enters a table's rows.

// The rows (in the order given) under the form's headings: tab-separated, and the CSV text the
// export writes.
ChannelCopy copyChannels(const Document& doc, const ChannelTable& table, const QVector<int>& rows);

// Tab-separated cells into the rows from the focused one down, or one row of cells into every
// selected row. A first line of the form's headings (in any order, case and blanks aside) names
// the columns; without one the cells fill the columns in the form's order from the focused
// one. The channel numbers are the rows' own: a "Ch #" column is passed over. Every cell goes
// through the rules; any error (listed with channel, column, value and message) changes
// nothing. Rows past the shown ones are added only with request.mayExtend, up to channel 20.
// One edit, "Paste Channels".
ChannelCommandReply pasteChannels(Document& doc, const ChannelTable& table,
                                  const ChannelPasteRequest& request);

// The cell of column (a control of the rules' columns) in the first of rows, as its row shows
// it, into each of the other rows through the rules. One edit, "Fill Down".
ChannelCommandReply fillDownChannels(Document& doc, const ChannelTable& table, int column,
                                     const QVector<int>& rows);

// The three commands for a model's channel table, for its editor.
std::unique_ptr<ChannelTableCommands> channelTableCommands(const ChannelTable& table);
