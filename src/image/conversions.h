#pragma once

#include <QString>
#include <cstdint>

// Conversions between what the forms show and what the image holds.

// Two upper-case hexadecimal digits: 7 gives "07", 255 gives "FF".
QString byteToHex(uint8_t value);

// The fixed 9-character frequency form "000.00000" of a frequency text in MHz, as produced by
// numberToText (no exponent, no leading blank, no leading zero before the point).
QString formatFreqText(const QString& text);

// The leading number of a text, as the entry boxes read it: blanks anywhere are ignored, an
// optional sign, digits and one decimal point; the first other character ends the number.
// No number gives 0.
double parseLeadingNumber(const QString& text);

// A number as text: at most 15 significant digits, no exponent, no leading blank, trailing
// zeros dropped, and no zero before the point of a value below 1 (0.5 gives ".5").
QString numberToText(double value);

// The signed form used in range messages: a leading blank for a positive number or zero
// (" 136"), a minus sign for a negative one.
QString signedNumberText(double value);

// Analog synthesizer counts on the 12.8 MHz reference with divider R.
constexpr double ReferenceHz = 12800000.0;
inline double stepHz(int divider) {
    return ReferenceHz / divider;
}
// Snapped down to the step grid; the small addend keeps exact multiples of the step.
int freqToCount(double freqHz, int divider);
// The frequency in MHz of count N with divider R (no IF).
double countToFreq(int count, int divider);

// A frequency for a frequency box: countToFreq's value through numberToText and formatFreqText.
QString frequencyBoxText(double mhz);
