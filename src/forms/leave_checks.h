#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The checks that run when the focus is about to leave a control of a form: by Tab or Backtab,
// and by a click on another control of the form that takes the focus. A check that refuses
// keeps the focus where it puts it (in the control, or in the control its rule names), and the
// Tab or the click does not happen. Moving the focus from code, or to another window, runs no
// check. A form that closes may run the focused control's check itself (checkFocused) and
// decides what its answer means.
class LeaveChecks : public QObject {
    Q_OBJECT
public:
    // True lets the focus go on; false means the check kept or moved the focus itself.
    using Check = std::function<bool()>;

    explicit LeaveChecks(QWidget& form);
    ~LeaveChecks() override;

    void add(QWidget* control, Check check);
    // Runs the check of the focused control, as leaving it would. True when it lets go (or
    // the focused control has no check).
    bool checkFocused();
    // Runs the check of the control that holds widget, as leaving it would: for a key that moves
    // the focus on its own terms (an arrow key in a grid). True when it lets go (or the control
    // has no check); false when the check kept or moved the focus.
    bool checkLeaving(QWidget* widget);
    // While a check runs (and shows its messages), a nested leave is not checked again.
    bool running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* checkedControlOf(QWidget* widget) const;
    bool pressLeaves(QWidget* widget, QWidget* from) const;
    bool runCheck(QWidget* control);

    QWidget& form_;
    QHash<QWidget*, Check> checks_;
    bool running_ = false;
    QPointer<QWidget> pendingLeave_; // left by a press that has not arrived yet
    bool pressChecked_ = false;      // the window's press was checked already
};
