#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QLabel;

// frmSplash: product name and version while the program starts. It ends after 2000 ms, on a
// key press or on a double-click, whichever comes first, and says so exactly once. With the
// logging category "lmd.splash" on (QT_LOGGING_RULES="lmd.splash.info=true") it reports how
// long it was shown.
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
    QElapsedTimer shown_;
    bool finished_ = false;
};
