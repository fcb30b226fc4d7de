#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// frmProgressBar: shown modeless over the main window while the data of a transfer moves.
// The bar counts twelfths of the image (0..12). Its owner removes it when the data phase ends;
// a close from the user or the window manager is refused and reported as stopRequested.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void setValue(int value);
    int value() const;
    // Shows the window centred over `over` (or on its screen when there is none).
    void showCentredOver(QWidget* over);

signals:
    void stopRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* bar_;
    QLabel* label1_;
    QLabel* label2_;
};
