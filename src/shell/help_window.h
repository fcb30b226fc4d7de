#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

// frmHelp: the lines of one help topic in a fixed-pitch list, with a Close button.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // caption: the profile's prefix followed by the topic's name without its "~".
    HelpWindow(const QString& caption, const QStringList& lines, QWidget* parent = nullptr);

private:
    QListWidget* list_;
    QPushButton* close_;
};
