#pragma once

#include "image/message.h"

#include <QStringList>

class Document;

// The transmit offset of the analog radio: one signed count of channel steps, the same in
// byte 11 of every record, applied to the transmit VCO while the radio receives. The dialog
// offers -50 .. +50 steps of record 0's channel step.
namespace TxOffset {

constexpr int StepsEachWay = 50;
// A stored choice, as the Edit menu names it.
inline const QString EditLabel = QStringLiteral("Transmit Offset");
constexpr int EntryCount = 2 * StepsEachWay + 1;

// The list of the dialog ("-250 kHz" .. "0 kHz" .. "+250 kHz" at 5 kHz) and the entry of the
// stored offset, or -1 when record 0 holds an offset outside the list.
struct Choices {
    QStringList entries;
    int index = -1;
};
Choices choices(const Document& doc);

// The smallest offset the radio takes in a band: 150 kHz in the 764 MHz and higher bands, else
// 50 kHz.
int minimumKHz(int bandIndex);

// The entry at position is too small: "Offset must be 50kHz or more!" (critical). Null when it
// may be stored (a position outside the list is never too small: it stores nothing).
Message check(const Document& doc, int position);

// A chosen entry: stored into byte 11 of all 20 records unless it is too small (the records
// then keep the last accepted offset). Storing clears DataSaved. Returns the message shown
// instead of storing, or a null message.
Message choose(Document& doc, int position);

} // namespace TxOffset
