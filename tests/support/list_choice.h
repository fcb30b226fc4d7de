#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Chooses entry index of a list as a technician does without the mouse: F4 opens the list, the
// arrow keys walk to the entry and Return chooses it. (The arrow keys on a closed list of a
// form do not change its value.)
inline void chooseEntry(QComboBox* list, int index) {
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    int row = view->currentIndex().row();
    for (; row < index; ++row)
        QTest::keyClick(view, Qt::Key_Down);
    for (; row > index; --row)
        QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
}

// The entry after (step 1) or before (step -1) the one the list shows, chosen as above.
inline void chooseNextEntry(QComboBox* list, int step = 1) {
    chooseEntry(list, list->currentIndex() + step);
}
