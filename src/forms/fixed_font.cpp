/*
 * Picks a monospaced font. From the given families it takes the first whose printable ASCII
 * characters all measure as wide as '0', or else the system fixed font. fixedFont caches the
 * chosen families once and builds a new font from them on each call.
 */
#include "forms/fixed_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace {
bool hasOneAdvance(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    // With no positive width for '0', there is nothing to compare against, so the font is
    // rejected.
    if (advance <= 0)
        return false;
    // The loop covers ' ' through '~' (0x20 to 0x7E), every printable ASCII character.
    for (char c = ' '; c < 0x7F; ++c) {
        if (!qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(c)), advance))
            return false;
    }
    return true;
}
} // namespace

QFont firstFixedPitchFont(const QStringList& families) {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const QString& family : families) {
        QFont font = system;
        font.setFamilies({family});
        font.setStyleHint(QFont::TypeWriter);
        if (hasOneAdvance(font))
            return font;
    }
    return system;
}

QFont fixedFont() {
    // Measured once (every grid cell asks); the family is kept, not the font, which must not
    // outlive the application.
    static const QStringList families =
        firstFixedPitchFont({QStringLiteral("Courier New"), QStringLiteral("Courier")}).families();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!families.isEmpty())
        font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}
