#pragma once

#include <QCheckBox>

// A check box that shows where the focus is: drawn flat (a plain frame) while it has the
// focus and raised otherwise, on the button-face colour.
class FocusCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit FocusCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

    // Keeps the flat look after the focus has left, until the box has the focus again: a box
    // whose check sent the focus elsewhere to mend a conflict.
    void keepFlatLook();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool heldFlat_ = false;
};
