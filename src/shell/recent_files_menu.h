#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class AppSettings;
class QAction;
class QMenu;

// The recent-files entries of the File menu: "&1 name" to "&4 name", most recent first, between
// two separators just above Exit (none of it shows while the list is empty). The entries come
// from the settings each time the menu opens, and are usable when File > Open is.
class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(QMenu& fileMenu, AppSettings& settings,
                    std::function<void(const QString& path)> open, QObject* parent = nullptr);

    void refresh();

    // "&1 RADIO.L47": the number is the access key; an "&" in the name is shown as one.
    static QString entryText(int index, const QString& path);

private:
    QAction* menuItem(const QString& objectName) const;

    QMenu& menu_;
    AppSettings& settings_;
    std::function<void(const QString&)> open_;
    QAction* separatorAbove_;
    QAction* separatorBelow_;
    QList<QAction*> entries_;
};
