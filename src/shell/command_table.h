#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
struct ModelProfile;

// The main window's menus and toolbar. Every command has a fixed place; a command appears only
// once it is enabled with a handler, so the window never shows an item that does nothing.
class CommandTable : public QObject {
    Q_OBJECT
public:
    CommandTable(QMainWindow& window, QToolBar& toolbar, const ModelProfile& profile);

    // Shows the command (by its menu item's object name, e.g. "mnuOpen") in its place.
    void enable(const QString& menuItem, std::function<void()> handler);
    // A command shown with a check mark (a setting that the menu switches on and off): its
    // handler runs after each click with the mark already changed.
    void setChecked(const QString& menuItem, bool checked);
    // Runs the command of a toolbar key; an unknown key, or one not enabled, does nothing.
    void runToolbarKey(const QString& key);
    // While a transfer runs, the commands that use the port or replace the image are disabled.
    void setTransferActive(bool active);
    // A command that has nothing to do right now (Undo with no step) is shown disabled.
    void setAvailable(const QString& menuItem, bool available);
    // Changes the menu caption and the toolbar tooltip ("&Undo Band", "Undo Band").
    void setTexts(const QString& menuItem, const QString& caption, const QString& tooltip);

    QAction* menuAction(const QString& menuItem) const;
    QAction* toolbarAction(const QString& key) const;

private:
    struct Command {
        QString menu;     // object name of the menu
        QString menuItem; // object name of the menu item
        QString caption;
        QList<QKeySequence> shortcuts; // the first is the one the menu shows
        QString toolbarKey;            // empty: not on the toolbar
        QString tooltip;
        bool blockedDuringTransfer = false;
        std::function<void()> handler;
        QAction* menuAction = nullptr;
        QAction* toolbarAction = nullptr;
        bool available = true; // false: shown disabled, there is nothing to do
        bool checkable = false;
    };

    QMenu* menu(const QString& name) const;
    void insertInOrder(int index);
    void updateMenuVisibility();
    void updateEnabled(Command& c);
    Command* find(const QString& menuItem);

    QMainWindow& window_;
    QToolBar& toolbar_;
    QList<QMenu*> menus_;
    QList<Command> commands_;
    bool transferActive_ = false;
};
