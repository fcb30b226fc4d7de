#pragma once

#include "check/config_check.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Data > Check Configuration: the problems the check finds in the data, one line each
// (severity, channel, column, value, message). A double-click or Return on a line asks for the
// editor with the focus on that cell. The list follows the data: refresh() checks it again.
class CheckWindow : public QWidget {
    Q_OBJECT
public:
    explicit CheckWindow(std::function<ConfigCheck()> check, QWidget* parent = nullptr);

    // Checks the data again once the event loop is back (several changes make one check).
    void refresh();
    const ConfigCheck& shown() const { return check_; }

signals:
    // The technician wants to mend this problem.
    void problemChosen(const ConfigProblem& problem);

private:
    void runCheck();
    void choose(QTreeWidgetItem* item);

    std::function<ConfigCheck()> checkData_;
    ConfigCheck check_;
    bool refreshPending_ = false;
    QLabel* summary_;
    QTreeWidget* list_;
    QPushButton* goTo_;
};
