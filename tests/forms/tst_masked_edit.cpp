/*
 * Types into a MaskedEdit through real key and mouse events and checks the text it shows
 * afterwards. Each typing row sets the text with setMaskedText, then enters the box either by Tab,
 * which selects the whole text, or by placing the cursor. It then types, applying Backspace and
 * Delete, and tabs away before the text is compared. The other slots cover select-all on a mouse
 * click that comes from another widget, and the modified flag together with textEdited.
 */
#include "forms/masked_edit.h"

#include <QtTest>

// Typing as a technician does: into a box reached by Tab (whole text selected), or after a
// click that put the cursor at a position, then Tab away.
class TestMaskedEdit : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void clickIntoABoxFromElsewhere();
    void editsAreMarked();
};

namespace {
// The box sits between two plain line edits in an explicit tab order, which gives Tab somewhere to
// come from and somewhere to go; fixed positions and sizes keep the clicks at (60, 12) and (3, 12)
// inside the box.
struct Window {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    MaskedEdit* box;
    QLineEdit* after = new QLineEdit(&window);

    Window(const QString& mask, QChar prompt) : box(new MaskedEdit(mask, prompt, &window)) {
        QWidget::setTabOrder(before, box);
        QWidget::setTabOrder(box, after);
        before->move(0, 0);
        box->move(0, 30);
        box->resize(200, 25);
        after->move(0, 60);
        window.resize(220, 100);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};
} // namespace

void TestMaskedEdit::typing_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");   // -1: reached by Tab
    QTest::addColumn<QString>("keys"); // \b is Backspace, \x7f Delete
    QTest::addColumn<QString>("shown");
    const QString freq = QStringLiteral("999.99999");
    // Tab selects the whole text, so the first digit replaces all of it, and the positions left
    // untyped show the blank prompt.
    QTest::newRow("whole MHz") << freq << " "
                               << "460.61250" << -1 << "450"
                               << "450.     ";
    QTest::newRow("one decimal") << freq << " "
                                 << "460.61250" << -1 << "460.1"
                                 << "460.1    ";
    QTest::newRow("four decimals") << freq << " "
                                   << "460.61250" << -1 << "460.0125"
                                   << "460.0125 ";
    // Typing the point after two digits jumps past the third digit position and leaves it blank.
    QTest::newRow("point typed early jumps") << freq << " "
                                             << "460.61250" << -1 << "45.5"
                                             << "45 .5    ";
    QTest::newRow("overwrite at the cursor") << freq << " "
                                             << "460.61250" << 1 << "5"
                                             << "450.61250";
    // At cursor 2, the 1 overwrites the third digit, the point is passed over, and the 2
    // overwrites the first decimal.
    QTest::newRow("overwrite across the point") << freq << " "
                                                << "460.61250" << 2 << "12"
                                                << "461.21250";
    // Cursor 9 is past the last of the nine positions, so the 7 has nowhere to go and the text
    // stays as it was.
    QTest::newRow("a full box refuses, never drops silently") << freq << " "
                                                              << "460.61250" << 9 << "7"
                                                              << "460.61250";
    QTest::newRow("letters refused in digits") << freq << " "
                                               << "460.61250" << 0 << "x"
                                               << "460.61250";
    QTest::newRow("backspace blanks behind") << freq << " "
                                             << "460.61250" << 9 << "\b\b"
                                             << "460.612  ";
    // From position 4, just after the point, Backspace passes over the point and blanks the digit
    // before it, at position 2.
    QTest::newRow("backspace skips the point") << freq << " "
                                               << "460.61250" << 4 << "\b"
                                               << "46 .61250";
    QTest::newRow("delete blanks ahead") << freq << " "
                                         << "460.61250" << 0 << "\x7f"
                                         << " 60.61250";
    // The > makes every later letter upper case; the mask has fifteen positions, which matches the
    // fifteen-character starting texts.
    const QString name = QStringLiteral(">&&&&&&&&&&&&&&&");
    QTest::newRow("name: typing after the text") << name << " "
                                                 << "HILLTOP        " << 7 << " 2"
                                                 << "HILLTOP 2      ";
    QTest::newRow("name: upper case") << name << " "
                                      << "HILLTOP        " << -1 << "ridge"
                                      << "RIDGE          ";
    QTest::newRow("name: last position") << name << " "
                                         << "ABCDEFGHIJKLMN " << 14 << "o"
                                         << "ABCDEFGHIJKLMNO";
    QTest::newRow("unit id digits") << "9999999"
                                    << " "
                                    << "0000007" << 6 << "8"
                                    << "0000008";
    // Under >AAA the digit 1 is taken as well as letters, and the prompt here is an underscore.
    QTest::newRow("NAC upper case") << ">AAA"
                                    << "_"
                                    << "293" << -1 << "a1f"
                                    << "A1F";
    QTest::newRow("NAC short entry keeps prompts") << ">AAA"
                                                   << "_"
                                                   << "293" << -1 << "29"
                                                   << "29_";
}

void TestMaskedEdit::typing() {
    QFETCH(QString, mask);
    QFETCH(QString, prompt);
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    // Test data columns hold strings, so the prompt arrives as a one-character string and its
    // first character is passed on.
    Window w(mask, prompt.at(0));
    w.box->setMaskedText(start);
    if (cursor < 0) {
        w.before->setFocus();
        QTest::keyClick(w.before, Qt::Key_Tab);
        QVERIFY(w.box->hasFocus());
        QCOMPARE(w.box->selectedText(), start);
    } else {
        // The cursor is placed after the focus is given, so whatever the box does on focus-in
        // cannot move it afterwards.
        w.box->setFocus(Qt::OtherFocusReason);
        w.box->setCursorPosition(cursor);
    }
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(w.box, Qt::Key_Backspace);
        else if (c == QChar(0x7f))
            QTest::keyClick(w.box, Qt::Key_Delete);
        else
            QTest::keyClicks(w.box, QString(c));
    }
    // The text is compared only after Tab has moved the focus on, so each row also proves that the
    // box lets itself be left.
    QTest::keyClick(w.box, Qt::Key_Tab);
    QVERIFY(w.after->hasFocus());
    QCOMPARE(w.box->text(), shown);
}

void TestMaskedEdit::clickIntoABoxFromElsewhere() {
    Window w(QStringLiteral("999.99999"), QLatin1Char(' '));
    // With select-all on mouse focus, a click arriving from another widget selects the whole text
    // just as Tab does, and the typed 451 then replaces all of it.
    w.box->setSelectAllOnMouseFocus(true);
    w.box->setMaskedText(QStringLiteral("460.61250"));
    w.before->setFocus();
    QTest::mouseClick(w.box, Qt::LeftButton, {}, QPoint(60, 12));
    QCOMPARE(w.box->selectedText(), QStringLiteral("460.61250"));
    QTest::keyClicks(w.box, QStringLiteral("451"));
    QCOMPARE(w.box->text(), QStringLiteral("451.     "));
    // A second click places the cursor.
    QTest::mouseClick(w.box, Qt::LeftButton, {}, QPoint(3, 12));
    QVERIFY(!w.box->hasSelectedText());
}

void TestMaskedEdit::editsAreMarked() {
    Window w(QStringLiteral(">AAA"), QLatin1Char('_'));
    w.box->setMaskedText(QStringLiteral("293"));
    // setMaskedText counts as no edit; one typed key must set the modified flag and emit
    // textEdited exactly once.
    QVERIFY(!w.box->isModified());
    QSignalSpy edited(w.box, &QLineEdit::textEdited);
    w.box->setFocus();
    w.box->setCursorPosition(0);
    QTest::keyClicks(w.box, QStringLiteral("5"));
    QVERIFY(w.box->isModified());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(w.box->text(), QStringLiteral("593"));
}

QTEST_MAIN(TestMaskedEdit)
#include "tst_masked_edit.moc"
