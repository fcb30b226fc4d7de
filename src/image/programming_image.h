#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// Byte offsets of the radio's configuration memory; the image mirrors it exactly.
namespace ImageOffset {
constexpr int NumChannels = 0;
constexpr int HomeChannel = 1;
constexpr int BandCode = 2;
constexpr int SampleTime = 3;
constexpr int TimeOutTime = 4;
constexpr int OpFlags = 5;
constexpr int FeatureFlags = 6;
constexpr int OutputMode = 7;
constexpr int UnitId = 10;
constexpr int FirmwareMajor = 14;
constexpr int FirmwareMinor = 15;
constexpr int ChannelTable = 32;
constexpr int RecordSize = 16;
constexpr int RecordCount = 20;
constexpr int RadioName = 368;
constexpr int RadioNameLength = 15;
constexpr int Checksum = 383;
} // namespace ImageOffset

// The name a new configuration carries, and what a name with unprintable bytes shows as.
inline const char* const DefaultRadioName = "TALVERN COMMS  ";

// Bits of the system area that more than one part of the program looks at.
namespace OpFlag {
constexpr int CorHigh = 0;
constexpr int OnAirHigh = 1;
constexpr int PreEmphasis = 2; // "Pre-Emp" (analog receive audio / P25 mobile transmit audio)
constexpr int DeEmphasis = 3;  // "De-Emp" (analog transmit audio / P25 mobile receive audio)
constexpr int RadioTypeTrunked = 4;
constexpr int FullDuplex = 5;
constexpr int PrioritySampling = 6;
constexpr int LocalMicRepeat = 7;
} // namespace OpFlag

namespace FeatureFlag {
constexpr int MsvMsat = 0;
constexpr int HomeChannel = 1;
constexpr int EmgWithVoice = 2;
constexpr int KavPriority = 3;
// Bits 4 and 5 mean different things in the two models.
constexpr int TqsInstalled = 4;        // analog: the accessory unit is fitted
constexpr int P25BeaconAudible = 4;    // P25: "Audible KAV in P25"
constexpr int EmgContinuousOutput = 5; // analog: "Continuous Output"
constexpr int P25CaiEmg = 5;           // P25: "Use P25 CAI EMG"
} // namespace FeatureFlag

// The radio's whole configuration: 384 bytes of radio memory plus one spare byte.
// Every access is range checked: a bad index is a programming error that asserts in debug
// builds and is ignored (reads give 0) in release builds, never a stray memory write.
class ProgrammingImage {
public:
    static constexpr int Size = 385;
    static constexpr int RadioBytes = 384;

    ProgrammingImage() { bytes_.fill(0); }

    uint8_t at(int index) const;
    void set(int index, uint8_t value);

    bool bit(int index, int bitNo) const { return (at(index) >> bitNo) & 1; }
    void setBit(int index, int bitNo, bool on);
    // Replaces the bits in mask with value's bits; the others stay as they were.
    void setBits(int index, uint8_t mask, uint8_t value);

    void clear() { bytes_.fill(0); }

    // Sum of bytes 0..382 without 1, 14 and 15 (home channel and firmware), modulo 256.
    uint8_t checksum() const;
    void storeChecksum() { set(ImageOffset::Checksum, checksum()); }

    // Bytes 0..383: what files hold and what travels on the wire.
    QByteArray radioBytes() const;
    // Copies up to Size bytes from the start of data; bytes beyond data stay as they were.
    void loadBytes(const QByteArray& data);

    // The 15 name bytes as text, one character per byte code.
    QString radioNameText() const;
    void setRadioNameText(const QString& text);

    const std::array<uint8_t, Size>& bytes() const { return bytes_; }
    bool operator==(const ProgrammingImage& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const ProgrammingImage& other) const { return bytes_ != other.bytes_; }

    static constexpr int recordOffset(int record) {
        return ImageOffset::ChannelTable + ImageOffset::RecordSize * record;
    }

private:
    static bool inRange(int index) { return index >= 0 && index < Size; }
    std::array<uint8_t, Size> bytes_;
};
