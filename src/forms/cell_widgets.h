#pragma once

#include "image/shown_cell.h"

class ChannelGrid;
class QWidget;

// The controls of a channel grid, made from a column of the model's field table and set from
// the cells the core computes, so both channel editors look and behave alike.
namespace CellWidgets {

// The control of column def in row k, named "<control>_<k>": a label, a masked entry box
// (mask and prompt as given), a list or a focus-look check box, with its accessible name ("Ch 3
// Rx Frequency") and a tooltip naming its column. Entries and lists use the
// fixed-pitch font. Made inside a parent that already has that font (a channel grid's), they
// take it from there: setting it on a list afterwards builds the list's popup at once, which
// makes a 20-row grid slow to open.
QWidget* make(const ChannelColumn& def, int k, const QString& mask = QString(),
              QChar prompt = QLatin1Char(' '), QWidget* parent = nullptr);

// Shows a cell in its control without running the control's change handlers: text, entries
// and selection, check state, enabled state and the colour of row k. Visibility is the
// grid's (see ChannelGrid::setControlVisible).
void show(QWidget* control, const ShownCell& cell, int k);

// Width in pixels that holds text in the control's font, with room for the frame (and arrow).
int widthFor(QWidget* control, const QString& text);

} // namespace CellWidgets
