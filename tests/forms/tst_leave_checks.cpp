/*
 * Drives a form through LeaveChecks with real key and mouse events. A check tied to one line edit
 * runs when the focus tries to leave that edit by Tab or by a click elsewhere, and a false result
 * keeps the focus in place and swallows the click. checkFocused asks the same question of whatever
 * control holds the focus. The last slot lays out a ChannelGrid and measures its row pitch on
 * screen.
 */
#include "forms/channel_grid.h"
#include "forms/leave_checks.h"
#include "forms/masked_edit.h"
#include "forms/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// A form whose first box refuses to be left while it holds "bad".
struct CheckedForm {
    QWidget form;
    QLineEdit* first = new QLineEdit(&form);
    QLineEdit* second = new QLineEdit(&form);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &form);
    // Declared after the form and its boxes, so it is built once they exist and destroyed before
    // them.
    LeaveChecks checks{form};
    int runs = 0;

    CheckedForm() {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(ok);
        // The check counts its runs and allows leaving unless the box holds exactly "bad".
        checks.add(first, [this] {
            ++runs;
            return first->text() != QLatin1String("bad");
        });
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        first->setFocus();
    }
};

class TestLeaveChecks : public QObject {
    Q_OBJECT
private slots:
    void refusedTabKeepsTheFocus();
    void refusedClickKeepsTheFocusAndEatsTheClick();
    void closeAsksTheFocusedControl();
    void gridRowsAndPitch();
};

void TestLeaveChecks::refusedTabKeepsTheFocus() {
    CheckedForm f;
    QTest::keyClicks(f.first, QStringLiteral("bad"));
    QTest::keyClick(f.first, Qt::Key_Tab);
    QVERIFY(f.first->hasFocus());
    QTest::keyClick(f.first, Qt::Key_Backspace);
    // Backspace leaves "ba", so this Tab passes; each of the two Tabs ran the check once.
    QTest::keyClick(f.first, Qt::Key_Tab);
    QVERIFY(f.second->hasFocus());
    QCOMPARE(f.runs, 2);
    // Leaving a control without a check runs nothing.
    QTest::keyClick(f.second, Qt::Key_Backtab);
    QCOMPARE(f.runs, 2);
}

void TestLeaveChecks::refusedClickKeepsTheFocusAndEatsTheClick() {
    CheckedForm f;
    QSignalSpy clicked(f.ok, &QPushButton::clicked);
    QTest::keyClicks(f.first, QStringLiteral("bad"));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QVERIFY(f.first->hasFocus());
    QCOMPARE(clicked.count(), 0);
    // A click inside the control being left is no leave.
    QTest::mouseClick(f.first, Qt::LeftButton);
    QCOMPARE(f.runs, 1);
    f.first->clear();
    // With the box cleared, the check passes, so the same click now reaches the button.
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestLeaveChecks::closeAsksTheFocusedControl() {
    CheckedForm f;
    f.first->setText(QStringLiteral("bad"));
    // setText with no key typed is enough: checkFocused runs the check of the focused box and
    // reports its refusal, while a focused box with no check has nothing to refuse.
    QVERIFY(!f.checks.checkFocused());
    f.second->setFocus();
    QVERIFY(f.checks.checkFocused());
}

void TestLeaveChecks::gridRowsAndPitch() {
    ChannelGrid grid({QStringLiteral("Ch #"), QStringLiteral("Rx Frequency")});
    QList<QLabel*> numbers;
    for (int k = 0; k < ChannelGrid::RowCount; ++k) {
        numbers << new QLabel(QString::number(k + 1));
        grid.place(k, 0, numbers.last());
        grid.place(k, 1, new MaskedEdit(QStringLiteral("999.99999")));
    }
    grid.setShownRows(3);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(numbers[2]->isVisible() && !numbers[3]->isVisible());
    // 360 twips is a quarter inch, turned into pixels at the grid's own vertical DPI.
    QCOMPARE(grid.rowPitch(), Twips::toPixels(360, grid.logicalDpiY()));
    const int pitch = numbers[2]->geometry().center().y() - numbers[1]->geometry().center().y();
    QCOMPARE(pitch, grid.rowPitch());
    grid.setShownRows(20);
    QVERIFY(numbers[19]->isVisible());
}

QTEST_MAIN(TestLeaveChecks)
#include "tst_leave_checks.moc"
