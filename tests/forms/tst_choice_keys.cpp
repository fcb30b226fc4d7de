// The keys of lists and option groups: type-ahead that ignores padding, lists that change only
// on a choice from the open list, options that arrow keys only move between.
#include "forms/choice_keys.h"
#include "image/code_tables.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Gives each test its own active window holding the list under test and a second list that is
// there only to take the focus away; the constructor fills the list, sets its current entry, then
// waits until the window is active and the list holds the focus, since the focus-dependent
// behaviour tested below needs both.
struct ListForm {
    QWidget form;
    QComboBox* list = new QComboBox(&form);
    QComboBox* other = new QComboBox(&form);

    explicit ListForm(const QStringList& entries, int current = 0) {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(list);
        layout->addWidget(other);
        list->addItems(entries);
        list->setCurrentIndex(current);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
    }
};
} // namespace

class TestChoiceKeys : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void typingChoosesOnceThroughTheChangeSignals();
    void typingStartsAfreshWhenTheFocusComesBack();
    void openListSearchesWithoutChoosing();
    void keysOnlyOpenAListThatChangesOnAChoice();
    void arrowsOnlyMoveBetweenOptions();
};

// Each row gives the entries, the index currently shown, the keys typed in one burst, and the
// index that ChoiceKeys::find must return, with -1 meaning that no entry matches.
void TestChoiceKeys::find_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");

    const QStringList counts = CodeTables::channelCounts();
    const QStringList keys = CodeTables::encryptionKeys();
    const QStringList ctcss = CodeTables::ctcss();
    // channelCounts pads one-digit counts with a leading blank, so " 8" sits at index 7 and the
    // typed 8 has to match past that blank.
    QTest::newRow("8 finds the padded 8") << counts << 0 << "8" << 7;
    // Starting from index 11, "12", a single 1 returns index 0, " 1", rather than "10" at index 9
    // or any entry after the current one.
    QTest::newRow("1 finds 1, not 10") << counts << 11 << "1" << 0;
    QTest::newRow("1 then 0 finds 10") << keys << 0 << "10" << 9;
    QTest::newRow("60 finds 60 Sec") << CodeTables::timeOuts() << 0 << "60" << 6;
    QTest::newRow("100 finds 100 Sec") << CodeTables::timeOuts() << 0 << "100" << 14;
    QTest::newRow("100 finds 100.0") << ctcss << 0 << "100" << 12;
    QTest::newRow("6 finds 682.5") << CodeTables::lockTonesAnalog() << 2 << "6" << 0;
    QTest::newRow("1.2 finds 1.25 Sec") << CodeTables::sampleTimes() << 0 << "1.2" << 4;
    // Only blanks count as padding: from index 5, the typed 023 must match the leading zeros of
    // the first DCS code at index 0.
    QTest::newRow("DCS codes keep their zeros") << CodeTables::dcs() << 5 << "023" << 0;
    QTest::newRow("case does not count") << CodeTables::squelchTypesAnalog() << 0 << "inv" << 2;
    // The second entry has two blanks after its colon, yet "800: 8" with one blank matches it, so
    // a run of blanks inside an entry compares as a single blank.
    QTest::newRow("blanks inside count once")
        << QStringList{"VHF: 150-174 MHz", "800:  806-824 MHz"} << 0 << "800: 8" << 1;
    QTest::newRow("a key again steps on") << ctcss << 0 << "66" << 1;
    // Starting from index 3, "847.5", stepping through the entries that begin with 8 runs past the
    // end of the list and comes round to index 2.
    QTest::newRow("and wraps") << CodeTables::lockTonesAnalog() << 3 << "88" << 2;
    // Stepping gives way when an entry begins with the whole typed text: "11" returns index 10
    // rather than stepping on from " 1" to the next entry that starts with 1.
    QTest::newRow("a repeated key that an entry starts with") << keys << 0 << "11" << 10;
    QTest::newRow("nothing starts so") << CodeTables::lockTonesAnalog() << 1 << "9" << -1;
    QTest::newRow("nothing at all") << QStringList{} << -1 << "1" << -1;
}

void TestChoiceKeys::find() {
    QFETCH(QStringList, entries);
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(int, found);
    QCOMPARE(ChoiceKeys::find(entries, typed, current), found);
}

void TestChoiceKeys::typingChoosesOnceThroughTheChangeSignals() {
    // encryptionKeys begins with " 1", which the form shows at the start, so typing 1 finds the
    // entry already shown and must raise no signal.
    ListForm f(CodeTables::encryptionKeys());
    ChoiceKeys::install(f.list);
    QSignalSpy changed(f.list, &QComboBox::currentIndexChanged);
    QSignalSpy activated(f.list, &QComboBox::activated);
    QSignalSpy textActivated(f.list, &QComboBox::textActivated);

    QTest::keyClicks(f.list, "1");
    QCOMPARE(f.list->currentText(), QString(" 1")); // already shown: no change
    QVERIFY(changed.isEmpty() && activated.isEmpty());
    // The 2 extends the same burst to "12", index 11, and the change must arrive once each through
    // currentIndexChanged, activated and textActivated, as a choice made from the open list would.
    QTest::keyClicks(f.list, "2");
    QCOMPARE(f.list->currentText(), QString("12"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().toInt(), 11);
    QCOMPARE(textActivated.first().first().toString(), QString("12"));
    // A key that finds nothing changes nothing.
    QTest::keyClicks(f.list, "x");
    QCOMPARE(f.list->currentText(), QString("12"));
    QCOMPARE(changed.size(), 1);
    // Space still opens the list.
    QTest::keyClick(f.list, Qt::Key_Space);
    QTRY_VERIFY(f.list->view()->isVisible());
    QTest::keyClick(f.list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!f.list->view()->isVisible());
    QCOMPARE(changed.size(), 1);
}

// Had the typed 1 outlived the focus moving away and back, the 6 would extend it to "16" at index
// 15; showing " 6" proves that the burst starts again.
void TestChoiceKeys::typingStartsAfreshWhenTheFocusComesBack() {
    ListForm f(CodeTables::encryptionKeys());
    ChoiceKeys::install(f.list);
    QTest::keyClicks(f.list, "1");
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    f.list->setFocus();
    QTRY_VERIFY(f.list->hasFocus());
    QTest::keyClicks(f.list, "6");
    QCOMPARE(f.list->currentText(), QString(" 6"));
}

// F4 opens the list; typing inside the open view only moves its marked row, to 7 for " 8", and
// currentIndexChanged fires once, when Return makes the choice.
void TestChoiceKeys::openListSearchesWithoutChoosing() {
    ListForm f(CodeTables::channelCounts());
    ChoiceKeys::install(f.list);
    QSignalSpy changed(f.list, &QComboBox::currentIndexChanged);
    QTest::keyClick(f.list, Qt::Key_F4);
    QAbstractItemView* view = f.list->view();
    QTRY_VERIFY(view->isVisible());
    QTest::keyClicks(view, "8");
    QCOMPARE(view->currentIndex().row(), 7);
    QVERIFY(changed.isEmpty());
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(f.list->currentText(), QString(" 8"));
    QCOMPARE(changed.size(), 1);
}

void TestChoiceKeys::keysOnlyOpenAListThatChangesOnAChoice() {
    const QStringList bands = {"UHF: 350-400 MHz", "UHF: 400-470 MHz", "800:  764-870 MHz"};
    // On a plain QComboBox, the arrow, PageDown and End keys step the current entry; with
    // Closed::OpensList each of them, like the letter U, must only open the list while the current
    // index stays at 1.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_U}) {
        ListForm f(bands, 1);
        ChoiceKeys::install(f.list, ChoiceKeys::Closed::OpensList);
        QSignalSpy changed(f.list, &QComboBox::currentIndexChanged);
        QTest::keyClick(f.list, key);
        QAbstractItemView* view = f.list->view();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(f.list->currentIndex(), 1);
        // A typed key marks the first entry it finds; Escape leaves the list as it was.
        QCOMPARE(view->currentIndex().row(), key == Qt::Key_U ? 0 : 1);
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(f.list->currentIndex(), 1);
        QVERIFY(changed.isEmpty());
    }
    // The wheel does nothing on it.
    ListForm f(bands, 1);
    ChoiceKeys::install(f.list, ChoiceKeys::Closed::OpensList);
    // A notch of -120 angle units, a downward turn of the wheel, is sent straight to the list and
    // must leave index 1 in place.
    QWheelEvent wheel(QPointF(5, 5), f.list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.list, &wheel);
    QCOMPARE(f.list->currentIndex(), 1);
}

// Three radio options share one group, with option 2 disabled and option 0 checked, so an arrow
// key that chose an option instead of moving the focus would show up in idToggled or in the
// checked state.
void TestChoiceKeys::arrowsOnlyMoveBetweenOptions() {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    QButtonGroup group;
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::number(i), &form);
        layout->addWidget(option);
        group.addButton(option, i);
    }
    group.button(2)->setEnabled(false);
    group.button(0)->setChecked(true);
    ChoiceKeys::arrowsOnlyMoveFocus(&group);
    QSignalSpy toggled(&group, &QButtonGroup::idToggled);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    group.button(0)->setFocus();

    QTest::keyClick(group.button(0), Qt::Key_Down);
    QVERIFY(group.button(1)->hasFocus());
    QVERIFY(group.button(0)->isChecked());
    QTest::keyClick(group.button(1), Qt::Key_Right); // the disabled one is passed over
    QVERIFY(group.button(1)->hasFocus());
    QTest::keyClick(group.button(1), Qt::Key_Left);
    QVERIFY(group.button(0)->hasFocus());
    QVERIFY(toggled.isEmpty());
    // Space chooses.
    QTest::keyClick(group.button(0), Qt::Key_Down);
    // Only Space on the focused option checks it, which takes the check away from option 0.
    QTest::keyClick(group.button(1), Qt::Key_Space);
    QVERIFY(group.button(1)->isChecked());
}

QTEST_MAIN(TestChoiceKeys)
#include "tst_choice_keys.moc"
