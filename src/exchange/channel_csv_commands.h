#pragma once

#include <QString>

struct ChannelTable;
class Document;
class Prompter;

// File > Export Channels…: the save dialog (a .csv file named after the radio, in the folder of
// the open file or else folder), then the channel rows the editor shows, under its headings.
// The data is only read.
void exportChannels(Document& doc, Prompter& prompter, const ChannelTable& table,
                    const QString& folder);

// File > Import Channels…: the open dialog, then the table through the editor's own rules. Any
// error: one message that lists them all, and nothing changes. Otherwise the rows are in, as
// one edit, and one message says how many, with what the editor would only warn about.
void importChannels(Document& doc, Prompter& prompter, const ChannelTable& table,
                    const QString& folder);
