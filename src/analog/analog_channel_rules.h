#pragma once

#include "analog/analog_channel_rows.h"
#include "image/message.h"

#include <QString>
#include <QtGlobal>

class Document;

// The rules of the LMD-470 channel editor, one function per edit of row k: what it stores in
// record k, which message it shows, whether it refuses and where the focus goes. They work on
// the document alone, so anything that edits a row (the form, an import) runs the same rules;
// the form only turns the reply into widget changes.
namespace AnalogRules {

// Columns as bits, for the cells a reply asks to show again.
constexpr quint32 cell(AnalogColumn::Id column) {
    return 1u << column;
}
constexpr quint32 CodeCells =
    cell(AnalogColumn::Rx1Code) | cell(AnalogColumn::Rx2Code) | cell(AnalogColumn::TxCode);

// What an edit or a leave check of one row asks for.
struct Reply {
    Message message;      // shown first; null: none
    bool refused = false; // the rule refused the entry (what it stored anyway, it says)
    // The column of the same row that gets the focus: the control itself when it keeps the
    // focus, another one when the rule sends it there; -1 lets the focus go on.
    int focus = -1;
    quint32 cells = 0; // cells whose record fields changed: show them again from analogRow
    // A check box left with a conflict still to mend keeps its flat (focus) look, even where
    // the focus goes elsewhere.
    bool keepsFlatLook = false;
    // The frequency boxes' new texts (frequency entry only); null: unchanged.
    QString rxText;
    QString txText;

    // Leaving the control may go on: nothing kept or moved the focus.
    bool letsGo() const { return focus < 0; }
};

// --- Change handlers: a user's choice in a control of row k, stored at once. Each clears
// DataSaved; none stores the checksum. A position outside its list changes nothing.

// "CTCSS", "DCS", "INV DCS". Switching to CTCSS sets each code that lies beyond the 39 tones
// back to the first tone; the code lists are then refilled. Does nothing while FormLoading.
Reply chooseSquelch(Document& doc, int k, int position);
// Rx1Code, Rx2Code or TxCode: the list position is the stored code.
Reply chooseCode(Document& doc, int k, AnalogColumn::Id list, int position);
Reply chooseLockTone(Document& doc, int k, int position);
// A check box of the row (PlEncode .. AuxRx). PL encode enables the transmit code list;
// emergency and dual tone exclude each other and enable the emergency/dual code list; narrow
// band stays set in the bands that fix it.
Reply setOption(Document& doc, int k, AnalogColumn::Id box, bool checked);

// --- Leave checks: the focus is about to leave a control of row k. The code lists refuse
// conflicting codes; the squelch list and the PL encode, emergency and dual-tone boxes report a
// conflict and send the focus where it can be mended. Other controls have no check.
Reply leave(Document& doc, int k, AnalogColumn::Id column);

// --- Frequency entry: leaving the receive or transmit box (RxFreq or TxFreq) with the texts
// the two boxes of the row show. Snaps the left box down to the channel step, checks the band
// limits, stores its count and the divider, then re-snaps and stores the other box of the row.
// In the 136-174 MHz band the step follows the entry and BandRefDivider is set at once.
// The reply gives both boxes' new texts. DataSaved is left alone.
Reply leaveFrequency(Document& doc, int k, AnalogColumn::Id box, const QString& rxText,
                     const QString& txText);

// The range message of the current band: "Data must be in the range of  29.7- 50".
Message rangeMessage(const Document& doc);

// The divider new entries use in the current band, other than in 136-174 MHz where each entry
// chooses its own: BandRefDivider, or the band's own should that be unusable.
int entryDivider(const Document& doc);

} // namespace AnalogRules
