#pragma once

#include "image/channel_record_view.h"
#include "p25/p25_encodings.h"

// The fields of the P25 model's 16-byte channel record. Bytes 0..3 and 4..7 hold the transmit
// and receive frequency as packed decimal digits; each code field is two bytes that hold a list
// index (analog row: second byte) or a 12-bit NAC (P25 row). Bit 6 of byte 15 belongs to no
// field and survives every edit.
namespace P25Field {
constexpr int TxFreqOffset = 0;
constexpr int RxFreqOffset = 4;
constexpr RecordField ChanFlags{14, 0xFF}; // the whole byte, as the band reset writes it
constexpr RecordField Apco{14, 0x01};
constexpr RecordField Narrow{14, 0x02};
constexpr RecordField Dcs{14, 0x04};
constexpr RecordField PlEncode{14, 0x08};
constexpr RecordField Emergency{14, 0x10};
constexpr RecordField Courtesy{14, 0x20};
constexpr RecordField LockTone{14, 0xC0};
constexpr RecordField KeyPwrFlags{15, 0xFF}; // the whole byte, as the band reset writes it
constexpr RecordField Key{15, 0x0F};
constexpr RecordField Power{15, 0x30};
constexpr RecordField Encrypt{15, 0x80};
} // namespace P25Field

// A view of one P25-model channel record inside the image.
class P25ChannelRecord : public ChannelRecordView {
public:
    // The code fields by the offset of their first byte.
    enum CodeField { TxCode = 8, Rx1Code = 10, Rx2Code = 12 };
    static constexpr int MaxShownPower = 2;

    P25ChannelRecord(ProgrammingImage& image, int record) : ChannelRecordView(image, record) {}
    P25ChannelRecord(const ProgrammingImage& image, int record)
        : ChannelRecordView(image, record) {}

    BcdFrequency txFreqBcd() const { return bcd(P25Field::TxFreqOffset); }
    void setTxFreqBcd(const BcdFrequency& b) { setBcd(P25Field::TxFreqOffset, b); }
    BcdFrequency rxFreqBcd() const { return bcd(P25Field::RxFreqOffset); }
    void setRxFreqBcd(const BcdFrequency& b) { setBcd(P25Field::RxFreqOffset, b); }
    double txMHz() const { return decodeBcdFrequency(txFreqBcd()); }
    double rxMHz() const { return decodeBcdFrequency(rxFreqBcd()); }

    // A code field as a list index (analog row): the second byte. Choosing a code writes only
    // that byte, as the editor's lists do.
    int codeIndex(CodeField f) const { return byte(f + 1); }
    void setCodeIndex(CodeField f, int index) { setByte(f + 1, index); }
    // A code field as a NAC (P25 row).
    QString nac(CodeField f) const { return nacText(byte(f), byte(f + 1)); }
    void setNac(CodeField f, const QString& text);
    // Both bytes of a code field, for the defaults a band reset or a mode switch writes.
    void setCodeBytes(CodeField f, int first, int second) {
        setByte(f, first);
        setByte(f + 1, second);
    }

    bool apco() const { return flag(P25Field::Apco); }
    void setApco(bool on) { setFlag(P25Field::Apco, on); }
    bool narrow() const { return flag(P25Field::Narrow); }
    void setNarrow(bool on) { setFlag(P25Field::Narrow, on); }
    bool dcs() const { return flag(P25Field::Dcs); }
    void setDcs(bool on) { setFlag(P25Field::Dcs, on); }
    bool plEncode() const { return flag(P25Field::PlEncode); }
    void setPlEncode(bool on) { setFlag(P25Field::PlEncode, on); }
    bool emergency() const { return flag(P25Field::Emergency); }
    void setEmergency(bool on) { setFlag(P25Field::Emergency, on); }
    bool courtesy() const { return flag(P25Field::Courtesy); }
    void setCourtesy(bool on) { setFlag(P25Field::Courtesy, on); }
    int lockTone() const { return field(P25Field::LockTone); }
    void setLockTone(int index) { setField(P25Field::LockTone, index); }

    int key() const { return field(P25Field::Key); }
    void setKey(int index) { setField(P25Field::Key, index); }
    // Stored index 3 is shown as 2; the editor never writes 3.
    int power() const { return qMin(field(P25Field::Power), MaxShownPower); }
    int storedPower() const { return field(P25Field::Power); }
    void setPower(int index) { setField(P25Field::Power, index); }
    bool encrypt() const { return flag(P25Field::Encrypt); }
    void setEncrypt(bool on) { setFlag(P25Field::Encrypt, on); }

private:
    BcdFrequency bcd(int offset) const {
        return {static_cast<uint8_t>(byte(offset)), static_cast<uint8_t>(byte(offset + 1)),
                static_cast<uint8_t>(byte(offset + 2)), static_cast<uint8_t>(byte(offset + 3))};
    }
    void setBcd(int offset, const BcdFrequency& b) {
        for (int i = 0; i < 4; ++i)
            setByte(offset + i, b[static_cast<size_t>(i)]);
    }
};
