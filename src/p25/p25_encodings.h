#pragma once

#include <QString>
#include <array>
#include <cstdint>

class ProgrammingImage;

// The P25 model's own encodings: packed decimal frequencies, NACs and the unit ID text.

// Two hex digits to a byte: the first character (a blank counts as "0") is the high digit, the
// last the low digit; a character that is not an upper-case hex digit counts 0.
uint8_t hexPairToByte(const QString& text);
// text without surrounding blanks, with "0" put in front until it is width characters long.
QString padLeftZeros(const QString& text, int width);
// True when each of the first count characters is an upper-case hex digit; characters past the
// end of text count as valid.
bool isHexText(const QString& text, int count);

using BcdFrequency = std::array<uint8_t, 4>;
// MHz x 100000 as eight packed decimal digits, most significant first (100 to 999.99999 MHz).
BcdFrequency encodeBcdFrequency(double mhz);
// The leading decimal digits of the eight hex digits, divided by 100000; erased memory gives 0.
double decodeBcdFrequency(const BcdFrequency& bytes);

// The three hex digits of a 12-bit NAC (the high nibble of the first byte is ignored).
QString nacText(uint8_t high, uint8_t low);
// A three-character NAC text into its two bytes.
std::array<uint8_t, 2> encodeNac(const QString& text);

// The radio unit ID of image bytes 10..13 as its 7-character text, and back: the entry is
// padded with zeros to 7 characters; the padded text is returned so the box can show it.
QString unitIdText(const ProgrammingImage& image);
QString storeUnitId(ProgrammingImage& image, const QString& entry);
