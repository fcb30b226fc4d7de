#pragma once

#include "image/channel_record_view.h"
#include "p25/p25_encodings.h"

// A view of one 16-byte P25-model channel record inside the image. Flag setters are
// read-modify-write over their own bits only.
class P25ChannelRecord : public ChannelRecordView {
public:
    P25ChannelRecord(ProgrammingImage& image, int record) : ChannelRecordView(image, record) {}

    BcdFrequency txFreqBcd() const { return bcd(0); }
    void setTxFreqBcd(const BcdFrequency& b) { setBcd(0, b); }
    BcdFrequency rxFreqBcd() const { return bcd(4); }
    void setRxFreqBcd(const BcdFrequency& b) { setBcd(4, b); }
    double txMHz() const { return decodeBcdFrequency(txFreqBcd()); }
    double rxMHz() const { return decodeBcdFrequency(rxFreqBcd()); }

    // Code fields as byte pairs: a list index in the second byte (analog row) or a NAC.
    enum CodeField { TxCode = 8, Rx1Code = 10, Rx2Code = 12 };
    int codeIndex(CodeField f) const { return byte(f + 1); }
    void setCodeIndex(CodeField f, int index) {
        setByte(f, 0);
        setByte(f + 1, index);
    }
    QString nac(CodeField f) const { return nacText(byte(f), byte(f + 1)); }
    void setNac(CodeField f, const QString& text);

    bool apco() const { return bit(14, 0); }
    void setApco(bool on) { setBit(14, 0, on); }
    bool narrow() const { return bit(14, 1); }
    void setNarrow(bool on) { setBit(14, 1, on); }
    bool dcs() const { return bit(14, 2); }
    void setDcs(bool on) { setBit(14, 2, on); }
    bool plEncode() const { return bit(14, 3); }
    void setPlEncode(bool on) { setBit(14, 3, on); }
    bool emergency() const { return bit(14, 4); }
    void setEmergency(bool on) { setBit(14, 4, on); }
    bool courtesy() const { return bit(14, 5); }
    void setCourtesy(bool on) { setBit(14, 5, on); }
    int lockTone() const { return (byte(14) & 0xC0) / 64; }
    void setLockTone(int index) { bits(14, 0xC0, index * 64); }

    int key() const { return byte(15) & 0x0F; }
    void setKey(int index) { bits(15, 0x0F, index); }
    // Stored index 3 is shown as 2; the editor never writes 3.
    int power() const { return qMin((byte(15) & 0x30) / 16, 2); }
    int storedPower() const { return (byte(15) & 0x30) / 16; }
    void setPower(int index) { bits(15, 0x30, index * 16); }
    bool encrypt() const { return bit(15, 7); }
    void setEncrypt(bool on) { setBit(15, 7, on); }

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
