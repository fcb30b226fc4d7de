/*
 * Makes and updates the widgets of a channel grid cell. make builds one widget for each column
 * kind, names it by control and row, and gives it an accessible name and a tooltip. show writes a
 * ShownCell into whichever widget it finds, with signals blocked. widthFor sizes a control for a
 * given text.
 */
#include "forms/cell_widgets.h"

#include "forms/field_colour_list.h"
#include "forms/fixed_font.h"
#include "forms/focus_check_box.h"
#include "forms/form_kit.h"
#include "forms/masked_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace CellWidgets {

namespace {
// A font change rebuilds a list's popup: set the font only where it differs.
void useFixedFont(QWidget* control) {
    // Setting a font rebuilds a list's popup, so the current font is compared first.
    const QFont font = fixedFont();
    if (control->font() != font)
        control->setFont(font);
}
} // namespace

QWidget* make(const ChannelColumn& def, int k, const QString& mask, QChar prompt, QWidget* parent) {
    QWidget* control = nullptr;
    switch (def.kind) {
    case ShownCell::Kind::Label: {
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignCenter);
        control = label;
        break;
    }
    case ShownCell::Kind::Entry: {
        auto* box = new MaskedEdit(mask, prompt, parent);
        useFixedFont(box);
        box->setSelectAllOnMouseFocus(true);
        // The width holds the mask's length plus one digit; a 9-character mask, for example, is
        // sized for ten zeros.
        box->setFixedWidth(widthFor(box, QString(box->maskLength() + 1, QLatin1Char('0'))));
        control = box;
        break;
    }
    case ShownCell::Kind::List: {
        auto* list = new FieldColourList(parent);
        useFixedFont(list);
        list->setMaxVisibleItems(16);
        control = list;
        break;
    }
    case ShownCell::Kind::Check: {
        control = new FocusCheckBox(QString(), parent);
        break;
    }
    }
    // k counts from 0, as in the name's suffix.
    control->setObjectName(QString::fromLatin1(def.control) + QLatin1Char('_') +
                           QString::number(k));
    // Where a cell is, for a screen reader ("Ch 3 Rx Frequency") and for the mouse (its column,
    // whose heading may have scrolled out of sight); the channel number says "Ch 3".
    if (def.kind == ShownCell::Kind::Label) {
        // k counts from 0, so row 2 is read as "Ch 3".
        control->setAccessibleName(QStringLiteral("Ch %1").arg(k + 1));
    } else {
        control->setAccessibleName(channelEditLabel(k, def));
        control->setToolTip(channelColumnName(def));
    }
    return control;
}

void show(QWidget* control, const ShownCell& cell, int k) {
    // The blocker keeps the handlers quiet until the function returns, so showing a cell is never
    // taken for an edit.
    const QSignalBlocker blocker(control);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        // Entries are replaced only when they differ, so the popup is not rebuilt each time the
        // cell is shown.
        bool same = list->count() == cell.entries.size();
        for (int i = 0; same && i < list->count(); ++i)
            same = list->itemText(i) == cell.entries.at(i);
        if (!same) {
            list->clear();
            list->addItems(cell.entries);
        }
        // An index of -1 shows the list without a selection.
        list->setCurrentIndex(cell.index);
    } else if (auto* box = qobject_cast<MaskedEdit*>(control)) {
        box->setMaskedText(cell.text);
    } else if (auto* check = qobject_cast<QAbstractButton*>(control)) {
        check->setChecked(cell.checked);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(cell.text);
    }
    control->setEnabled(cell.enabled);
    // Labels are left uncoloured; other controls take the cell's colour for row k.
    if (!qobject_cast<QLabel*>(control))
        FormColours::paint(control, cell.colour, k);
}

int widthFor(QWidget* control, const QString& text) {
    const int textWidth = control->fontMetrics().horizontalAdvance(text);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        // The style adds the frame and arrow to the text's size.
        const QSize size = list->style()->sizeFromContents(
            QStyle::CT_ComboBox, &option, QSize(textWidth, list->fontMetrics().height()), list);
        return size.width();
    }
    // Other controls get 8 pixels for their frame.
    return textWidth + 8;
}

} // namespace CellWidgets
