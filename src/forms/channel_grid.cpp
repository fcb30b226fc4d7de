/*
 * Lays out a channel editor's headings and control rows in one grid layout: headings sit in layout
 * row 0 and channel row k in layout row k + 1. The functions place, setShownRows and
 * setControlVisible share one visibility rule. A control shows only while its row is below
 * shownRows_ and it is not in hiddenControls_, so a control in a hidden row stays hidden whatever
 * its own setting.
 */
#include "forms/channel_grid.h"

#include "forms/twips.h"

#include <QGridLayout>
#include <QLabel>

ChannelGrid::ChannelGrid(const QStringList& headings, QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(3);
    grid_->setVerticalSpacing(0);
    for (int c = 0; c < headings.size(); ++c) {
        auto* label = new QLabel(headings.at(c), this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
        headings_ << label;
        grid_->addWidget(label, 0, c, Qt::AlignHCenter | Qt::AlignBottom);
    }
    for (int k = 0; k < RowCount; ++k) {
        rows_ << QList<QWidget*>();
        // Each row gets its pitch as a minimum height, so rows keep their spacing before any
        // control is placed.
        grid_->setRowMinimumHeight(k + 1, rowPitch());
    }
}

int ChannelGrid::rowPitch() const {
    return Twips::toPixels(RowPitchTwips, logicalDpiY());
}

void ChannelGrid::place(int k, int column, QWidget* control) {
    control->setParent(this);
    // Every control fits its row, so the rows keep their pitch.
    control->setMaximumHeight(rowPitch() - 2);
    grid_->addWidget(control, k + 1, column, Qt::AlignVCenter);
    rows_[k] << control;
    rowOf_.insert(control, k);
    control->setVisible(k < shownRows_ && !hiddenControls_.contains(control));
}

void ChannelGrid::setControlVisible(QWidget* control, bool visible) {
    if (visible)
        hiddenControls_.remove(control);
    else
        hiddenControls_.insert(control);
    // A control never placed defaults to row RowCount, and shownRows_ never exceeds RowCount, so
    // it stays hidden.
    control->setVisible(visible && rowOf_.value(control, RowCount) < shownRows_);
}

void ChannelGrid::setShownRows(int n) {
    // For example, 25 is bounded to 20 and -1 to 0.
    shownRows_ = qBound(0, n, RowCount);
    for (int k = 0; k < RowCount; ++k) {
        // Rows from n on shrink to height 0, so the grid closes up under the last shown row.
        grid_->setRowMinimumHeight(k + 1, k < shownRows_ ? rowPitch() : 0);
        for (QWidget* w : rows_[k])
            w->setVisible(k < shownRows_ && !hiddenControls_.contains(w));
    }
}

QLabel* ChannelGrid::heading(int column) const {
    return headings_.value(column);
}
