#pragma once

#include "analog/analog_channel_rows.h"
#include "image/message.h"
#include "models/channel_rules.h"

class Document;

// The rules of the LMD-470 channel editor, over the document and the row index: what each edit
// stores in record k, which message it shows, whether it refuses and where the focus goes.
//
// Choices (list picks, check-box clicks) store at once and clear DataSaved; a position outside
// its list, or the entry the list shows already, changes nothing. Switching the squelch type to
// CTCSS sets each code that lies beyond the 39 tones back to the first tone (nothing while
// FormLoading). PL encode enables the transmit code list; emergency and dual tone exclude each
// other and enable the emergency/dual code list; narrow band stays set in the bands that fix it.
//
// Leaving a control: the code lists refuse conflicting codes; the squelch list and the PL
// encode, emergency and dual-tone boxes report a conflict and send the focus where it can be
// mended. Leaving a frequency box that holds an entry (RxFreq or TxFreq, with the texts both
// boxes of the row show) snaps it down to the channel step, checks the band limits, stores its
// count and the divider, then re-snaps and stores the other box of the row; in a band where each
// entry chooses its divider, BandRefDivider follows at once. The reply gives both boxes' texts.
// A frequency store leaves DataSaved alone.
class AnalogChannelRules : public ChannelRules {
public:
    explicit AnalogChannelRules(Document& doc);

    ChannelRow openedRow(int k) const override;
    // Opening takes BandRefDivider from the records (see takeEditorRefDivider).
    void open() override;
    bool repair(int k) override;
    QList<RecordNote> recordNotes(int k) const override;
    ChannelReply choose(int k, int column, int index) override;
    ChannelReply set(int k, int column, bool on) override;
    ChannelReply leave(int k, int column, const RowEntries& entries) override;
    // The transmit offset steps (byte 11).
    QVector<int> sharedRecordBytes() const override;

    // The column table as the rules take it.
    static const QVector<ChannelColumn>& columnTable();
};

// The range message of the current band: "Data must be in the range of  29.7- 50".
Message analogRangeMessage(const Document& doc);

// The divider new entries use in the current band, other than where each entry chooses its own:
// BandRefDivider, or the band's own should that be unusable.
int analogEntryDivider(const Document& doc);
