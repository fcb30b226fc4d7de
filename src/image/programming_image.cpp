/*
 * Gives range-checked access to the fixed byte array of a configuration image, and works out its
 * checksum, its radio-bytes view and its name text. setBit goes through setBits, which reads with
 * at and writes with set, so every bit edit gets the same range check.
 */
#include "image/programming_image.h"

#include <QString>
#include <QtGlobal>

uint8_t ProgrammingImage::at(int index) const {
    Q_ASSERT_X(inRange(index), "ProgrammingImage::at", "index outside 0..384");
    return inRange(index) ? bytes_[static_cast<size_t>(index)] : 0;
}

void ProgrammingImage::set(int index, uint8_t value) {
    Q_ASSERT_X(inRange(index), "ProgrammingImage::set", "index outside 0..384");
    if (inRange(index))
        bytes_[static_cast<size_t>(index)] = value;
}

// For bit 3 on, mask and value are both 0x08, so a byte of 0xF0 becomes 0xF8.
void ProgrammingImage::setBit(int index, int bitNo, bool on) {
    const auto mask = static_cast<uint8_t>(1u << bitNo);
    setBits(index, mask, on ? mask : 0);
}

// A byte 0xAB with mask 0x0F and value 0x05 becomes (0xAB & 0xF0) | 0x05 = 0xA5.
void ProgrammingImage::setBits(int index, uint8_t mask, uint8_t value) {
    set(index, static_cast<uint8_t>((at(index) & ~mask) | (value & mask)));
}

// The checksum byte itself and the spare byte after it are outside the sum, and the home channel
// and firmware bytes are skipped, so changing them leaves the checksum alone.
uint8_t ProgrammingImage::checksum() const {
    unsigned sum = 0;
    for (int i = 0; i < ImageOffset::Checksum; ++i) {
        if (i == ImageOffset::HomeChannel || i == ImageOffset::FirmwareMajor ||
            i == ImageOffset::FirmwareMinor)
            continue;
        sum += bytes_[static_cast<size_t>(i)];
    }
    return static_cast<uint8_t>(sum % 256);
}

// The spare last byte of the array is left out.
QByteArray ProgrammingImage::radioBytes() const {
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), RadioBytes);
}

// Data longer than Size is cut; shorter data leaves the rest as it was.
void ProgrammingImage::loadBytes(const QByteArray& data) {
    const int n = qMin(static_cast<int>(data.size()), Size);
    for (int i = 0; i < n; ++i)
        bytes_[static_cast<size_t>(i)] = static_cast<uint8_t>(data.at(i));
}

// Each byte becomes the character with the same code, so bytes above 0x7F read as Latin-1.
QString ProgrammingImage::radioNameText() const {
    QString name;
    for (int i = 0; i < ImageOffset::RadioNameLength; ++i)
        name.append(QChar(bytes_[static_cast<size_t>(ImageOffset::RadioName + i)]));
    return name;
}

// Short text is padded with spaces to 15 bytes, longer text is cut, and a character above 255 is
// stored as '?'. "AB" gives 'A', 'B' and 13 spaces.
void ProgrammingImage::setRadioNameText(const QString& text) {
    for (int i = 0; i < ImageOffset::RadioNameLength; ++i) {
        const ushort code = i < text.size() ? text.at(i).unicode() : ushort(' ');
        set(ImageOffset::RadioName + i, static_cast<uint8_t>(code > 255 ? '?' : code));
    }
}
