/*
 * Moves the focus through a channel grid with the arrow keys. add records each control by row and
 * column and filters its key presses. key turns a press into a move or swallows it. vertical or
 * horizontal then finds the next control that is visible, enabled and takes Tab focus. go runs the
 * LeaveChecks check of the control being left before moving, and with Shift passes the move to the
 * extender so the grid can mark rows.
 */
#include "forms/grid_navigator.h"

#include "forms/leave_checks.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {
bool canTakeFocus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}
} // namespace

GridNavigator::GridNavigator(LeaveChecks& checks, QObject* parent)
    : QObject(parent), checks_(checks) {}

void GridNavigator::add(QWidget* control, int k, int column) {
    // Both tables grow to k+1 rows, so adding row 3 first leaves rows 0 to 2 empty until they are
    // filled.
    if (rows_.size() <= k) {
        rows_.resize(k + 1);
        cells_.resize(k + 1);
    }
    if (cells_[k].size() <= column)
        cells_[k].resize(column + 1);
    rows_[k] << control;
    // rows_ keeps the order of the add calls, which horizontal takes as the tab order.
    cells_[k][column] << control;
    places_.insert(control, {k, column});
    control->installEventFilter(this);
}

bool GridNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    return places_.contains(control) && key(control, static_cast<QKeyEvent*>(event));
}

bool GridNavigator::key(QWidget* control, const QKeyEvent* key) {
    const Place place = places_.value(control);
    // The keypad flag is dropped so the arrows of the numeric keypad compare equal to the plain
    // ones.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool entry = qobject_cast<QLineEdit*>(control) != nullptr;
    const bool list = qobject_cast<QComboBox*>(control) != nullptr;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key->key() == Qt::Key_Up ? -1 : 1;
        if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
            go(
                control, [=] { return vertical(place, step); }, step,
                modifiers == Qt::ShiftModifier);
            return true;
        }
        // Alt+Down opens a list; every other combination is kept from stepping a list's value
        // or moving the focus past a check.
        return !(list && modifiers == Qt::AltModifier);
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (entry)
            return false;
        const int step = key->key() == Qt::Key_Left ? -1 : 1;
        if (modifiers == Qt::NoModifier)
            go(
                control, [=] { return horizontal(control, place, step); }, step);
        // Left and Right are consumed even with modifiers, so a list or check box never handles
        // them itself.
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return list;
    default:
        return false;
    }
}

QWidget* GridNavigator::vertical(const Place& from, int step) const {
    for (int k = from.row + step; k >= 0 && k < cells_.size(); k += step) {
        // A row too short to have this column is skipped, not taken as the end of the grid.
        if (from.column >= cells_[k].size())
            continue;
        for (QWidget* w : cells_[k][from.column]) {
            if (canTakeFocus(w))
                return w;
        }
    }
    return nullptr;
}

QWidget* GridNavigator::horizontal(QWidget* control, const Place& from, int step) const {
    const QList<QWidget*>& row = rows_[from.row];
    // The search stops at the row's ends and does not wrap to the next row.
    for (qsizetype i = row.indexOf(control) + step; i >= 0 && i < row.size(); i += step) {
        if (canTakeFocus(row.at(i)))
            return row.at(i);
    }
    return nullptr;
}

void GridNavigator::go(QWidget* from, const std::function<QWidget*()>& target, int step,
                       bool extend) {
    // Nowhere to go (the first or last row): the focus stays and nothing is checked. The target
    // is looked for again after the check, which may have enabled or disabled controls.
    if (!target() || !checks_.checkLeaving(from))
        return;
    QWidget* to = target();
    if (!to)
        return;
    // The Backtab reason for upward or leftward moves makes the target react as it would to
    // Shift+Tab; a MaskedEdit, for one, selects all its text on either reason.
    const auto move = [to, step] {
        to->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    };
    if (extend && extend_ && places_.contains(from))
        extend_(places_.value(from).row, places_.value(to).row, move);
    else
        move();
}
