#include "forms/field_colour_list.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

// Paints in three passes. The style draws the whole list, then the edit field is filled with the
// palette's Base colour, and finally the label is drawn over it. The colour comes from the
// Disabled group while the list is disabled.
void FieldColourList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.fillRect(field, palette().color(group, QPalette::Base));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
