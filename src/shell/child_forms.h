#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

struct DocumentState;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The main window's child windows by short name ("Help", "Com", "ChanData", "SysData", "Sram",
// "Offset", "Check"). Each is created when opened and destroyed when closed.
class ChildForms : public QObject {
    Q_OBJECT
public:
    explicit ChildForms(QMdiArea& area);

    // Puts form into a new child window, centred in the main window's client area, and shows it.
    QMdiSubWindow* show(const QString& shortName, QWidget* form);
    // The open form of that name, or nullptr.
    QWidget* form(const QString& shortName) const;
    QMdiSubWindow* window(const QString& shortName) const;
    // Brings an open form to the front; false when it is not open.
    bool bringToFront(const QString& shortName);
    // Closes every child window in the fixed order, except the one named keep. A form may refuse
    // (an entry it cannot take yet): then the windows after it stay open too and the result is
    // false, so the command that asked must not go on.
    bool closeAll(const QString& keep);

    // Undo and redo: the open forms that show the document put back what their boxes showed
    // before an entry still being typed (false: there was none), and show a new state.
    bool revertTypedEntries();
    void reloadDocument(const DocumentState& previous);
    // The box of an open form that holds such an entry, as its edit is named; empty: none.
    QString typedEntryLabel() const;

    // Left = client width / 2 - child width / 2, top = client height / 3 - child height / 2;
    // a negative top becomes 500 twips. Never above or left of the client area, and moved up
    // where the form would otherwise end below it.
    void center(QMdiSubWindow* window) const;

signals:
    // A box of an open form got or lost an entry, or a form with one went.
    void typedEntriesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea& area_;
    QMap<QString, QPointer<QMdiSubWindow>> windows_;
};
