#pragma once

#include "image/shown_cell.h"
#include "models/channel_rules.h"

#include <array>

class Document;

// The columns of the LMD-470 channel editor, in tab order after the channel number.
namespace AnalogColumn {
enum Id {
    Num,
    RxFreq,
    TxFreq,
    Squelch,
    Rx1Code,
    Rx2Code,
    TxCode,
    LockTone,
    PlEncode,
    Emergency,
    DualTone,
    Narrow,
    Courtesy,
    AuxRx,
    Count
};
const std::array<ChannelColumn, Count>& fieldTable();
} // namespace AnalogColumn

using AnalogRow = std::array<ShownCell, AnalogColumn::Count>;

// What row k of the LMD-470 channel editor shows when it opens, for the image and the band
// variables: the fill of the editor, with what it repairs already applied (a code byte of 255
// shows the first entry; a record with both emergency and dual tone shows dual tone only;
// narrow band is checked and fixed in the 136-174 and 450-490 MHz bands). A divider of 0 or
// 32768 and more (erased memory) shows the zero frequency form; a code beyond its list selects
// nothing. (Rows from Document::shownRowCount() on exist but are hidden by the editor.)
AnalogRow analogRow(const Document& doc, int k);

// BandRefDivider as opening the editor leaves it: record 19's divider, or the last usable one
// before it; unchanged when no record has a usable divider.
void takeEditorRefDivider(Document& doc);

// The repairs of one record; true when a byte changed.
bool repairAnalogRecord(Document& doc, int k);
// The repairs of one record said plainly, by column, as a check of the configuration lists them
// (the narrow-band mark aside: start-up and the band reset leave it to the editor, which shows
// the box checked and fixed whatever the bit holds).
QList<RecordNote> analogRecordNotes(const Document& doc, int k);

// The bands in which every channel is narrow band and the box cannot be changed.
bool analogNarrowBandFixed(int bandIndex);
