#pragma once

#include <QWidget>

class ProgrammingImage;
class QLabel;
class QPlainTextEdit;

// frmSram "Hexdump": a read-only snapshot of image bytes 0..383, 24 rows of 16 bytes with
// their characters, the column numbers above and the row offsets beside.
class MemoryView : public QWidget {
    Q_OBJECT
public:
    explicit MemoryView(const ProgrammingImage& image, QWidget* parent = nullptr);

private:
    QLabel* columns_;
    QLabel* offsets_;
    QPlainTextEdit* text_;
};
