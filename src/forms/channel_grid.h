#pragma once

#include <QHash>
#include <QSet>
#include <QWidget>

class QGridLayout;
class QLabel;

// The 20-row grid of a channel editor: headings over the columns, one row of controls per
// channel at a pitch of 360 twips, the rows from the channel count on hidden. A column may hold
// two controls of which one is visible at a time (a code list and its NAC box).
class ChannelGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int RowCount = 20;
    static constexpr int RowPitchTwips = 360;

    ChannelGrid(const QStringList& headings, QWidget* parent = nullptr);

    // Puts control into row k (0..19) under column c. The control keeps its own object name.
    void place(int k, int column, QWidget* control);
    // Shows rows 0..n-1 and hides the others.
    void setShownRows(int n);
    // Shows or hides one control of its row (of a list and its NAC box, the one of the row's
    // mode); a control of a hidden row stays hidden until its row is shown.
    void setControlVisible(QWidget* control, bool visible);
    int shownRows() const { return shownRows_; }

    QLabel* heading(int column) const;
    // One row's height in pixels at this screen's resolution.
    int rowPitch() const;

private:
    QGridLayout* grid_;
    QList<QLabel*> headings_;
    QList<QList<QWidget*>> rows_;
    QHash<QWidget*, int> rowOf_;
    QSet<QWidget*> hiddenControls_;
    int shownRows_ = RowCount;
};
