#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// frmCom: chooses the programming port ("1" to "8" or a typed device name) and tests it at
// once. Shows beside the list which device the entry means.
class PortDialog : public QWidget {
    Q_OBJECT
public:
    explicit PortDialog(const QString& currentSetting, QWidget* parent = nullptr);

    QString chosenPort() const;

signals:
    // OK was pressed; the receiver stores and tests the port and calls close() when it opened.
    void portChosen(const QString& port);

private:
    void showDevice();

    QComboBox* port_;
    QLabel* device_;
};
