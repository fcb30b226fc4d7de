#pragma once

#include "image/message.h"
#include "models/channel_rules.h"
#include "p25/p25_channel_rows.h"

class Document;

// The editing rules of the LMD-D470 channel editor, over the document and the row index. Every
// edit writes the record at once, read-modify-write of its own bits.
//
// Choices (list picks, check-box clicks) set DataSaved to False, also when they change nothing,
// except where they do nothing at all: the squelch, key, power and mode choices while
// FormLoading is set, the squelch choice in a P25 row, and a list with no selection (index -1).
// The mode switch goes to P25 or to analog in the radio's step order.
//
// Leaving a control: the code lists of an analog row compare codes (they store nothing, the pick
// did); a NAC box checks its text and compares it with the row's other NACs (the texts its boxes
// show), and stores it once accepted; a frequency box normalises its text, checks the range and
// the wideband rule of the transmit frequency, and stores it once accepted (changed or not); PL
// encode and emergency, while checked, compare codes and may send the focus to one. NAC and
// frequency stores leave DataSaved alone.
//
// The rules also keep the one control state that the record does not decide, in the document's
// row states: whether narrow band is editable. Opening shows it as the band and the transmit
// frequency decide (see p25Row); a mode switch and a transmit entry in a band with the wideband
// warning set it by their own rules, and that state holds until the editor is opened again. An
// undo brings it back with the image.
class P25ChannelRules : public ChannelRules {
public:
    explicit P25ChannelRules(Document& doc);

    ChannelRow openedRow(int k) const override;
    ChannelRow row(int k) const override;
    bool repair(int k) override;
    QList<RecordNote> recordNotes(int k) const override;
    ChannelReply choose(int k, int column, int index) override;
    ChannelReply set(int k, int column, bool on) override;
    ChannelReply leave(int k, int column, const RowEntries& entries) override;
    // A NAC box holds only a NAC.
    bool holds(int column, const QString& text) const override;

    // The column table as the rules take it.
    static const QVector<ChannelColumn>& columnTable();
    // True when text is a NAC: three upper-case hex digits.
    static bool isNacText(const QString& text);

private:
    ChannelReply chooseSquelch(int k, int index);
    ChannelReply chooseCode(int k, P25Column::Id list, int index);
    ChannelReply setApco(int k, bool on);
    void switchToP25(int k);
    void switchToAnalog(int k);
    ChannelReply leaveCodeList(int k, P25Column::Id list) const;
    ChannelReply leaveNac(int k, P25Column::Id box, const RowEntries& entries);
    ChannelReply leaveFrequency(int k, P25Column::Id box, const QString& text);
    ChannelReply leavePlEncode(int k) const;
    ChannelReply leaveEmergency(int k) const;
    ChannelReply click(ChannelReply reply = {});
    void setNarrowEditable(int k, bool editable);
};
