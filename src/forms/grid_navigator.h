#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>
#include <functional>

class LeaveChecks;
class QKeyEvent;
class QWidget;

// The arrow keys of a channel grid, as in a spreadsheet. Up and Down go to the same column of
// the row above or below (past rows where that cell is disabled); Left and Right go to the
// previous or next control of the row from a list or a check box, and keep their meaning inside
// an entry box. Each move leaves the control through its leave check, as Tab does: a check that
// refuses keeps the focus where it put it. No arrow key changes a list's value: a closed list
// changes by typing, from its open list (Alt+Down, F4) or with the mouse, so the page keys,
// Home and End do nothing on it either. Shift+Up and Shift+Down move as Up and Down do and tell
// the grid, which extends its selection of rows.
class GridNavigator : public QObject {
    Q_OBJECT
public:
    GridNavigator(LeaveChecks& checks, QObject* parent);

    // control sits in row k under grid column column; a row's controls are added in tab order.
    // Two controls may share a place (a code list and its NAC box): the one that can take the
    // focus counts.
    void add(QWidget* control, int k, int column);
    // Shift+Up or Shift+Down passed the leave check of row from: extend calls move, which puts
    // the focus into row to, and marks the rows.
    using Extender = std::function<void(int from, int to, const std::function<void()>& move)>;
    void setExtender(Extender extend) { extend_ = std::move(extend); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Place {
        int row;
        int column;
    };
    bool key(QWidget* control, const QKeyEvent* key);
    QWidget* vertical(const Place& from, int step) const;
    QWidget* horizontal(QWidget* control, const Place& from, int step) const;
    void go(QWidget* from, const std::function<QWidget*()>& target, int step, bool extend = false);

    LeaveChecks& checks_;
    Extender extend_;
    QHash<QWidget*, Place> places_;
    QVector<QList<QWidget*>> rows_;           // each row's controls in tab order
    QVector<QVector<QList<QWidget*>>> cells_; // [row][column]: the controls of a place
};
