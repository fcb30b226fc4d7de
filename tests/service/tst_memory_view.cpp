// The memory view: the dump of the image, its labels, and that it never writes the image.
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "service/memory_view.h"
#include "support/kits.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

// Each slot builds its own view over a freshly built start-up image, so no test sees another's
// changes to the image.
class TestMemoryView : public QObject {
    Q_OBJECT

private slots:
    void showsTheImage();
    void isReadOnly();
    void rowsLineUpWithTheOffsets();
    void everyCharacterHasOneWidth();
};

// Bytes 0, 1 and 2 are set to 0, 127 and 128 so the first row holds a zero, DEL and a byte above
// 127. The offsets count in hex by 16, so 24 rows cover 384 bytes and the last label is 23 × 16 =
// 368 = 0x170. Each hex pair takes three columns, so pair i starts at 3 × i and the character
// column starts at 16 × 3 = 48.
void TestMemoryView::showsTheImage() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    doc.image.set(0, 0);
    doc.image.set(1, 127);
    doc.image.set(2, 128);
    MemoryView view(doc.image);
    QCOMPARE(view.objectName(), QString("frmSram"));
    QCOMPARE(view.windowTitle(), QString("Hexdump"));
    QCOMPARE(view.findChild<QLabel*>("Label1")->text(),
             QString(" 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F"));
    const QStringList offsets = view.findChild<QLabel*>("Label2")->text().split('\n');
    QCOMPARE(offsets.size(), 24);
    QCOMPARE(offsets.first(), QString("00"));
    QCOMPARE(offsets[15], QString("F0"));
    QCOMPARE(offsets.last(), QString("170"));

    const QStringList rows = view.findChild<QPlainTextEdit*>("Text1")->toPlainText().split('\n');
    QCOMPARE(rows.size(), 24);
    for (const QString& row : rows)
        QCOMPARE(row.size(), 65);
    QVERIFY(rows[0].startsWith("00 7F 80 "));
    // Only bytes 0 and 128 are shown as dots; DEL, character 127, is shown as itself.
    QCOMPARE(rows[0].mid(48, 3), QString(".") + QChar(127) + ".");
    // Row 23: the banner name, then the checksum as the 16th pair.
    QCOMPARE(rows[23].mid(48, 15), QString("TALVERN COMMS  "));
    // Byte 383 is the last of the 384 bytes, so its pair is the 16th of row 23 and starts at
    // column 15 × 3 = 45, written as two upper-case hex digits with a leading zero like the rest
    // of the dump.
    QCOMPARE(rows[23].mid(45, 2),
             QString("%1").arg(doc.image.at(383), 2, 16, QChar('0')).toUpper());
}

// Typing hex digits, Delete and Backspace into the focused box must change neither the shown text
// nor the image, compared with a copy taken before the view was built.
void TestMemoryView::isReadOnly() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    const ProgrammingImage before = doc.image;
    MemoryView view(doc.image);
    view.show();
    auto* text = view.findChild<QPlainTextEdit*>("Text1");
    const QString shown = text->toPlainText();
    text->setFocus();
    QTest::keyClicks(text, "FFFF");
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(text->toPlainText(), shown);
    QCOMPARE(doc.image, before);
}

// Each offset sits on the line of its row, and the box shows all 24 rows and 65 columns.
void TestMemoryView::rowsLineUpWithTheOffsets() {
    Document doc(p25Kit().profile);
    buildStartupImage(doc, 0);
    MemoryView view(doc.image);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* text = view.findChild<QPlainTextEdit*>("Text1");
    auto* offsets = view.findChild<QLabel*>("Label2");
    const QFontMetrics metrics(text->font());
    // The first, a middle and the last row are checked.
    for (int r : {0, 11, 23}) {
        QTextCursor cursor(text->document()->findBlockByNumber(r));
        const QRect line = text->cursorRect(cursor);
        const int textTop = text->viewport()->mapTo(&view, line.topLeft()).y();
        // The offset label for row r is expected r line heights, measured with the dump's font,
        // below the top of the label's contents, within one pixel of the row's line in the box.
        const int labelTop = offsets->mapTo(&view, QPoint(0, offsets->contentsRect().top())).y() +
                             r * metrics.height();
        QVERIFY2(qAbs(textTop - labelTop) <= 1,
                 qPrintable(QString("row %1: %2 vs %3").arg(r).arg(textTop).arg(labelTop)));
        // Each checked row ends inside the viewport, so all 24 rows show without scrolling.
        QVERIFY(line.bottom() < text->viewport()->height());
    }
    QTextCursor end(text->document()->findBlockByNumber(23));
    end.movePosition(QTextCursor::EndOfBlock);
    // The end of the last row lies within the viewport width, so every column of the widest row
    // shows without scrolling.
    QVERIFY(text->cursorRect(end).right() <= text->viewport()->width());
}

// The columns line up: every character of the dump, the character column's letters, blanks,
// DEL and dots included, is drawn with the advance of a hex digit.
void TestMemoryView::everyCharacterHasOneWidth() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    // Bytes 0 to 95 get the values 32 to 127, which spreads every printable character and DEL over
    // the first six rows.
    for (int i = 0; i < 96; ++i)
        doc.image.set(i, quint8(32 + i)); // every printable character and DEL
    MemoryView view(doc.image);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* text = view.findChild<QPlainTextEdit*>("Text1");
    const qreal digit = QFontMetricsF(text->font()).horizontalAdvance(QLatin1Char('0'));
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLine line = block.layout()->lineAt(0);
        // block.length() counts the block separator, so i runs over every character of the row,
        // and the distance between cursor positions i − 1 and i is the width of character i − 1,
        // allowed to differ from a digit's width by at most 0.01.
        for (int i = 1; i <= block.length() - 1; ++i) {
            const qreal advance = line.cursorToX(i) - line.cursorToX(i - 1);
            QVERIFY2(qAbs(advance - digit) < 0.01,
                     qPrintable(QString("row %1, character %2 (%3): %4 against %5")
                                    .arg(block.blockNumber())
                                    .arg(i - 1)
                                    .arg(block.text().at(i - 1).unicode())
                                    .arg(advance)
                                    .arg(digit)));
        }
    }
    // The column numbers above the box take the same pitch.
    const QFont labelFont = view.findChild<QLabel*>("Label1")->font();
    // This comparison is exact, with no tolerance as in the dump itself.
    QCOMPARE(QFontMetricsF(labelFont).horizontalAdvance(QLatin1Char('A')), digit);
}

QTEST_MAIN(TestMemoryView)
#include "tst_memory_view.moc"
