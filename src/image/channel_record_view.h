#pragma once

#include "image/programming_image.h"

// Access to one 16-byte channel record inside the image, by offset within the record. The two
// models' record views build their typed fields on it.
class ChannelRecordView {
public:
    int byte(int offset) const { return image_.at(base_ + offset); }
    void setByte(int offset, int value) { image_.set(base_ + offset, static_cast<uint8_t>(value)); }

protected:
    ChannelRecordView(ProgrammingImage& image, int record)
        : image_(image), base_(ProgrammingImage::recordOffset(record)) {}

    bool bit(int offset, int b) const { return image_.bit(base_ + offset, b); }
    void setBit(int offset, int b, bool on) { image_.setBit(base_ + offset, b, on); }
    // Replaces the bits in mask with value's bits; the record's other bits stay.
    void bits(int offset, int mask, int value) {
        image_.setBits(base_ + offset, static_cast<uint8_t>(mask), static_cast<uint8_t>(value));
    }

private:
    ProgrammingImage& image_;
    int base_;
};
