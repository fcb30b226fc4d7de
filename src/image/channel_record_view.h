#pragma once

#include "image/programming_image.h"

#include <QtGlobal>

// A field of a 16-byte channel record: its byte within the record and the bits it occupies.
// Values are read and written right-aligned (a two-bit field holds 0..3).
struct RecordField {
    int offset;
    uint8_t mask;

    constexpr int shift() const {
        int s = 0;
        while (s < 8 && !((mask >> s) & 1))
            ++s;
        return s;
    }
    // The largest value the field can hold.
    constexpr int maxValue() const { return mask >> shift(); }
};

// Access to one 16-byte channel record inside the image, by named fields. The two models'
// record views build their typed accessors on it. Every write is read-modify-write over the
// field's own bits, so bits that no field owns survive every edit.
//
// A view of a const image reads only; writing through it is a programming error (asserted in
// debug builds, ignored otherwise).
class ChannelRecordView {
public:
    static constexpr int Size = ImageOffset::RecordSize;

    int field(RecordField f) const { return (byte(f.offset) & f.mask) >> f.shift(); }
    void setField(RecordField f, int value) {
        Q_ASSERT_X(write_, "ChannelRecordView", "write through a read-only view");
        if (write_)
            write_->setBits(base_ + f.offset, f.mask, static_cast<uint8_t>(value << f.shift()));
    }
    bool flag(RecordField f) const { return field(f) != 0; }
    void setFlag(RecordField f, bool on) { setField(f, on ? f.maxValue() : 0); }

    // The record's raw bytes, for dumps and tests.
    QByteArray bytes() const {
        QByteArray out;
        for (int i = 0; i < Size; ++i)
            out.append(static_cast<char>(byte(i)));
        return out;
    }

protected:
    ChannelRecordView(ProgrammingImage& image, int record)
        : read_(&image), write_(&image), base_(ProgrammingImage::recordOffset(record)) {}
    ChannelRecordView(const ProgrammingImage& image, int record)
        : read_(&image), base_(ProgrammingImage::recordOffset(record)) {}

    // Whole bytes: the record definitions use them for multi-byte fields only.
    int byte(int offset) const { return read_->at(base_ + offset); }
    void setByte(int offset, int value) { setField({offset, 0xFF}, value & 0xFF); }

private:
    const ProgrammingImage* read_;
    ProgrammingImage* write_ = nullptr;
    int base_;
};
