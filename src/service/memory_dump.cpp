/*
 * Formats a programming image as hex-dump text: row() builds one 16-byte row, rows() collects all
 * Rows of them, and the two label helpers give the captions beside the dump.
 */
#include "service/memory_dump.h"

#include "image/conversions.h"
#include "image/programming_image.h"

namespace MemoryDump {

QString row(const ProgrammingImage& image, int r) {
    QString hex;
    QString chars;
    for (int i = 0; i < 16; ++i) {
        // Row r reads bytes 16r through 16r+15.
        const uint8_t b = image.at(16 * r + i);
        hex += byteToHex(b) + QLatin1Char(' ');
        chars += (b >= 32 && b <= 127) ? QChar(b) : QLatin1Char('.');
    }
    return hex + chars + QLatin1Char(' ');
}

QStringList rows(const ProgrammingImage& image) {
    QStringList list;
    for (int r = 0; r < Rows; ++r)
        list << row(image, r);
    return list;
}

QString columnHeader() {
    return QStringLiteral(" 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F");
}

QString rowOffset(int r) {
    const QString hex = QString::number(16 * r, 16).toUpper();
    // Row 0 gives "00" after padding; row 23 gives 368, which is hex "170" and is left unpadded.
    return hex.size() < 2 ? QLatin1Char('0') + hex : hex;
}

} // namespace MemoryDump
