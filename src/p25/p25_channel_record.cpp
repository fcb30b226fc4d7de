/*
 * Converts NAC text into two bytes and writes both of the field's bytes.
 */
#include "p25/p25_channel_record.h"

void P25ChannelRecord::setNac(CodeField f, const QString& text) {
    const auto bytes = encodeNac(text);
    setCodeBytes(f, bytes[0], bytes[1]);
}
