#include "shell/help_window.h"

#include "forms/fixed_font.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString& caption, const QStringList& lines, QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)), close_(new QPushButton(tr("Close"), this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(caption);
    list_->setObjectName(QStringLiteral("List1"));
    close_->setObjectName(QStringLiteral("btnClose"));

    list_->setFont(fixedFont());
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->addItems(lines);
    // Room for the usual 60-column help lines and a screenful of them.
    const QFontMetrics metrics(list_->font());
    list_->setMinimumSize(metrics.horizontalAdvance(QString(62, QLatin1Char('M'))),
                          metrics.lineSpacing() * 20);

    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}
