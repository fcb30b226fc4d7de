#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

// frmHelp: the lines of one help topic in a fixed-pitch list, with a Close button. Escape closes
// it too, so F1 and Escape take a technician there and back.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // topic: the key shown ("~RX CODE"); caption: the profile's prefix followed by the topic's
    // name without its "~".
    HelpWindow(const QString& topic, const QString& caption, const QStringList& lines,
               QWidget* parent = nullptr);

    QString topic() const { return topic_; }
    // Shows another topic in the open window.
    void showTopic(const QString& topic, const QString& caption, const QStringList& lines);

private:
    QString topic_;
    QListWidget* list_;
    QPushButton* close_;
};
