#pragma once

#include <QCheckBox>

// A check box that shows where the focus is: drawn flat (a plain frame) while it has the
// focus and raised otherwise, on the button-face colour.
class FocusCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit FocusCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
