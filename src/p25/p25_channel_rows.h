#pragma once

#include "image/shown_cell.h"
#include "models/channel_rules.h"

#include <array>

class Document;

// The controls of an LMD-D470 channel row, in tab order after the channel number. Each code has
// a list (analog row) and a NAC box (P25 row); only the one of the row's mode is visible.
namespace P25Column {
enum Id {
    Num,
    RxFreq,
    TxFreq,
    Squelch,
    Rx1Nac,
    Rx1Code,
    Rx2Nac,
    Rx2Code,
    TxNac,
    TxCode,
    LockTone,
    Key,
    Apco,
    Encrypt,
    PlEncode,
    Emergency,
    Narrow,
    Courtesy,
    Power,
    Count
};
const std::array<ChannelColumn, Count>& fieldTable();
} // namespace P25Column

using P25Row = std::array<ShownCell, P25Column::Count>;

// What row k of the LMD-D470 channel editor shows when it opens, for the image and the band:
// the fill of the editor with its effects applied (narrow band checked and fixed in the bands
// that force it while the transmit frequency is not above 470 MHz; power index 3 shown as 2; the
// emergency NAC box of a P25 row disabled while emergency is off). A code index beyond its
// list selects nothing; of each list and NAC box pair only the one of the row's mode is
// visible. (Rows from Document::shownRowCount() on exist but are hidden by the editor.)
P25Row p25Row(const Document& doc, int k);

// The fill's write to one record; true when a byte changed.
bool repairP25Record(Document& doc, int k);
// What record k holds that its row does not show as it is (a NAC byte beyond a hex digit), said
// plainly by column. The fill's narrow-band mark is no news: start-up and the band reset leave
// it to the editor, which shows the box checked and fixed whatever the bit holds.
QList<RecordNote> p25RecordNotes(const Document& doc, int k);

// True when a band forces narrow band up to some transmit frequency (136-174 and 450-530 MHz).
bool p25NarrowBandForced(int bandIndex);
// True when narrow band is fixed (checked, not editable) for a transmit frequency in a band.
bool p25NarrowBandFixed(int bandIndex, double txMHz);
