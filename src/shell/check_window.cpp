/*
 * Lists the problems that a configuration check finds and lets the user jump to one of them. The
 * constructor builds the list and buttons and runs the check once. runCheck() calls the supplied
 * function, refills the list and keeps the previous current line where it still matches. refresh()
 * defers runCheck() to the event loop and merges the calls made before it runs. choose() maps a
 * line back to its problem through the index stored in the line's Severity column, then emits
 * problemChosen.
 */
#include "shell/check_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// These are the list's column indices; ColumnCount comes last, so it equals the number of columns.
enum Column { Severity, Channel, Heading, Value, Text, ColumnCount };
}

CheckWindow::CheckWindow(std::function<ConfigCheck()> check, QWidget* parent)
    : QWidget(parent), checkData_(std::move(check)), summary_(new QLabel(this)),
      list_(new QTreeWidget(this)), goTo_(new QPushButton(QStringLiteral("&Go to Cell"), this)) {
    setObjectName(QStringLiteral("frmCheck"));
    setWindowTitle(QStringLiteral("Check Configuration"));
    summary_->setObjectName(QStringLiteral("lblCheckSummary"));
    summary_->setWordWrap(true);

    list_->setObjectName(QStringLiteral("lstProblems"));
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Channel"),
                            QStringLiteral("Column"), QStringLiteral("Value"),
                            QStringLiteral("Message")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setStretchLastSection(true);
    list_->setMinimumSize(720, 240);
    // A double-click, and Return or Enter on the current line.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { choose(item); });
    // Go to Cell acts only on a current line, so its enabled state follows whether one exists.
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { goTo_->setEnabled(current != nullptr); });

    goTo_->setObjectName(QStringLiteral("cmdGoTo"));
    connect(goTo_, &QPushButton::clicked, this, [this] { choose(list_->currentItem()); });
    auto* again = new QPushButton(QStringLiteral("Check &Again"), this);
    again->setObjectName(QStringLiteral("cmdCheckAgain"));
    connect(again, &QPushButton::clicked, this, &CheckWindow::runCheck);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the window while the focus is anywhere inside it, not only on the window
    // itself.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(goTo_);
    buttons->addWidget(again);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    runCheck();
}

void CheckWindow::refresh() {
    // A check that is already queued will see every change made so far, so further calls add
    // nothing until it has run.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // The zero-delay timer runs once control returns to the event loop. The flag is cleared before
    // the check, so a change made during the check can queue another one.
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        runCheck();
    });
}

void CheckWindow::runCheck() {
    // The line that was current stays current where it is still a problem.
    QString currentKey;
    QString currentMessage;
    if (const QTreeWidgetItem* item = list_->currentItem()) {
        // Each line keeps its problem's index as UserRole data in the Severity column. It is read
        // against the old check_ before that check is replaced.
        const int i = item->data(Severity, Qt::UserRole).toInt();
        if (i >= 0 && i < check_.problems.size()) {
            currentKey = check_.problems[i].key;
            currentMessage = check_.problems[i].message;
        }
    }
    check_ = checkData_();
    list_->clear();
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QTreeWidgetItem* current = nullptr;
    for (int i = 0; i < check_.problems.size(); ++i) {
        const ConfigProblem& p = check_.problems[i];
        auto* item = new QTreeWidgetItem(list_);
        item->setIcon(Severity, p.isError() ? error : warning);
        item->setText(Severity, p.isError() ? QStringLiteral("Error") : QStringLiteral("Warning"));
        item->setData(Severity, Qt::UserRole, i);
        item->setText(Channel, p.channel > 0 ? QString::number(p.channel) : QStringLiteral("Common"));
        item->setText(Heading, p.heading);
        item->setText(Value, p.value);
        item->setText(Text, p.message);
        item->setToolTip(Text, p.message);
        // The old line is matched by key and message rather than by index, because indexes shift
        // when problems come or go. The first match wins.
        if (!current && p.key == currentKey && p.message == currentMessage)
            current = item;
    }
    // This sizes every column except Message, which stretches as the last section.
    for (int c = 0; c < Text; ++c)
        list_->resizeColumnToContents(c);
    // With no match, the first line becomes current. With an empty list, current stays null and Go
    // to Cell is disabled.
    if (!current && list_->topLevelItemCount() > 0)
        current = list_->topLevelItem(0);
    list_->setCurrentItem(current);
    goTo_->setEnabled(current != nullptr);
    QString counts = check_.counts();
    // This capitalises the first character of the counts text, because that text starts the
    // summary sentence.
    counts[0] = counts[0].toUpper();
    summary_->setText(check_.problems.isEmpty()
                          ? QStringLiteral("No problems: the editors take this configuration as "
                                           "it is.")
                          : QStringLiteral("%1. Double-click a line (or press Return) to go to "
                                           "its cell.")
                                .arg(counts));
}

void CheckWindow::choose(QTreeWidgetItem* item) {
    if (!item)
        return;
    const int i = item->data(Severity, Qt::UserRole).toInt();
    // A line whose stored index is outside check_.problems is ignored.
    if (i >= 0 && i < check_.problems.size())
        emit problemChosen(check_.problems[i]);
}
