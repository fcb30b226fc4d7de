#pragma once

#include "image/channel_record_view.h"

// The fields of the analog model's 16-byte channel record. Bytes 0..7 hold the synthesizer
// counts and the reference divider (multi-byte, see AnalogChannelRecord); bytes 12 and 13 belong
// to no field and are never written; bit 7 of byte 14 and bits 3..7 of byte 15 are kept.
namespace AnalogField {
constexpr int RxCountOffset = 0;    // 3 bytes, receive LO count (18 bits)
constexpr int TxCountOffset = 3;    // 3 bytes, transmit count (18 bits)
constexpr int RefDividerOffset = 6; // 2 bytes, high byte first
constexpr RecordField Rx1Code{8, 0xFF};
constexpr RecordField Rx2Code{9, 0xFF}; // emergency / dual-tone receive code
constexpr RecordField TxCode{10, 0xFF};
constexpr RecordField TxOffsetSteps{11, 0xFF}; // signed, two's complement
constexpr RecordField ToneFlags{14, 0xFF};     // the whole byte, as the band reset writes it
constexpr RecordField LockTone{14, 0x03};
constexpr RecordField Emergency{14, 0x04};
constexpr RecordField DualTone{14, 0x08};
constexpr RecordField PlEncode{14, 0x10};
constexpr RecordField Squelch{14, 0x60};     // 00 CTCSS, 01 DCS, 11 (and 10) INV DCS
constexpr RecordField OptionFlags{15, 0xFF}; // the whole byte, as the band reset writes it
constexpr RecordField Narrow{15, 0x01};
constexpr RecordField Courtesy{15, 0x02};
constexpr RecordField AuxRx{15, 0x04};
} // namespace AnalogField

// A view of one analog channel record inside the image.
class AnalogChannelRecord : public ChannelRecordView {
public:
    enum Squelch { Ctcss = 0, Dcs = 1, InvDcs = 2 };
    static constexpr int MaxCount = (1 << 18) - 1;

    AnalogChannelRecord(ProgrammingImage& image, int record) : ChannelRecordView(image, record) {}
    AnalogChannelRecord(const ProgrammingImage& image, int record)
        : ChannelRecordView(image, record) {}

    int rxCount() const { return count(AnalogField::RxCountOffset); }
    void setRxCount(int n) { setCount(AnalogField::RxCountOffset, n); }
    int txCount() const { return count(AnalogField::TxCountOffset); }
    void setTxCount(int n) { setCount(AnalogField::TxCountOffset, n); }
    int refDivider() const {
        return byte(AnalogField::RefDividerOffset) * 256 + byte(AnalogField::RefDividerOffset + 1);
    }
    void setRefDivider(int r);
    // A divider the frequencies can be computed with (0 and erased memory cannot).
    bool hasUsableDivider() const { return refDivider() > 0 && refDivider() < 32768; }

    int rx1Code() const { return field(AnalogField::Rx1Code); }
    void setRx1Code(int index) { setField(AnalogField::Rx1Code, index); }
    int rx2Code() const { return field(AnalogField::Rx2Code); }
    void setRx2Code(int index) { setField(AnalogField::Rx2Code, index); }
    int txCode() const { return field(AnalogField::TxCode); }
    void setTxCode(int index) { setField(AnalogField::TxCode, index); }

    int txOffsetSteps() const { return static_cast<int8_t>(field(AnalogField::TxOffsetSteps)); }
    void setTxOffsetSteps(int steps) { setField(AnalogField::TxOffsetSteps, steps & 0xFF); }

    int lockTone() const { return field(AnalogField::LockTone); }
    void setLockTone(int index) { setField(AnalogField::LockTone, index); }
    bool emergency() const { return flag(AnalogField::Emergency); }
    void setEmergency(bool on) { setFlag(AnalogField::Emergency, on); }
    bool dualTone() const { return flag(AnalogField::DualTone); }
    void setDualTone(bool on) { setFlag(AnalogField::DualTone, on); }
    bool plEncode() const { return flag(AnalogField::PlEncode); }
    void setPlEncode(bool on) { setFlag(AnalogField::PlEncode, on); }
    // The list position: bits 10 and 11 both show as "INV DCS".
    Squelch squelch() const;
    // "INV DCS" always writes 11.
    void setSquelch(Squelch s);

    bool narrow() const { return flag(AnalogField::Narrow); }
    void setNarrow(bool on) { setFlag(AnalogField::Narrow, on); }
    bool courtesy() const { return flag(AnalogField::Courtesy); }
    void setCourtesy(bool on) { setFlag(AnalogField::Courtesy, on); }
    bool auxRx() const { return flag(AnalogField::AuxRx); }
    void setAuxRx(bool on) { setFlag(AnalogField::AuxRx, on); }

    // Frequencies in MHz; receive subtracts the IF offset of the band. An unusable divider
    // gives 0.
    double txMHz() const;
    double rxMHz(int ifOffsetMHz) const;

private:
    int count(int offset) const {
        return (byte(offset) & 0x03) * 65536 + byte(offset + 1) * 256 + byte(offset + 2);
    }
    void setCount(int offset, int n);
};
