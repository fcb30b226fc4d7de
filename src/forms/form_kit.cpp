#include "forms/form_kit.h"

#include "forms/prompter.h"
#include "models/document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <vector>

namespace {

const char* const HelpKeyProperty = "lmdHelpKey";
const char* const MenuWhenDisabledProperty = "lmdMenuWhenDisabled";

// Collects the focusable controls of a layout in the order they are laid out.
void collectFocusChain(QLayout* layout, QList<QWidget*>& chain) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            collectFocusChain(inner, chain);
        } else if (QWidget* w = item->widget()) {
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w;
            if (w->layout())
                collectFocusChain(w->layout(), chain);
        }
    }
}

// Relative luminance and contrast ratio as the usual accessibility guidelines define them.
qreal luminance(const QColor& c) {
    auto linear = [](qreal v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

qreal contrast(const QColor& a, const QColor& b) {
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor blend(const QColor& from, const QColor& to, qreal t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// The disabled text roles on background. A check box draws its mark in the text colour: there
// only the caption is made readable, so the mark stays greyed.
void setReadableDisabledText(QPalette& palette, const QColor& background, bool checkBox) {
    const QColor text = FormColours::disabledText(background);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, text);
    if (checkBox)
        return;
    palette.setColor(QPalette::Disabled, QPalette::Text, text);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, text);
}

} // namespace

FormKit::FormKit(QWidget& form, Document& doc, Prompter& prompter)
    : QObject(&form), form_(form), doc_(doc), prompter_(prompter) {}

void FormKit::setHelpKey(QWidget* widget, const QString& key) {
    widget->setProperty(HelpKeyProperty, key);
    widget->installEventFilter(this);
}

void FormKit::paintDisabledInMenuColour(QWidget* widget) {
    const QColor menu = FormColours::menu();
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(QPalette::Disabled, role, menu);
    setReadableDisabledText(palette, menu, qobject_cast<QAbstractButton*>(widget) != nullptr);
    widget->setPalette(palette);
    // Boxes and labels draw no background of their own: fill it while they are disabled only,
    // so an enabled one still blends with its frame.
    widget->setProperty(MenuWhenDisabledProperty, true);
    widget->setAutoFillBackground(!widget->isEnabled());
    widget->installEventFilter(this);
}

bool FormKit::confirm(const Message& message) {
    // Cancel is the default: what is confirmed here resets data.
    return prompter_.ask(message, MessageButtons::OkCancel, Answer::Cancel) == Answer::Ok;
}

void FormKit::orderTabsByLayout(QWidget& form) {
    QList<QWidget*> chain;
    if (form.layout())
        collectFocusChain(form.layout(), chain);
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

QWidget* FormKit::labelledRow(QWidget* parent, const QString& labelName, const QString& caption,
                              QWidget* field) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, row);
    label->setObjectName(labelName);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(field);
    return row;
}

bool FormKit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange &&
        watched->property(MenuWhenDisabledProperty).toBool()) {
        auto* widget = static_cast<QWidget*>(watched);
        widget->setAutoFillBackground(!widget->isEnabled());
    }
    if (event->type() == QEvent::FocusIn) {
        const QVariant key = watched->property(HelpKeyProperty);
        if (key.isValid())
            doc_.helpTopic = key.toString();
    }
    return QObject::eventFilter(watched, event);
}

namespace FormColours {

QColor menu() {
    return QApplication::palette("QMenu").color(QPalette::Window);
}

QColor info() {
    return QApplication::palette().color(QPalette::ToolTipBase);
}

QColor window() {
    return QApplication::palette().color(QPalette::Base);
}

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

QColor cell(CellColour colour, int row) {
    switch (colour) {
    case CellColour::Menu:
        return menu();
    case CellColour::ButtonFace:
        return buttonFace();
    case CellColour::Row:
        break;
    }
    return row % 2 == 1 ? info() : window();
}

QColor disabledText(const QColor& background) {
    constexpr qreal Readable = 4.5;
    const QPalette app = QApplication::palette();
    const QColor greyed = app.color(QPalette::Disabled, QPalette::Text);
    const QColor enabled = app.color(QPalette::Active, QPalette::Text);
    // Every cell of a grid asks on each repaint, and a form has only a few backgrounds: the
    // answer is kept per background and palette rather than searched again.
    struct Known {
        QRgb background, greyed, enabled;
        QColor text;
    };
    static std::vector<Known> known;
    for (const Known& k : known) {
        if (k.background == background.rgba() && k.greyed == greyed.rgba() &&
            k.enabled == enabled.rgba())
            return k.text;
    }
    QColor text = enabled;
    for (int step = 0; step <= 32; ++step) {
        const QColor candidate = blend(greyed, enabled, step / 32.0);
        if (contrast(candidate, background) >= Readable) {
            text = candidate;
            break;
        }
    }
    if (known.size() >= 64) // a theme changed many times: start again
        known.clear();
    known.push_back({background.rgba(), greyed.rgba(), enabled.rgba(), text});
    return text;
}

void paint(QWidget* widget, CellColour colour, int row) {
    const QColor background = cell(colour, row);
    QPalette palette = widget->palette();
    const bool checkBox = qobject_cast<QAbstractButton*>(widget) != nullptr;
    // Entries and lists draw their face from Base (edit field) or Button (closed list); check
    // boxes their background from Window. All groups: a disabled list shows the colour it was
    // given. A check box draws its box from Base: that stays the style's, white while enabled
    // and greyed while disabled.
    const auto roles =
        checkBox ? QList<QPalette::ColorRole>{QPalette::Window}
                 : QList<QPalette::ColorRole>{QPalette::Base, QPalette::Button, QPalette::Window};
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : roles)
            palette.setColor(group, role, background);
    }
    setReadableDisabledText(palette, background, checkBox);
    // Text on the info colour must stay readable whatever the desktop theme is.
    if (colour == CellColour::Row && row % 2 == 1) {
        const QColor text = QApplication::palette().color(QPalette::ToolTipText);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Text, text);
            palette.setColor(group, QPalette::ButtonText, text);
        }
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(qobject_cast<QAbstractButton*>(widget) != nullptr);
}

} // namespace FormColours
