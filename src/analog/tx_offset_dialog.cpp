/*
 * Shows the transmit-offset dialog: a fixed-font list of offsets filled from TxOffset::choices,
 * and an OK button. A selection goes to TxOffset::choose inside an EditScope as one undo step, and
 * a refusal is shown and sends the focus back to the list. OK runs TxOffset::check on the current
 * entry and closes the dialog only when the check passes. fill runs with formLoading set and
 * signals blocked, so neither opening nor reload stores anything.
 */
#include "analog/tx_offset_dialog.h"

#include "analog/tx_offset_rules.h"
#include "forms/fixed_font.h"
#include "forms/prompter.h"
#include "models/document.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TxOffsetDialog::TxOffsetDialog(Document& doc, Prompter& prompter, QWidget* parent)
    : QWidget(parent), doc_(doc), prompter_(prompter), list_(new QComboBox(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmOffset"));
    setWindowTitle(QStringLiteral("Transmitter Offset"));

    auto* label =
        new QLabel(QStringLiteral("Select the Offset to apply to the Tx VCO during Receive"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(list_);
    list_->setObjectName(QStringLiteral("cmbOffset"));
    list_->setFont(fixedFont());
    list_->setMaxVisibleItems(20);
    ok_->setObjectName(QStringLiteral("btnOK"));
    ok_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    fill();
    // Set after filling, so help opened from the dialog goes to the offset topic; OK sets the
    // general topic back.
    doc_.helpTopic = QStringLiteral("~TX OFFSET");

    // Connected after fill, so the first selection never reaches chosen.
    connect(list_, &QComboBox::currentIndexChanged, this, &TxOffsetDialog::chosen);
    connect(ok_, &QPushButton::clicked, this, &TxOffsetDialog::okClicked);
}

void TxOffsetDialog::fill() {
    // formLoading is set as well as the signal blocker, so chosen returns early if it is reached
    // during the fill.
    doc_.formLoading = true;
    const TxOffset::Choices choices = TxOffset::choices(doc_);
    {
        const QSignalBlocker blocker(list_);
        list_->clear();
        list_->addItems(choices.entries);
        // An offset the list does not hold selects nothing until the user picks one.
        list_->setCurrentIndex(choices.index);
    }
    doc_.formLoading = false;
}

void TxOffsetDialog::reload(const DocumentState&) {
    fill();
}

QWidget* TxOffsetDialog::create(FormContext& context) {
    return new TxOffsetDialog(context.document, context.prompter);
}

void TxOffsetDialog::chosen(int position) {
    if (doc_.formLoading)
        return;
    Message refusal;
    {
        EditScope scope(doc_, TxOffset::EditLabel);
        refusal = TxOffset::choose(doc_, position);
    }
    if (refusal.isNull())
        return;
    prompter_.ask(refusal);
    list_->setFocus(Qt::OtherFocusReason);
}

void TxOffsetDialog::okClicked() {
    // A position of -1, with nothing chosen, passes check, so OK closes and the stored offset
    // stays as it is.
    const Message refusal = TxOffset::check(doc_, list_->currentIndex());
    if (!refusal.isNull()) {
        prompter_.ask(refusal);
        list_->setFocus(Qt::OtherFocusReason);
        return;
    }
    doc_.helpTopic = QStringLiteral("~ABOUT");
    close();
}
