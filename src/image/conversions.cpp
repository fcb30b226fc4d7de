#include "image/conversions.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>

QString byteToHex(uint8_t value) {
    static const char digits[] = "0123456789ABCDEF";
    const QChar pair[2] = {QLatin1Char(digits[value >> 4]), QLatin1Char(digits[value & 0x0F])};
    return QString(pair, 2);
}

double parseLeadingNumber(const QString& text) {
    QByteArray number;
    bool sawDigitOrPoint = false;
    bool sawPoint = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty()) {
            number.append(c.toLatin1());
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c.toLatin1());
            sawDigitOrPoint = true;
            continue;
        }
        if (c == QLatin1Char('.') && !sawPoint) {
            number.append('.');
            sawPoint = true;
            sawDigitOrPoint = true;
            continue;
        }
        break;
    }
    if (!sawDigitOrPoint)
        return 0.0;
    return std::strtod(number.constData(), nullptr);
}

namespace {
QString fixedText(double value, int significant) {
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    int decimals = significant - 1 - exponent;
    decimals = decimals < 0 ? 0 : (decimals > 60 ? 60 : decimals);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    QString text = QString::fromLatin1(buffer);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // Rounding may leave "-0" or "0" for a tiny value.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // The frequency form expects ".5", not "0.5", for values below one.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}
} // namespace

QString numberToText(double value) {
    return fixedText(value, 15);
}

QString signedNumberText(double value) {
    const QString text = fixedText(value, 7);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

QString formatFreqText(const QString& input) {
    const double value = parseLeadingNumber(input);
    if (value == 0.0)
        return QStringLiteral("000.00000");
    QString text = input;
    // A long text is cut to nine characters only once its point sits in the fourth place, so
    // a value with many decimals below 100 MHz (from an odd divider) still fits the box's mask.
    const bool shortText = text.size() < 9;
    if (shortText && value >= 1.0 && !text.contains(QLatin1Char('.')))
        text += QLatin1Char('.');
    if (value < 1.0)
        text.prepend(QStringLiteral("000"));
    const int point = text.indexOf(QLatin1Char('.')) + 1; // 1-based, 0 when there is none
    if (point < 4 && (shortText || point > 0))
        text.prepend(QString(4 - point, QLatin1Char('0')));
    if (text.size() >= 9)
        return text.left(9);
    while (text.size() < 9)
        text += QLatin1Char('0');
    return text;
}

int freqToCount(double freqHz, int divider) {
    return static_cast<int>(std::floor(freqHz / stepHz(divider) + 0.00001));
}

double countToFreq(int count, int divider) {
    return count * 12.8 / divider;
}

QString frequencyBoxText(double mhz) {
    // The nine-character form holds 0..999.99999 MHz; anything else is not a real frequency.
    if (!(mhz > 0.0) || mhz >= 1000.0)
        return QStringLiteral("000.00000");
    return formatFreqText(numberToText(mhz));
}
