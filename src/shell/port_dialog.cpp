/*
 * Builds the port choice window: an editable list of the numbers 1 to 8, with a label beside it
 * that names the device the current entry means and is refreshed as the entry changes. OK only
 * emits portChosen with the trimmed entry and leaves storing, testing and closing to the receiver.
 * Cancel closes the window.
 */
#include "shell/port_dialog.h"

#include "transfer/port_check.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PortDialog::PortDialog(const QString& currentSetting, QWidget* parent)
    : QWidget(parent), port_(new QComboBox), device_(new QLabel) {
    setObjectName(QStringLiteral("frmCom"));
    setWindowTitle(QStringLiteral("Com Port"));

    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* label = new QLabel(QStringLiteral("Select Com Port"));
    label->setObjectName(QStringLiteral("Label1"));
    port_->setObjectName(QStringLiteral("cmbPort"));
    device_->setObjectName(QStringLiteral("lblDevice"));
    auto* ok = new QPushButton(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));

    // Editable, so a device such as /dev/ttyUSB1 can be typed instead of a number.
    port_->setEditable(true);
    // Typed entries are not added to the list, which keeps its eight numbers.
    port_->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= 8; ++n)
        port_->addItem(QString::number(n));
    // A stored setting outside 1 to 8 still shows, as typed text.
    port_->setCurrentText(currentSetting.trimmed());
    port_->setMinimumContentsLength(12);
    device_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("/dev/ttyUSB00 (x)")));
    device_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setBuddy(port_);

    // The signal fires on every keystroke as well, so the device label follows the typing.
    connect(port_, &QComboBox::currentTextChanged, this, &PortDialog::showDevice);
    connect(ok, &QPushButton::clicked, this, [this] { emit portChosen(chosenPort()); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* row = new QHBoxLayout;
    row->addWidget(port_);
    row->addWidget(device_, 1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // The current text was set before the connection above, so the label is filled here once.
    showDevice();
}

QString PortDialog::chosenPort() const {
    return port_->currentText().trimmed();
}

void PortDialog::showDevice() {
    device_->setText(describePort(chosenPort()));
}
