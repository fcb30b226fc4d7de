#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

// frmSplash: product name and version while the program starts. It ends after 2000 ms, on a
// key press or on a double-click, whichever comes first, and says so exactly once.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int DisplayMs = 2000;

    SplashWindow(const QString& productName, const QString& version, QWidget* parent = nullptr);

signals:
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void finish();

    QTimer timer_;
    bool finished_ = false;
};
