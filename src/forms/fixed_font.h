#pragma once

#include <QFont>
#include <QStringList>

// The fixed-pitch font of the help list, the memory view and the channel grids: Courier where
// it is installed, otherwise the system's fixed font.
QFont fixedFont();

// The first of families (at the system fixed font's size) whose printable ASCII characters all
// have one advance width, as the font actually drawn measures them; the system's fixed font
// when none has. A family is often served by a substitute, and the flag a font database keeps
// for "fixed pitch" is not always right, so the widths are measured.
QFont firstFixedPitchFont(const QStringList& families);
