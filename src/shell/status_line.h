#pragma once

#include <QObject>
#include <QString>

class Document;
class QLabel;
class QStatusBar;

// The main window's status bar: the file the data comes from, the radio and band it is for,
// the programming port, and "Modified" while the data differs from the file. Notes that ask for
// nothing show at its left for a few seconds, over the file name.
class StatusLine : public QObject {
    Q_OBJECT
public:
    StatusLine(QStatusBar& bar, const Document& doc);

    // Shows the document's file, radio, band and saved state again.
    void refresh();
    // Shows the port setting with the device it means, looked up now and again whenever the
    // window comes back to the front (an adapter may have been plugged in meanwhile).
    void setPort(const QString& portSetting);
    void showMessage(const QString& text, int ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar& bar_;
    const Document& doc_;
    QLabel* file_;
    QLabel* modified_;
    QLabel* radio_;
    QLabel* port_;
    QString portSetting_;
};
