/*
 * Keeps a fixed set of MaxRecentFiles actions, owned by this object. Each time the File menu is
 * about to show, it reinserts one action per recent path from the settings, between two separators
 * just above Exit. Choosing an entry passes its stored path to open_. The entries are enabled only
 * while mnuOpen is enabled, or always when the menu has no mnuOpen.
 */
#include "shell/recent_files_menu.h"

#include "models/app_settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

// The actions are made once and parented to this object, so they are deleted with it; refresh only
// moves them in and out of the menu.
RecentFilesMenu::RecentFilesMenu(QMenu& fileMenu, AppSettings& settings,
                                 std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), menu_(fileMenu), settings_(settings), open_(std::move(open)),
      separatorAbove_(new QAction(this)), separatorBelow_(new QAction(this)) {
    separatorAbove_->setSeparator(true);
    separatorBelow_->setSeparator(true);
    for (int i = 0; i < AppSettings::MaxRecentFiles; ++i) {
        auto* entry = new QAction(this);
        entry->setObjectName(QStringLiteral("mnuRecent_%1").arg(i));
        // The path is read when the entry is chosen, so a list changed meanwhile is honoured.
        connect(entry, &QAction::triggered, this, [this, entry] {
            const QString path = entry->data().toString();
            if (!path.isEmpty() && entry->isEnabled())
                open_(path);
        });
        entries_ << entry;
    }
    menu_.setToolTipsVisible(true);
    connect(&menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    refresh();
}

// Only the file name is shown, with each "&" doubled. For index 0 and "/d/A&B.L47" the text is "&1
// A&&B.L47", which shows as "1 A&B.L47" with 1 as the access key.
QString RecentFilesMenu::entryText(int index, const QString& path) {
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

// A linear search by object name; it returns null when no action in the menu has that name.
QAction* RecentFilesMenu::menuItem(const QString& objectName) const {
    for (QAction* action : menu_.actions()) {
        if (action->objectName() == objectName)
            return action;
    }
    return nullptr;
}

void RecentFilesMenu::refresh() {
    const QStringList paths = settings_.recentFiles();
    const QAction* open = menuItem(QStringLiteral("mnuOpen"));
    // A menu without an Open item counts as usable.
    const bool usable = !open || open->isEnabled();

    // Placed anew each time, so commands added to the menu later still sit above the list.
    QAction* exit = menuItem(QStringLiteral("mnuExit"));
    // Removing every entry first keeps an action from being inserted twice.
    menu_.removeAction(separatorAbove_);
    for (QAction* entry : entries_)
        menu_.removeAction(entry);
    menu_.removeAction(separatorBelow_);
    // Entries past the current list lose their path, so a trigger on one of them does nothing.
    // With two paths, entries 2 and 3 are cleared.
    for (int i = int(paths.size()); i < entries_.size(); ++i)
        entries_[i]->setData(QString());
    if (paths.isEmpty())
        return;

    // When Exit is missing, exit is null and insertAction appends at the end of the menu.
    menu_.insertAction(exit, separatorAbove_);
    // At most entries_.size() paths are shown, even if the settings hold more.
    for (int i = 0; i < paths.size() && i < entries_.size(); ++i) {
        QAction* entry = entries_[i];
        entry->setText(entryText(i, paths[i]));
        entry->setData(paths[i]);
        entry->setToolTip(QDir::toNativeSeparators(paths[i]));
        entry->setStatusTip(QDir::toNativeSeparators(paths[i]));
        entry->setEnabled(usable);
        menu_.insertAction(exit, entry);
    }
    menu_.insertAction(exit, separatorBelow_);
}
