// The fixed-pitch font: whatever a family resolves to on this machine, the font handed out
// draws every character with one advance width.
#include "forms/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>

namespace {
// The characters whose advance differs from that of "0".
QString unevenCharacters(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    QString uneven;
    for (char c = ' '; c < 0x7F; ++c) {
        if (!qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(c)), zero))
            uneven += QLatin1Char(c);
    }
    return uneven;
}

QString resolvedFamily(const QString& family) {
    QFont font;
    font.setFamilies({family});
    return QFontInfo(font).family();
}
} // namespace

class TestFixedFont : public QObject {
    Q_OBJECT
private slots:
    void oneAdvanceWidth_data();
    void oneAdvanceWidth();
};

void TestFixedFont::oneAdvanceWidth_data() {
    QTest::addColumn<QStringList>("families");   // empty: fixedFont() itself
    QTest::addColumn<QString>("expectedFamily"); // empty: any family that passes
    QTest::newRow("the forms' font") << QStringList() << QString();
    QTest::newRow("a proportional family is passed over")
        << QStringList{"sans-serif", "monospace"} << resolvedFamily("monospace");
    QTest::newRow("no fixed family: the system's fixed font")
        << QStringList{"sans-serif", "serif"}
        << QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

void TestFixedFont::oneAdvanceWidth() {
    QFETCH(QStringList, families);
    QFETCH(QString, expectedFamily);
    QVERIFY2(!unevenCharacters(QFont("sans-serif")).isEmpty(),
             "this machine has no proportional sans-serif font to test with");
    const QFont font = families.isEmpty() ? fixedFont() : firstFixedPitchFont(families);
    QCOMPARE(unevenCharacters(font), QString());
    if (!expectedFamily.isEmpty())
        QCOMPARE(QFontInfo(font).family(), expectedFamily);
}

QTEST_MAIN(TestFixedFont)
#include "tst_fixed_font.moc"
