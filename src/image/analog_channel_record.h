#pragma once

#include "image/channel_record_view.h"

// A view of one 16-byte analog channel record inside the image. Setters change only their own
// bits and bytes.
class AnalogChannelRecord : public ChannelRecordView {
public:
    enum Squelch { Ctcss = 0, Dcs = 1, InvDcs = 2 };

    AnalogChannelRecord(ProgrammingImage& image, int record) : ChannelRecordView(image, record) {}

    int rxCount() const { return count(0); }
    void setRxCount(int n) { setCount(0, n); }
    int txCount() const { return count(3); }
    void setTxCount(int n) { setCount(3, n); }
    int refDivider() const { return byte(6) * 256 + byte(7); }
    void setRefDivider(int r);
    // A divider the frequencies can be computed with (0 and erased memory cannot).
    bool hasUsableDivider() const { return refDivider() > 0 && refDivider() < 32768; }

    int rx1Code() const { return byte(8); }
    void setRx1Code(int index) { setByte(8, index); }
    int rx2Code() const { return byte(9); }
    void setRx2Code(int index) { setByte(9, index); }
    int txCode() const { return byte(10); }
    void setTxCode(int index) { setByte(10, index); }

    int txOffsetSteps() const { return static_cast<int8_t>(byte(11)); }
    void setTxOffsetSteps(int steps) { setByte(11, steps & 0xFF); }

    int lockTone() const { return byte(14) & 0x03; }
    void setLockTone(int index) { bits(14, 0x03, index); }
    bool emergency() const { return bit(14, 2); }
    void setEmergency(bool on) { setBit(14, 2, on); }
    bool dualTone() const { return bit(14, 3); }
    void setDualTone(bool on) { setBit(14, 3, on); }
    bool plEncode() const { return bit(14, 4); }
    void setPlEncode(bool on) { setBit(14, 4, on); }
    int squelchBits() const { return (byte(14) >> 5) & 0x03; }
    // The list position: bits 10 and 11 both show as "INV DCS".
    Squelch squelch() const;
    // "INV DCS" always writes 11.
    void setSquelch(Squelch s);

    bool narrow() const { return bit(15, 0); }
    void setNarrow(bool on) { setBit(15, 0, on); }
    bool courtesy() const { return bit(15, 1); }
    void setCourtesy(bool on) { setBit(15, 1, on); }
    bool auxRx() const { return bit(15, 2); }
    void setAuxRx(bool on) { setBit(15, 2, on); }

    // Frequencies in MHz; receive subtracts the IF offset of the band.
    double txMHz() const;
    double rxMHz(int ifOffsetMHz) const;

private:
    int count(int offset) const {
        return (byte(offset) & 0x03) * 65536 + byte(offset + 1) * 256 + byte(offset + 2);
    }
    void setCount(int offset, int n);
};
