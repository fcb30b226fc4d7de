/*
 * A dialog-styled widget showing a bar over two scale labels while a transfer's data moves. It is
 * shown without taking the focus from the window it covers. The owner drives it through setValue
 * and places it with showCentredOver. A user's close is swallowed and turned into stopRequested,
 * so the owner decides whether the transfer stops.
 */
#include "transfer/progress_window.h"

#include "transfer/transfer_messages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmProgressBar"));
    setWindowTitle(TransferText::progressDesignCaption());
    setAttribute(Qt::WA_ShowWithoutActivating);

    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    // Twelve steps, one per twelfth of the image, matching the values the read and write sessions
    // report.
    bar_->setRange(0, 12);
    bar_->setValue(0);
    // The two labels give the scale; a percentage inside the bar would repeat it.
    bar_->setTextVisible(false);
    label1_ = new QLabel(QStringLiteral("0%"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(QStringLiteral("100%"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* grid = new QGridLayout(this);
    grid->addWidget(bar_, 0, 0, 1, 2);
    grid->addWidget(label1_, 1, 0);
    grid->addWidget(label2_, 1, 1);
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    // Height is pinned to the layout's natural height, so only the width can grow.
    setFixedHeight(sizeHint().height());
}

void ProgressWindow::setValue(int value) {
    bar_->setValue(value);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open until its owner deletes it.
    event->ignore();
    emit stopRequested();
}

int ProgressWindow::value() const {
    return bar_->value();
}

void ProgressWindow::showCentredOver(QWidget* over) {
    // Sizes the window first, so the frame geometry used for centring is the final one.
    adjustSize();
    QRect area = over ? over->frameGeometry() : QRect();
    // A null or not-yet-shown `over` gives an empty rectangle, so the window centres on its screen
    // instead.
    if (area.isEmpty() && screen())
        area = screen()->availableGeometry();
    QRect r = frameGeometry();
    r.moveCenter(area.center());
    move(r.topLeft());
    show();
}
