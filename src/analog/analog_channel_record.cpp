/*
 * Packs a channel record's fields into image bytes and reads them back: the divider as two bytes
 * high first, counts over three bytes, and the squelch kind as a code.
 */
#include "analog/analog_channel_record.h"

#include "image/conversions.h"

void AnalogChannelRecord::setRefDivider(int r) {
    setByte(AnalogField::RefDividerOffset, (r & 0xFF00) / 256);
    setByte(AnalogField::RefDividerOffset + 1, r & 0xFF);
}

void AnalogChannelRecord::setCount(int offset, int n) {
    // The first byte keeps only bits 16 and 17: 0x2A5C0 is stored as 2, 0xA5, 0xC0.
    setByte(offset, (n & 0x30000) / 0x10000);
    setByte(offset + 1, (n & 0xFF00) / 256);
    setByte(offset + 2, n & 0xFF);
}

AnalogChannelRecord::Squelch AnalogChannelRecord::squelch() const {
    switch (field(AnalogField::Squelch)) {
    case 0:
        return Ctcss;
    case 1:
        return Dcs;
    default:
        // Any stored code other than 0 or 1 reads as InvDcs, which is written back as 3.
        return InvDcs;
    }
}

void AnalogChannelRecord::setSquelch(Squelch s) {
    setField(AnalogField::Squelch, s == InvDcs ? 3 : static_cast<int>(s));
}

double AnalogChannelRecord::txMHz() const {
    return hasUsableDivider() ? countToFreq(txCount(), refDivider()) : 0.0;
}

double AnalogChannelRecord::rxMHz(int ifOffsetMHz) const {
    // The receive frequency is the count's frequency less the IF offset.
    return hasUsableDivider() ? countToFreq(rxCount(), refDivider()) - ifOffsetMHz : 0.0;
}
