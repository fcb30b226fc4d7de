/*
 * Converts between texts and the packed byte layouts of the P25 model: hex pairs into bytes,
 * frequencies as eight decimal digits in four bytes, 12-bit NACs in two bytes, and the seven-digit
 * unit ID in four image bytes. All parsing goes through hexPairToByte, so a character outside 0-9
 * and A-F reads as 0 instead of failing.
 */
#include "p25/p25_encodings.h"

#include "image/conversions.h"
#include "image/programming_image.h"

#include <cmath>
#include <cstdio>

namespace {
const QString HexDigits = QStringLiteral("0123456789ABCDEF");

int hexValue(QChar c) {
    // Lower-case letters and any other characters are not found by indexOf, so they count as 0.
    const int v = HexDigits.indexOf(c);
    return v < 0 ? 0 : v;
}
} // namespace

uint8_t hexPairToByte(const QString& text) {
    if (text.isEmpty())
        return 0;
    QChar high = text.front();
    if (high == QLatin1Char(' '))
        high = QLatin1Char('0');
    // A one-character text is both the high and the low digit, so "7" gives 0x77.
    return static_cast<uint8_t>(16 * hexValue(high) + hexValue(text.back()));
}

QString padLeftZeros(const QString& text, int width) {
    QString s = text.trimmed();
    if (s.size() < width)
        s.prepend(QString(width - s.size(), QLatin1Char('0')));
    return s;
}

bool isHexText(const QString& text, int count) {
    for (int i = 0; i < count && i < text.size(); ++i) {
        if (!HexDigits.contains(text.at(i)))
            return false;
    }
    return true;
}

BcdFrequency encodeBcdFrequency(double mhz) {
    // The entry holds at most five decimals, so the value in 10 Hz units is whole.
    const double units = std::round(mhz * 100000.0);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", units);
    const QString s = QString::fromLatin1(digits);
    BcdFrequency bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = hexPairToByte(s.mid(2 * i, 2));
    return bytes;
}

double decodeBcdFrequency(const BcdFrequency& bytes) {
    QString text;
    for (uint8_t b : bytes)
        text += byteToHex(b);
    double value = 0;
    // Reading stops at the first non-digit, so erased bytes (0xFF, written as "FF") decode as 0
    // MHz.
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value / 100000.0;
}

QString nacText(uint8_t high, uint8_t low) {
    // Only the low nibble of the high byte is used; for example, 0x01 and 0x2A give "12A".
    return byteToHex(high).right(1) + byteToHex(low);
}

std::array<uint8_t, 2> encodeNac(const QString& text) {
    // "12A" becomes 0x01 and 0x2A: the first character is padded to a pair, and the last two
    // characters form the low byte.
    return {hexPairToByte(QLatin1Char('0') + text.left(1)), hexPairToByte(text.right(2))};
}

QString unitIdText(const ProgrammingImage& image) {
    QString text;
    for (int i = 0; i < 4; ++i)
        text += byteToHex(image.at(ImageOffset::UnitId + i));
    // The four bytes give eight hex digits, and the leading one is dropped to keep seven.
    return text.right(7);
}

QString storeUnitId(ProgrammingImage& image, const QString& entry) {
    // For example, "4201" is padded to "0004201" and stored as 0x00, 0x00, 0x42 and 0x01.
    const QString s = padLeftZeros(entry, 7);
    image.set(ImageOffset::UnitId, hexPairToByte(QLatin1Char('0') + s.mid(0, 1)));
    image.set(ImageOffset::UnitId + 1, hexPairToByte(s.mid(1, 2)));
    image.set(ImageOffset::UnitId + 2, hexPairToByte(s.mid(3, 2)));
    image.set(ImageOffset::UnitId + 3, hexPairToByte(s.mid(5, 2)));
    return s;
}
