/*
 * Builds the P25 common-data form on top of the shared CommonDataForm: three columns of labelled
 * rows, option groups and check boxes, plus a masked seven-digit unit-ID box that this form adds
 * itself. All edits go through P25CommonDataRules, which p25Rules reaches by casting the base
 * form's rules object, so the constructor must hand the base a P25CommonDataRules. The unit ID is
 * stored only when the box reports editDone or when pending edits are committed, and only if the
 * box was modified. The beacon box and the sample label follow the rules each time the base form
 * syncs dependent controls.
 */
#include "p25/p25_common_data_form.h"

#include "forms/masked_edit.h"
#include "p25/p25_common_data_rules.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

P25CommonDataForm::P25CommonDataForm(Document& doc, Prompter& prompter, QWidget* parent)
    : CommonDataForm(std::make_unique<P25CommonDataRules>(doc), doc, prompter, parent) {
    const auto vertical = Qt::Vertical;
    const auto horizontal = Qt::Horizontal;

    // Channels, band and the unit's identity.
    addChannelRows(leftColumn_);
    leftColumn_->addWidget(
        labelledRow(QStringLiteral("lblBand"), CommonDataCaption::Band, bandBox_));
    leftColumn_->addWidget(
        labelledRow(QStringLiteral("lblTOT"), CommonDataCaption::TimeOut, timeOutBox_));

    // Seven digit positions with a blank as the placeholder; the width is measured as nine zeros
    // plus 12 pixels, so the seven digits fit with a margin.
    unitIdBox_ = new MaskedEdit(QStringLiteral("9999999"), QLatin1Char(' '), this);
    unitIdBox_->setObjectName(QStringLiteral("mskUnitID"));
    unitIdBox_->setFixedWidth(
        unitIdBox_->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    kit().setHelpKey(unitIdBox_, QStringLiteral("~UNIT ID"));
    unitIdBox_->setAccessibleName(CommonDataCaption::UnitId);
    QWidget* unitRow =
        labelledRow(QStringLiteral("lblUnitID"), CommonDataCaption::UnitId, unitIdBox_);
    // The label is kept so loadModelSpecifics can show it together with the box.
    unitIdLabel_ = unitRow->findChild<QLabel*>(QStringLiteral("lblUnitID"));
    leftColumn_->addWidget(unitRow);
    leftColumn_->addStretch();

    // The mobile radio and its audio.
    addMobileRadioGroups(middleColumn_);
    middleColumn_->addWidget(addOptionGroup(OptionGroup::RxAudio, horizontal));
    middleColumn_->addWidget(addOptionGroup(OptionGroup::TxAudio, horizontal));
    middleColumn_->addStretch();

    // Emergency, priority and the repeater's own options.
    QGroupBox* emergency = addOptionGroup(OptionGroup::EmgFormat, vertical);
    // The CAI emergency check goes inside the emergency-format group's own layout, under that
    // group's choices.
    emergency->layout()->addWidget(addCheck(CheckOption::CaiEmg));
    rightColumn_->addWidget(emergency);
    QGroupBox* priority = addOptionGroup(OptionGroup::PriorityFormat, vertical);
    // Kept as a member because syncDependentControls re-checks and re-enables it after each
    // change.
    beaconBox_ = addCheck(CheckOption::BeaconAudible);
    kit().paintDisabledInMenuColour(beaconBox_);
    priority->layout()->addWidget(beaconBox_);
    rightColumn_->addWidget(priority);
    rightColumn_->addWidget(addCheck(CheckOption::LocalMicRepeat));
    rightColumn_->addWidget(addCheck(CheckOption::PrioritySampling));
    QWidget* sampleRow =
        labelledRow(QStringLiteral("lblSample"), CommonDataCaption::Interval, sampleBox_);
    // Kept so syncDependentControls can enable it only while sample time is enabled.
    sampleLabel_ = sampleRow->findChild<QLabel*>(QStringLiteral("lblSample"));
    kit().paintDisabledInMenuColour(sampleLabel_);
    rightColumn_->addWidget(sampleRow);
    rightColumn_->addStretch();

    connect(unitIdBox_, &MaskedEdit::editDone, this, &P25CommonDataForm::commitUnitId);
    watchTypedEntry(unitIdBox_, CommonDataCaption::UnitId,
                    [this] { return p25Rules().unitIdText(); });

    // Tab order is taken from the finished layout, so every widget has to be added before this
    // call; load then fills them.
    FormKit::orderTabsByLayout(*this);
    load();
}

P25CommonDataRules& P25CommonDataForm::p25Rules() {
    // The cast holds because the constructor gave the base a P25CommonDataRules.
    return static_cast<P25CommonDataRules&>(rules());
}

void P25CommonDataForm::loadModelSpecifics() {
    unitIdBox_->setMaskedText(p25Rules().unitIdText());
    unitIdBox_->setVisible(true);
    unitIdLabel_->setVisible(true);
}

void P25CommonDataForm::syncDependentControls() {
    CommonDataForm::syncDependentControls();
    sampleLabel_->setEnabled(p25Rules().sampleTimeEnabled());
    // The legacy priority format has no beacon: the rules cleared its bit, the box follows.
    const QSignalBlocker blocker(beaconBox_);
    beaconBox_->setChecked(p25Rules().isChecked(CheckOption::BeaconAudible));
    beaconBox_->setEnabled(p25Rules().beaconAudibleEnabled());
}

void P25CommonDataForm::commitUnitId() {
    // Only an edit is stored, so tabbing through never rewrites the stored digits.
    if (!unitIdBox_->isModified())
        return;
    // The rules return the zero-padded text, which the box then shows; for example, an entry of 42
    // comes back as 0000042.
    unitIdBox_->setMaskedText(edit(CommonDataCaption::UnitId,
                                   [&] { return p25Rules().leaveUnitId(unitIdBox_->text()); }));
}

void P25CommonDataForm::commitPendingEdits() {
    CommonDataForm::commitPendingEdits();
    // Runs after the base commit, so a unit ID that was typed but not yet left is still stored.
    commitUnitId();
}

QWidget* P25CommonDataForm::create(FormContext& context) {
    // The form is created without a parent; the caller places it.
    return new P25CommonDataForm(context.document, context.prompter);
}
