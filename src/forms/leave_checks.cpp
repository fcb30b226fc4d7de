#include "forms/leave_checks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

LeaveChecks::LeaveChecks(QWidget& form) : QObject(&form), form_(form) {
    // Clicks reach the window, and keys the focused control, before the focus moves, so one
    // filter over the application sees them all.
    qApp->installEventFilter(this);
}

LeaveChecks::~LeaveChecks() {
    qApp->removeEventFilter(this);
}

void LeaveChecks::add(QWidget* control, Check check) {
    checks_.insert(control, std::move(check));
    connect(control, &QObject::destroyed, this, [this, control] {
        checks_.remove(control);
        if (pendingLeave_ == control)
            pendingLeave_ = nullptr;
    });
}

QWidget* LeaveChecks::checkedControlOf(QWidget* widget) const {
    // A list's edit field or a box's inner parts count as the control itself.
    for (QWidget* w = widget; w && w != &form_; w = w->parentWidget()) {
        if (checks_.contains(w))
            return w;
    }
    return nullptr;
}

bool LeaveChecks::runCheck(QWidget* control) {
    running_ = true;
    const bool ok = checks_.value(control)();
    running_ = false;
    return ok;
}

bool LeaveChecks::checkFocused() {
    // While no window of the program is active (a message box just closed without the window
    // manager giving the focus back, or the program is closed from outside), the control that
    // holds the window's focus is still the one being left.
    QWidget* focus = QApplication::focusWidget();
    if (!focus && form_.window())
        focus = form_.window()->focusWidget();
    return checkLeaving(focus);
}

bool LeaveChecks::checkLeaving(QWidget* widget) {
    if (running_)
        return true;
    QWidget* control = checkedControlOf(widget);
    if (!control || !form_.isAncestorOf(control))
        return true;
    return runCheck(control);
}

// The control a press on widget would give the focus to, when that leaves `from`.
bool LeaveChecks::pressLeaves(QWidget* widget, QWidget* from) const {
    if (!widget || widget == from || from->isAncestorOf(widget) || !form_.isAncestorOf(widget))
        return false;
    QWidget* target = widget;
    while (target && !(target->focusPolicy() & Qt::ClickFocus) && target != &form_)
        target = target->parentWidget();
    return target && target != &form_;
}

bool LeaveChecks::eventFilter(QObject* watched, QEvent* event) {
    if (running_ || !form_.isVisible())
        return false;

    // A real click: the window gets the press before the focus moves.
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
        QWidget* top = form_.window();
        if (!top || top->windowHandle() != watched)
            return false;
        QWidget* control = checkedControlOf(QApplication::focusWidget());
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!control || !pressLeaves(top->childAt(at), control))
            return false;
        if (!runCheck(control))
            return true;
        pressChecked_ = true;
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!form_.isAncestorOf(widget))
        return false;

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                         !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // The control the key goes to is the one being left.
        return tab && !checkLeaving(widget);
    }
    case QEvent::FocusOut:
        // A press delivered straight to a widget has moved the focus already; the press
        // itself follows and decides.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
            checks_.contains(widget))
            pendingLeave_ = widget;
        return false;
    case QEvent::MouseButtonPress: {
        QWidget* leaving = pendingLeave_;
        pendingLeave_ = nullptr;
        if (pressChecked_) {
            pressChecked_ = false;
            return false;
        }
        if (!leaving || !pressLeaves(widget, leaving))
            return false;
        if (runCheck(leaving))
            return false;
        // Refused: unless the check sent the focus to the control its rule names, it goes
        // back to the control being left; the press does not reach its target.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == widget || widget->isAncestorOf(focus))
            leaving->setFocus(Qt::OtherFocusReason);
        return true;
    }
    default:
        return false;
    }
}
