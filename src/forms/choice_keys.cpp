#include "forms/choice_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace ChoiceKeys {

int find(const QStringList& entries, const QString& typed, int current) {
    const int count = static_cast<int>(entries.size());
    if (typed.isEmpty() || count == 0)
        return -1;
    auto startsWith = [&](int i, const QString& text) {
        return entries.at(i).simplified().startsWith(text, Qt::CaseInsensitive);
    };
    for (int i = 0; i < count; ++i) {
        if (startsWith(i, typed))
            return i;
    }
    // The same key again, where nothing starts with the repeated text: the next entry it starts.
    if (typed.size() > 1 && typed.count(typed.front()) == typed.size()) {
        const QString key = typed.left(1);
        const int from = current < 0 ? count - 1 : current;
        for (int step = 1; step <= count; ++step) {
            const int i = (from + step) % count;
            if (startsWith(i, key))
                return i;
        }
    }
    return -1;
}

namespace {

bool plainKey(const QKeyEvent* key) {
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A character to search with: printable, not the blank that opens the list.
bool searchKey(const QKeyEvent* key) {
    const QString text = key->text();
    return plainKey(key) && text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace();
}

// The keys with which a closed list steps through its entries.
bool stepKey(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return plainKey(key);
    default:
        return false;
    }
}

class ListKeys : public QObject {
public:
    ListKeys(QComboBox* list, Closed closed) : QObject(list), list_(list), closed_(closed) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_) {
            // The open list's entries live in a view that is made on first use; it is watched
            // from the moment the list could open, so twenty rows of lists open quickly.
            if (!viewWatched_ &&
                (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
                viewWatched_ = true;
                list_->view()->installEventFilter(this);
            }
            if (event->type() == QEvent::KeyPress && !list_->isEditable())
                return closedKey(static_cast<QKeyEvent*>(event));
            // Typing in a list the focus comes back to starts afresh.
            if (event->type() == QEvent::FocusIn)
                typed_.clear();
            if (event->type() == QEvent::Wheel && closed_ == Closed::OpensList) {
                event->ignore();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::KeyPress && watched == list_->view()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (searchKey(key)) {
                highlight(key);
                return true;
            }
        }
        return false;
    }

private:
    bool closedKey(QKeyEvent* key) {
        if (closed_ == Closed::OpensList) {
            if (stepKey(key)) {
                list_->showPopup();
                return true;
            }
            if (searchKey(key)) {
                list_->showPopup();
                highlight(key);
                return true;
            }
            return false;
        }
        if (!searchKey(key))
            return false;
        const int found = search(key, list_->currentIndex());
        if (found < 0) {
            QApplication::beep();
        } else if (found != list_->currentIndex()) {
            // As a choice with the mouse or from the open list: every change signal, once.
            list_->setCurrentIndex(found);
            emit list_->activated(found);
            emit list_->textActivated(list_->itemText(found));
        }
        return true;
    }

    // Marks the entry the key finds in the open list; Return or a click chooses it.
    void highlight(const QKeyEvent* key) {
        QAbstractItemView* view = list_->view();
        const int found = search(key, view->currentIndex().row());
        if (found < 0) {
            QApplication::beep();
            return;
        }
        view->setCurrentIndex(
            list_->model()->index(found, list_->modelColumn(), list_->rootModelIndex()));
    }

    int search(const QKeyEvent* key, int current) {
        // The window system stamps real key presses; keys made by a program may carry no stamp,
        // and then the time they arrive counts.
        const qint64 interval = QApplication::keyboardInputInterval();
        bool goesOn = false;
        if (key->timestamp() != 0 && lastStamp_ != 0)
            goesOn = qint64(key->timestamp() - lastStamp_) <= interval;
        else
            goesOn = sinceLast_.isValid() && sinceLast_.elapsed() <= interval;
        lastStamp_ = key->timestamp();
        sinceLast_.start();
        typed_ = goesOn && !typed_.isEmpty() ? typed_ + key->text() : key->text();

        QStringList entries;
        for (int i = 0; i < list_->count(); ++i)
            entries << list_->itemText(i);
        return find(entries, typed_, current);
    }

    QComboBox* list_;
    Closed closed_;
    bool viewWatched_ = false;
    QString typed_;
    quint64 lastStamp_ = 0;
    QElapsedTimer sinceLast_;
};

class OptionArrows : public QObject {
public:
    explicit OptionArrows(QButtonGroup* group) : QObject(group), group_(group) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
        }
        const QList<QAbstractButton*> buttons = group_->buttons();
        for (qsizetype i = buttons.indexOf(static_cast<QAbstractButton*>(watched)) + step;
             i >= 0 && i < buttons.size(); i += step) {
            QAbstractButton* next = buttons.at(i);
            if (next->isVisible() && next->isEnabled()) {
                next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }

private:
    QButtonGroup* group_;
};

} // namespace

void install(QComboBox* list, Closed closed) {
    new ListKeys(list, closed);
}

void arrowsOnlyMoveFocus(QButtonGroup* group) {
    auto* arrows = new OptionArrows(group);
    for (QAbstractButton* button : group->buttons())
        button->installEventFilter(arrows);
}

} // namespace ChoiceKeys
