#include "shell/child_forms.h"

#include "forms/document_form.h"
#include "forms/twips.h"

#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
const QStringList CloseOrder = {QStringLiteral("Help"),     QStringLiteral("Com"),
                                QStringLiteral("ChanData"), QStringLiteral("SysData"),
                                QStringLiteral("Sram"),     QStringLiteral("Offset"),
                                QStringLiteral("Check")};
} // namespace

ChildForms::ChildForms(QMdiArea& area) : QObject(&area), area_(area) {}

QMdiSubWindow* ChildForms::show(const QString& shortName, QWidget* form) {
    auto* sub =
        area_.addSubWindow(form, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(shortName);
    // A form ends itself with close() or, for a dialog, accept()/reject(); its child window
    // must go with it.
    form->installEventFilter(this);
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        QPointer<QMdiSubWindow> guarded(sub);
        connect(dialog, &QDialog::finished, sub, [guarded] {
            if (guarded)
                guarded->close();
        });
    }
    if (auto* document = dynamic_cast<DocumentForm*>(form)) {
        QPointer<ChildForms> self(this);
        document->watchTypedEntries([self] {
            if (self)
                emit self->typedEntriesChanged();
        });
        // Queued: the Edit menu asks the open forms, and this one must be gone by then.
        connect(sub, &QObject::destroyed, this, &ChildForms::typedEntriesChanged,
                Qt::QueuedConnection);
    }
    windows_.insert(shortName, sub);
    sub->adjustSize();
    center(sub);
    sub->show();
    area_.setActiveSubWindow(sub);
    return sub;
}

bool ChildForms::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        for (const QPointer<QMdiSubWindow>& sub : windows_) {
            if (sub && sub->widget() == watched && !sub->isHidden()) {
                // The form may still refuse the close it is being asked for; only a form that
                // went takes its child window along.
                QPointer<QWidget> form(static_cast<QWidget*>(watched));
                QPointer<QMdiSubWindow> window(sub);
                QMetaObject::invokeMethod(
                    sub,
                    [form, window] {
                        if (window && (!form || form->isHidden()))
                            window->close();
                    },
                    Qt::QueuedConnection);
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

QMdiSubWindow* ChildForms::window(const QString& shortName) const {
    const QPointer<QMdiSubWindow> sub = windows_.value(shortName);
    return (sub && !sub->isHidden()) ? sub.data() : nullptr;
}

QWidget* ChildForms::form(const QString& shortName) const {
    QMdiSubWindow* sub = window(shortName);
    return sub ? sub->widget() : nullptr;
}

bool ChildForms::bringToFront(const QString& shortName) {
    QMdiSubWindow* sub = window(shortName);
    if (!sub)
        return false;
    if (sub->isMinimized())
        sub->showNormal();
    area_.setActiveSubWindow(sub);
    sub->raise();
    return true;
}

bool ChildForms::closeAll(const QString& keep) {
    for (const QString& name : CloseOrder) {
        if (name == keep)
            continue;
        if (QMdiSubWindow* sub = window(name)) {
            if (!sub->close())
                return false;
            windows_.remove(name);
        }
    }
    return true;
}

bool ChildForms::revertTypedEntries() {
    bool reverted = false;
    for (const QString& name : CloseOrder) {
        if (auto* form = dynamic_cast<DocumentForm*>(this->form(name)))
            reverted = form->revertTypedEntries() || reverted;
    }
    return reverted;
}

QString ChildForms::typedEntryLabel() const {
    for (const QString& name : CloseOrder) {
        if (const auto* form = dynamic_cast<const DocumentForm*>(this->form(name))) {
            const QString label = form->typedEntryLabel();
            if (!label.isEmpty())
                return label;
        }
    }
    return {};
}

void ChildForms::reloadDocument(const DocumentState& previous) {
    for (const QString& name : CloseOrder) {
        if (auto* form = dynamic_cast<DocumentForm*>(this->form(name)))
            form->reload(previous);
    }
}

// The form's top and left always stay inside the client area, where its caption and its first
// fields are; what does not fit is reached with the area's scroll bars. A form that fits is
// moved up rather than left with its OK button below the edge.
void ChildForms::center(QMdiSubWindow* window) const {
    const QSize client = area_.viewport()->size();
    const int left = qMax(0, client.width() / 2 - window->width() / 2);
    int top = client.height() / 3 - window->height() / 2;
    if (top < 0)
        top = Twips::toPixels(500, area_.logicalDpiY());
    if (window->height() <= client.height() && top + window->height() > client.height())
        top = client.height() - window->height();
    window->move(left, top);
}
