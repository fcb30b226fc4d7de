#include "forms/fixed_font.h"

#include <QFontDatabase>
#include <QStringList>

QFont fixedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies(
        QStringList{QStringLiteral("Courier New"), QStringLiteral("Courier"), font.family()});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
