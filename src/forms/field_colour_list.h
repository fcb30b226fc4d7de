#pragma once

#include <QComboBox>

// A drop-down list whose field shows its palette's Base colour as it is: the row stripe of a
// channel grid, the menu colour of a disabled dependent list. Styles draw a list's face from
// the button colour, lightened and desaturated, so a pale stripe would vanish and a disabled
// list would not show the menu colour; the field is filled with the colour itself, and the
// style draws the frame, the arrow and the text.
class FieldColourList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
