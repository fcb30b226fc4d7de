#pragma once

#include "compare/config_diff.h"

#include <QDialog>

class QPushButton;

// What Compare with Radio found: which side is which, then the lines of lmdtool diff with the
// current data as A and the radio as B (every value the forms show differently, then the bytes
// with bits no such line accounts for), or plainly that there is no difference. Copy puts the
// heading and the lines on the clipboard as text; Close and Escape close it. Modeless, so the
// technician can keep it beside the forms; it shows the data as it was at the read.
class ComparisonWindow : public QDialog {
    Q_OBJECT
public:
    // current, radio: the heading's line for each side ("Current data: north.L47", "Radio: read
    // at 14:07:12 on Port 1: /dev/ttyUSB0").
    ComparisonWindow(const ConfigDiff& diff, const QString& current, const QString& radio,
                     QWidget* parent = nullptr);

    // What Copy puts on the clipboard: the heading's lines, then one line per difference as
    // lmdtool prints it (or the summary where there is none).
    QString text() const { return text_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copy();

    QString text_;
    QPushButton* close_ = nullptr;
};
