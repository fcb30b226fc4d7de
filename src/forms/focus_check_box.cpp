/*
 * Draws the normal check box, then a one-pixel frame in the window-text colour while it has the
 * focus or while keepFlatLook holds that look.
 */
#include "forms/focus_check_box.h"

#include <QPainter>

FocusCheckBox::FocusCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

void FocusCheckBox::paintEvent(QPaintEvent* event) {
    QCheckBox::paintEvent(event);
    if (!hasFocus() && !heldFlat_)
        return;
    // Flat while focused: a plain one-pixel border around the box and its caption.
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FocusCheckBox::keepFlatLook() {
    heldFlat_ = true;
    update();
}

void FocusCheckBox::focusInEvent(QFocusEvent* event) {
    QCheckBox::focusInEvent(event);
    // Once the box has the focus again the hold ends, so the next focus-out drops the frame.
    heldFlat_ = false;
    update();
}

void FocusCheckBox::focusOutEvent(QFocusEvent* event) {
    QCheckBox::focusOutEvent(event);
    update();
}
