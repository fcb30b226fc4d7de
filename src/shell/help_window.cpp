/*
 * Shows one help topic's lines in a single-selection list, with a Close button centred below it.
 * The constructor sets up the list, fills it through showTopic, sizes it from its font, and wires
 * Close and Escape to close the window. showTopic can later swap in other lines and another
 * caption.
 */
#include "shell/help_window.h"

#include "forms/fixed_font.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString& topic, const QString& caption, const QStringList& lines,
                       QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)), close_(new QPushButton(tr("Close"), this)) {
    setObjectName(QStringLiteral("frmHelp"));
    list_->setObjectName(QStringLiteral("List1"));
    close_->setObjectName(QStringLiteral("btnClose"));

    list_->setFont(fixedFont());
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    showTopic(topic, caption, lines);
    // Room for the usual 60-column help lines and a screenful of them.
    const QFontMetrics metrics(list_->font());
    list_->setMinimumSize(metrics.horizontalAdvance(QString(62, QLatin1Char('M'))),
                          metrics.lineSpacing() * 20);

    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // With WidgetWithChildrenShortcut, Escape closes this window only while the focus is inside
    // it, so an Escape pressed in another child form does not close help.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close,
                                 Qt::WidgetWithChildrenShortcut);
    escape->setObjectName(QStringLiteral("keyCloseHelp"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

// The list is cleared before the new lines are added, so no earlier topic's lines remain. topic_
// lets a caller see which key is showing before it reloads.
void HelpWindow::showTopic(const QString& topic, const QString& caption, const QStringList& lines) {
    topic_ = topic;
    setWindowTitle(caption);
    list_->clear();
    list_->addItems(lines);
}
