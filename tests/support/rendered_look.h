#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <cmath>

// What a control looks like as drawn (QWidget::grab), measured: the tests of the forms' looks
// check these figures, not the palettes the code set.
namespace RenderedLook {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
inline qreal luminance(QRgb rgb) {
    auto linear = [](int v) {
        const qreal c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

inline qreal contrast(QRgb a, QRgb b) {
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The area a list or an entry box draws its text in.
inline QRect textArea(QWidget* control) {
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        return list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .adjusted(1, 1, -1, -1);
    }
    return control->contentsRect().adjusted(2, 2, -2, -2);
}

// The colour most pixels of the area have.
inline QRgb background(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    }
    return most;
}

inline QImage image(QWidget* control) {
    return control->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .scaled(control->size()); // one pixel per device-independent pixel
}

// The background of the control's text area as drawn.
inline QColor textBackground(QWidget* control) {
    return QColor(background(image(control), textArea(control)));
}

// The contrast of the control's text as drawn: its text area's background against the pixel
// that stands out most from it (the core of a glyph). 1 when it shows no text.
inline qreal textContrast(QWidget* control) {
    const QImage shot = image(control);
    const QRect area = textArea(control);
    const QRgb back = background(shot, area);
    qreal most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            most = qMax(most, contrast(shot.pixel(x, y), back));
    }
    return most;
}

// The mean grey inside the outline of a check box's box: its fill, and its mark when checked.
inline qreal boxGrey(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()
                                ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)
                                .adjusted(3, 3, -3, -3);
    const QImage shot = image(box);
    qreal sum = 0;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x)
            sum += qGray(shot.pixel(x, y));
    }
    return sum / (indicator.width() * indicator.height());
}

// The same figure for the toolkit's own check box in the given state, as a dialog shows it.
inline qreal plainBoxGrey(bool checked, bool enabled, const QSize& size) {
    QCheckBox plain;
    plain.resize(size);
    plain.setChecked(checked);
    plain.setEnabled(enabled);
    return boxGrey(&plain);
}

// A check box drawn flat: the plain frame in the text colour around its whole rectangle.
inline bool looksFlat(QCheckBox* box) {
    const QImage shot = image(box);
    const QRgb frame = box->palette().color(QPalette::WindowText).rgb();
    for (const QPoint& corner : {QPoint(0, 0), QPoint(shot.width() - 1, shot.height() - 1)}) {
        if (shot.pixel(corner) != frame)
            return false;
    }
    return true;
}

} // namespace RenderedLook
