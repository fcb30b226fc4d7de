/*
 * A frameless splash with the program icon, the product name in large bold type and the version,
 * centred on the primary screen. It closes when its single-shot timer fires DisplayMs after the
 * first show, or earlier on a key press or a double click. Every route ends in finish, which hides
 * the window and emits finished once.
 */
#include "shell/splash_window.h"

#include "shell/toolbar_icons.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The category's threshold is Warning, so the info line with the shown time appears only when
// logging rules enable info for "lmd.splash".
Q_LOGGING_CATEGORY(splashLog, "lmd.splash", QtWarningMsg)
} // namespace

SplashWindow::SplashWindow(const QString& productName, const QString& version, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(productName);
    // Strong focus lets the splash take keyboard focus, so a key press can end it.
    setFocusPolicy(Qt::StrongFocus);

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setPixmap(ToolbarIcons::programIcon().pixmap(64, 64));
    picture->setAlignment(Qt::AlignCenter);
    auto* product = new QLabel(productName);
    product->setObjectName(QStringLiteral("lblProductName"));
    QFont big = product->font();
    // The product name is 2.2 times the default point size.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    product->setFont(big);
    product->setAlignment(Qt::AlignCenter);
    auto* versionLabel = new QLabel(QStringLiteral("Version ") + version);
    versionLabel->setObjectName(QStringLiteral("lblVersion"));
    versionLabel->setAlignment(Qt::AlignCenter);

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(48, 24, 48, 24);
    inner->setSpacing(12);
    inner->addWidget(picture);
    inner->addWidget(product);
    inner->addWidget(versionLabel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setSingleShot(true);
    timer_.setInterval(DisplayMs);
    // A coarse timer may fire up to 5 % early; the splash stays the full 2000 ms.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::finish);
}

void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The clock starts on the first show only; a later show does not reset the measured time.
    if (!shown_.isValid())
        shown_.start();
    // Centres the splash in the primary screen's available area; without a screen it stays where
    // it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    activateWindow();
    setFocus();
    // The timer starts only while the splash has not finished, so showing it again after finish
    // does not start another countdown.
    if (!finished_ && !timer_.isActive())
        timer_.start();
}

void SplashWindow::keyPressEvent(QKeyEvent*) {
    finish();
}

void SplashWindow::mouseDoubleClickEvent(QMouseEvent*) {
    finish();
}

// The timer, a key press and a double click can all reach this; the finished_ guard makes every
// call after the first do nothing, so finished is emitted exactly once.
void SplashWindow::finish() {
    if (finished_)
        return;
    finished_ = true;
    timer_.stop();
    hide();
    if (shown_.isValid())
        qCInfo(splashLog, "splash shown for %.3f ms", double(shown_.nsecsElapsed()) / 1e6);
    emit finished();
}
