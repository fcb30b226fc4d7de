/*
 * Keeps four status-bar labels in step with a Document and the port setting. The constructor makes
 * and places the labels. refresh rereads the document. setPort stores the setting so the event
 * filter on the top-level window can look the device up again whenever the window becomes active.
 * Notes use the bar's temporary message, which covers the normal widgets, here only the file
 * label.
 */
#include "shell/status_line.h"

#include "models/document.h"
#include "shell/shell_text.h"
#include "transfer/port_check.h"
#include "transfer/port_text.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

namespace {
// The label is parented to the bar, which owns it. Plain text keeps a file or radio name from
// being read as rich text.
QLabel* item(QStatusBar& bar, const QString& name) {
    auto* label = new QLabel(&bar);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // Room between the items, which the style draws without frames.
    label->setContentsMargins(6, 0, 6, 0);
    return label;
}
} // namespace

// The StatusLine is a child of the bar, so it goes when the labels go. Only a reference to doc is
// kept, so the document must outlive it.
StatusLine::StatusLine(QStatusBar& bar, const Document& doc)
    : QObject(&bar), bar_(bar), doc_(doc), file_(item(bar, QStringLiteral("lblStatusFile"))),
      modified_(item(bar, QStringLiteral("lblStatusModified"))),
      radio_(item(bar, QStringLiteral("lblStatusRadio"))),
      port_(item(bar, QStringLiteral("lblStatusPort"))) {
    bar.setObjectName(QStringLiteral("StatusBar1"));
    // Stretch 1 gives the file label all room the permanent items leave. As the only normal
    // widget, it is what a temporary message hides.
    bar.addWidget(file_, 1);
    // "Modified" comes and goes left of the others, so they keep their places.
    bar.addPermanentWidget(modified_);
    bar.addPermanentWidget(radio_);
    bar.addPermanentWidget(port_);
    modified_->setText(StatusText::modified());
    port_->setToolTip(QStringLiteral("The programming port: Transfer > Comm Port"));
    refresh();
    // Activation changes reach the window, not the bar, so the filter goes there. A bar with no
    // parent is its own window(), and then nothing is installed.
    if (QWidget* window = bar.window(); window && window != &bar)
        window->installEventFilter(this);
}

void StatusLine::refresh() {
    file_->setText(StatusText::file(doc_));
    file_->setToolTip(doc_.filePath.isEmpty() ? QString()
                                              : QDir::toNativeSeparators(doc_.filePath));
    radio_->setText(StatusText::modelAndBand(doc_));
    modified_->setVisible(!doc_.dataSaved);
}

void StatusLine::setPort(const QString& portSetting) {
    portSetting_ = portSetting;
    // describePort runs on every call, so a numbered port is matched again against the devices
    // present now.
    port_->setText(PortText::statusText(portSetting, describePort(portSetting)));
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    // A null portSetting_ means setPort was never called. An empty but set setting is still
    // described again. Deactivation is an ActivationChange too, hence the isActiveWindow test.
    if (event->type() == QEvent::ActivationChange &&
        static_cast<QWidget*>(watched)->isActiveWindow() && !portSetting_.isNull())
        setPort(portSetting_);
    return QObject::eventFilter(watched, event);
}

void StatusLine::showMessage(const QString& text, int ms) {
    bar_.showMessage(text, ms);
}
