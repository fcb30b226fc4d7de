/*
 * Builds the main window's menus and a fixed table of commands, and creates actions for a command
 * only when enable() gives it a handler. The constructor makes the five menus and lists the
 * commands in menu order. On a command's first enable(), insertInOrder() creates its menu item and
 * any toolbar button and places them among those already made. updateEnabled() combines a
 * command's availability with the transfer flag. updateMenuVisibility() hides any menu that has no
 * items. Commands are found by menu item object name or toolbar key, using a linear search.
 */
#include "shell/command_table.h"

#include "models/model_profile.h"
#include "shell/toolbar_icons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

CommandTable::CommandTable(QMainWindow& window, QToolBar& toolbar, const ModelProfile& profile)
    : QObject(&window), window_(window), toolbar_(toolbar) {
    // Each pair is an object name and a caption. menus_ keeps this order, and menu() finds a menu
    // by its name.
    const QList<QPair<QString, QString>> menus = {
        {QStringLiteral("mnuFile"), QStringLiteral("&File")},
        {QStringLiteral("mnuEdit"), QStringLiteral("&Edit")},
        {QStringLiteral("mnuData"), QStringLiteral("&Data")},
        {QStringLiteral("mnuTransfer"), QStringLiteral("&Transfer")},
        {QStringLiteral("mnuHelp"), QStringLiteral("&Help")}};
    for (const auto& [name, caption] : menus) {
        QMenu* m = window_.menuBar()->addMenu(caption);
        m->setObjectName(name);
        menus_ << m;
    }

    // Each entry below fills Command's fields in declaration order: menu, item, caption,
    // shortcuts, toolbar key, tooltip and blocked-during-transfer. The handler and both actions
    // are left empty. Only Keep Backups goes on to set available and checkable.
    const QString radio = profile.toolbarRadioName;
    // The Qt::Key values for letters equal their uppercase ASCII codes, so ctrl('O') is Ctrl+O;
    // only uppercase letters are passed.
    auto ctrl = [](char key) { return QKeySequence(Qt::CTRL | Qt::Key(key)); };
    // Menu order first; the toolbar keeps its own order below. Ctrl+X and Ctrl+C keep their
    // meanings (Exit, Common Data): the edit commands have no cut or copy.
    commands_ = {
        {"mnuFile", "mnuOpen", "&Open", {ctrl('O')}, "Open", "Open File", true, {}, {}, {}},
        {"mnuFile", "mnuOpenBackup", "Open &Backup\u2026", {}, {}, {}, true, {}, {}, {}},
        {"mnuFile", "mnuSave", "&Save", {ctrl('S')}, "Save", "Save File", true, {}, {}, {}},
        {"mnuFile", "mnuPrint", "&Print", {ctrl('P')}, "Print", "Print", true, {}, {}, {}},
        {"mnuFile", "mnuExportChannels", "&Export Channels\u2026", {}, {}, {}, false, {}, {}, {}},
        {"mnuFile", "mnuImportChannels", "&Import Channels\u2026", {}, {}, {}, true, {}, {}, {}},
        {"mnuFile", "mnuExit", "E&xit", {ctrl('X')}, {}, {}, false, {}, {}, {}},
        {"mnuEdit", "mnuUndo", "&Undo", {ctrl('Z')}, "Undo", "Undo", true, {}, {}, {}},
        {"mnuEdit",
         "mnuRedo",
         "&Redo",
         {ctrl('Y'), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         "Redo",
         "Redo",
         true,
         {},
         {},
         {}},
        // The channel grid's commands: the grid has their keys (see ChannelForm), the items show
        // them, and they are there while a channel editor is open.
        {"mnuEdit", "mnuCopyChannels", "&Copy Channels", {}, {}, {}, true, {}, {}, {}},
        {"mnuEdit", "mnuPasteChannels", "&Paste Channels", {}, {}, {}, true, {}, {}, {}},
        {"mnuEdit", "mnuFillDown", "Fill &Down", {}, {}, {}, true, {}, {}, {}},
        {"mnuEdit", "mnuInsertChannel", "&Insert Channel", {}, {}, {}, true, {}, {}, {}},
        {"mnuEdit", "mnuDeleteChannel", "De&lete Channel", {}, {}, {}, true, {}, {}, {}},
        {"mnuEdit", "mnuMoveChannelUp", "&Move Channel Up", {}, {}, {}, true, {}, {}, {}},
        {"mnuEdit", "mnuMoveChannelDown", "Move Channel Do&wn", {}, {}, {}, true, {}, {}, {}},
        {"mnuData",
         "mnuCommonData",
         "&Common Data",
         {ctrl('C')},
         "Common Data",
         "Edit Common Data",
         true,
         {},
         {},
         {}},
        {"mnuData",
         "mnuChanData",
         "&Frequencies",
         {ctrl('F')},
         "Frequencies",
         "Edit Frequencies",
         true,
         {},
         {},
         {}},
        // Ours, after the described Data items; no shortcut.
        {"mnuData", "mnuCheckConfig", "C&heck Configuration", {}, {}, {}, true, {}, {}, {}},
        {"mnuTransfer",
         "mnuDownload",
         "Send &Upload",
         {ctrl('U')},
         "Download",
         "Send Data to " + radio,
         true,
         {},
         {},
         {}},
        {"mnuTransfer",
         "mnuUpload",
         "Receive &Download",
         {ctrl('D')},
         "Upload",
         "Read From " + radio,
         true,
         {},
         {},
         {}},
        {"mnuTransfer", "mnuCommport", "&Comm Port", {}, {}, {}, true, {}, {}, {}},
        {"mnuTransfer", "mnuCompareRadio", "Compare with &Radio", {}, {}, {}, true, {}, {}, {}},
        {"mnuTransfer",
         "mnuKeepBackups",
         "Keep &Backups",
         {},
         {},
         {},
         false,
         {},
         {},
         {},
         true,
         true},
        {"mnuHelp", "mnuHelp2", "Help", {}, "Help", "Help", false, {}, {}, {}},
        {"mnuHelp", "mnuSupport", "Remote Technical Support", {}, {}, {}, false, {}, {}, {}},
    };
    // No command is enabled yet, so every menu starts hidden.
    updateMenuVisibility();
}

QMenu* CommandTable::menu(const QString& name) const {
    for (QMenu* m : menus_) {
        if (m->objectName() == name)
            return m;
    }
    return nullptr;
}

// Only the first command with that menuItem is touched, and an unknown name does nothing. Calling
// it again for the same command replaces the handler without creating a second action.
void CommandTable::enable(const QString& menuItem, std::function<void()> handler) {
    for (int i = 0; i < commands_.size(); ++i) {
        Command& c = commands_[i];
        if (c.menuItem != menuItem)
            continue;
        c.handler = std::move(handler);
        if (!c.menuAction)
            insertInOrder(i);
        updateEnabled(c);
        updateMenuVisibility();
        return;
    }
}

// Puts the command's menu item and toolbar button before the next enabled command that comes
// after it, so the order never depends on the order in which commands were enabled.
void CommandTable::insertInOrder(int index) {
    Command& c = commands_[index];
    const QIcon icon = ToolbarIcons::icon(c.toolbarKey, window_.style());

    // The actions are parented to the window, and the menu and toolbar actions share one icon.
    c.menuAction = new QAction(icon, c.caption, &window_);
    c.menuAction->setObjectName(c.menuItem);
    c.menuAction->setShortcuts(c.shortcuts);
    c.menuAction->setCheckable(c.checkable);
    // The lambda captures the index rather than a pointer to the Command. commands_ is only
    // assigned in the constructor, so the index stays valid. The handler is looked up at trigger
    // time, so a later enable() takes effect.
    connect(c.menuAction, &QAction::triggered, this, [this, index] {
        if (commands_[index].handler && commands_[index].menuAction->isEnabled())
            commands_[index].handler();
    });
    QAction* menuBefore = nullptr;
    // The loop stops at the first later command in the same menu that already has an action. For
    // example, enabling mnuSave while mnuOpen and mnuPrint exist puts Save before Print. With none
    // found, insertAction(nullptr, ...) appends the item.
    for (int j = index + 1; j < commands_.size() && !menuBefore; ++j) {
        if (commands_[j].menu == c.menu)
            menuBefore = commands_[j].menuAction;
    }
    menu(c.menu)->insertAction(menuBefore, c.menuAction);

    if (c.toolbarKey.isEmpty())
        return;
    // The toolbar order differs from the menu order: Print follows Redo, and Upload comes before
    // Download.
    static const QStringList toolbarOrder = {"Open",     "Save",        "Undo",        "Redo",
                                             "Print",    "Frequencies", "Common Data", "Upload",
                                             "Download", "Help"};
    c.toolbarAction = new QAction(icon, c.toolbarKey, &window_);
    c.toolbarAction->setObjectName(c.toolbarKey);
    c.toolbarAction->setToolTip(c.tooltip);
    const QString key = c.toolbarKey;
    // The button goes through runToolbarKey(), so it always uses the command's current handler and
    // enabled state.
    connect(c.toolbarAction, &QAction::triggered, this, [this, key] { runToolbarKey(key); });
    QAction* toolBefore = nullptr;
    // As with the menu, the button goes before the first later key in toolbarOrder that already
    // has a button, or at the end.
    for (int k = toolbarOrder.indexOf(key) + 1; k < toolbarOrder.size() && !toolBefore; ++k)
        toolBefore = toolbarAction(toolbarOrder[k]);
    toolbar_.insertAction(toolBefore, c.toolbarAction);
}

void CommandTable::setChecked(const QString& menuItem, bool checked) {
    if (QAction* action = menuAction(menuItem))
        action->setChecked(checked);
}

void CommandTable::updateMenuVisibility() {
    // A menu is shown only once it holds at least one action.
    for (QMenu* m : menus_)
        m->menuAction()->setVisible(!m->actions().isEmpty());
}

void CommandTable::runToolbarKey(const QString& key) {
    for (const Command& c : commands_) {
        // The first command with that key wins; if it has no handler or its button is disabled,
        // nothing runs.
        if (c.toolbarKey == key && c.handler && c.toolbarAction && c.toolbarAction->isEnabled()) {
            c.handler();
            return;
        }
    }
}

void CommandTable::setTransferActive(bool active) {
    // The flag is kept, so commands enabled later also pick it up through updateEnabled().
    transferActive_ = active;
    for (Command& c : commands_)
        updateEnabled(c);
}

void CommandTable::setAvailable(const QString& menuItem, bool available) {
    if (Command* c = find(menuItem)) {
        // This is stored even before the command has actions, so enable() applies it later through
        // updateEnabled().
        c->available = available;
        updateEnabled(*c);
    }
}

void CommandTable::setTexts(const QString& menuItem, const QString& caption,
                            const QString& tooltip) {
    Command* c = find(menuItem);
    if (!c)
        return;
    // The stored texts are used by insertInOrder() if the actions do not exist yet. The tooltip
    // reaches only the toolbar button.
    c->caption = caption;
    c->tooltip = tooltip;
    if (c->menuAction)
        c->menuAction->setText(caption);
    if (c->toolbarAction)
        c->toolbarAction->setToolTip(tooltip);
}

void CommandTable::updateEnabled(Command& c) {
    // For example, Open is blocked during transfer, so it is disabled while a transfer runs even
    // when available. Exit is not blocked, so it stays enabled.
    const bool enabled = c.available && !(transferActive_ && c.blockedDuringTransfer);
    if (c.menuAction)
        c.menuAction->setEnabled(enabled);
    if (c.toolbarAction)
        c.toolbarAction->setEnabled(enabled);
}

CommandTable::Command* CommandTable::find(const QString& menuItem) {
    for (Command& c : commands_) {
        if (c.menuItem == menuItem)
            return &c;
    }
    return nullptr;
}

// The result is nullptr both for an unknown name and for a command not yet enabled.
QAction* CommandTable::menuAction(const QString& menuItem) const {
    for (const Command& c : commands_) {
        if (c.menuItem == menuItem)
            return c.menuAction;
    }
    return nullptr;
}

QAction* CommandTable::toolbarAction(const QString& key) const {
    for (const Command& c : commands_) {
        if (c.toolbarKey == key)
            return c.toolbarAction;
    }
    return nullptr;
}
