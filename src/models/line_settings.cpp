/*
 * Parses the port's settings text and works out how long one character takes on the line.
 */
#include "models/line_settings.h"

#include <QStringList>

std::optional<LineSettings> LineSettings::parse(const QString& text) {
    // Exactly four comma-separated fields are needed; parity is taken in any case, so "9600,n,8,1"
    // parses.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    LineSettings line;
    bool ok = false;
    line.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || line.baud <= 0)
        return std::nullopt;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity != QLatin1String("N") && parity != QLatin1String("E") &&
        parity != QLatin1String("O"))
        return std::nullopt;
    line.parity = parity.at(0).toLatin1();
    line.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || line.dataBits < 5 || line.dataBits > 8)
        return std::nullopt;
    line.stopBits = parts[3].trimmed().toInt(&ok);
    if (!ok || (line.stopBits != 1 && line.stopBits != 2))
        return std::nullopt;
    return line;
}

qint64 LineSettings::characterNs() const {
    if (baud <= 0)
        return 0;
    // For 9600,N,8,1 this gives 1 + 8 + 0 + 1 = 10 bits, and 10 × 1000000000 / 9600 = 1041666 ns
    // after truncation.
    const int bits = 1 + dataBits + (parity == 'N' ? 0 : 1) + stopBits;
    // The bit count is widened first, because 10 × 10^9 would overflow 32 bits.
    return qint64(bits) * 1000000000 / baud;
}
