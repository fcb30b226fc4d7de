#pragma once

#include "image/shown_cell.h"

#include <QObject>
#include <QString>

class Document;
class Prompter;
class QWidget;
struct Message;

// What every editor form shares: help keys on focus, the menu colour of disabled dependent
// controls, the row colours of the channel grids, confirmations, labelled rows and a tab order
// that follows the layout. One kit per form, owned by the form.
class FormKit : public QObject {
    Q_OBJECT
public:
    FormKit(QWidget& form, Document& doc, Prompter& prompter);

    Document& document() { return doc_; }
    Prompter& prompter() { return prompter_; }

    // Focus on the widget makes key the current help topic.
    void setHelpKey(QWidget* widget, const QString& key);
    // While disabled, the widget is painted in the menu colour.
    void paintDisabledInMenuColour(QWidget* widget);
    // OK / Cancel with the message's icon and title, Cancel the default; true for OK.
    bool confirm(const Message& message);

    // Orders the tab chain of the form as its layout places the controls.
    static void orderTabsByLayout(QWidget& form);
    // A label (named labelName, buddy of field) beside its field, in one row.
    static QWidget* labelledRow(QWidget* parent, const QString& labelName, const QString& caption,
                                QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& form_;
    Document& doc_;
    Prompter& prompter_;
};

// The system colours by role, as the forms paint them.
namespace FormColours {
QColor menu();       // disabled dependent controls
QColor info();       // the stripe of odd channel rows (tooltip background)
QColor window();     // entries and lists of even channel rows
QColor buttonFace(); // check boxes
// The background of a cell in channel row k.
QColor cell(CellColour colour, int row);
// The text colour of a disabled control on background: the style's own disabled text where it
// reads at 4.5 : 1 or better, otherwise the nearest shade towards the enabled text that does.
// Greyed, but still readable: a disabled list shows a value the radio keeps.
QColor disabledText(const QColor& background);
// Paints a control's background (entries, lists, check boxes) with the cell's colour; a
// disabled control keeps it, so a disabled dependent list shows the menu colour, with readable
// text. A check box's own box keeps the style's colours, so a disabled one looks disabled.
void paint(QWidget* widget, CellColour colour, int row);
} // namespace FormColours
