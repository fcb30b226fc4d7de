/*
 * Builds the analog common-data form on top of the shared CommonDataForm, lays out three columns
 * of controls and leaves every edit to AnalogCommonDataRules. The constructor places the widgets,
 * orders the tabs and then loads, so loadModelSpecifics fills the IF and step labels once the
 * document has been read. A change of the duplex build goes through chooseDuplex with a
 * confirmation. After a cancel the stored button is checked again inside a load bracket; after an
 * accepted change the labels show their texts as after a channel-table reset.
 */
#include "analog/analog_common_data_form.h"

#include "analog/analog_common_data_rules.h"
#include "forms/choice_keys.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

AnalogCommonDataForm::AnalogCommonDataForm(Document& doc, Prompter& prompter, QWidget* parent)
    : CommonDataForm(std::make_unique<AnalogCommonDataRules>(doc), doc, prompter, parent) {
    const auto vertical = Qt::Vertical;
    const auto horizontal = Qt::Horizontal;

    // Channels, band and the build.
    addChannelRows(leftColumn_);

    // The band row and the IF and step labels share one frame with no margins, so the labels sit
    // right under the band list.
    auto* bandFrame = new QWidget(this);
    auto* bandLayout = new QVBoxLayout(bandFrame);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(
        labelledRow(QStringLiteral("lblBand"), CommonDataCaption::Band, bandBox_));
    ifLabel_ = new QLabel(bandFrame);
    ifLabel_->setObjectName(QStringLiteral("lblIF"));
    stepLabel_ = new QLabel(bandFrame);
    stepLabel_->setObjectName(QStringLiteral("lblStep"));
    auto* bandTexts = new QHBoxLayout;
    bandTexts->addWidget(ifLabel_);
    bandTexts->addStretch();
    bandTexts->addWidget(stepLabel_);
    bandLayout->addLayout(bandTexts);
    leftColumn_->addWidget(bandFrame);

    leftColumn_->addWidget(
        labelledRow(QStringLiteral("lblTOT"), CommonDataCaption::TimeOut, timeOutBox_));
    leftColumn_->addWidget(addOptionGroup(OptionGroup::Duplex, vertical));
    // Each change of build asks to reset every channel: an arrow key only moves between the two.
    ChoiceKeys::arrowsOnlyMoveFocus(optionButton(OptionGroup::Duplex, 0)->group());
    // The accessory unit and the repeater's own options.
    leftColumn_->addWidget(addCheck(CheckOption::TqsInstalled));
    leftColumn_->addWidget(addCheck(CheckOption::LocalMicRepeat));
    auto* priorityRow = new QHBoxLayout;
    priorityRow->addWidget(addCheck(CheckOption::PrioritySampling));
    priorityRow->addStretch();
    priorityRow->addWidget(sampleBox_);
    leftColumn_->addLayout(priorityRow);
    leftColumn_->addStretch();

    // The mobile radio and the audio path.
    addMobileRadioGroups(middleColumn_);
    middleColumn_->addWidget(addOptionGroup(OptionGroup::RxAudio, horizontal));
    middleColumn_->addWidget(addOptionGroup(OptionGroup::TxAudio, horizontal));
    middleColumn_->addStretch();

    // Emergency, priority, outputs and the accessories.
    rightColumn_->addWidget(addOptionGroup(OptionGroup::EmgFormat, vertical));
    rightColumn_->addWidget(addOptionGroup(OptionGroup::EmgIo, vertical));
    rightColumn_->addWidget(addOptionGroup(OptionGroup::PriorityFormat, vertical));
    rightColumn_->addWidget(addOptionGroup(OptionGroup::Outputs, vertical));
    rightColumn_->addStretch();

    // The tabs are ordered once every control is placed, and load runs last so that every widget
    // exists when its value is shown.
    FormKit::orderTabsByLayout(*this);
    load();
}

AnalogCommonDataRules& AnalogCommonDataForm::analogRules() {
    // The cast holds because the constructor hands the base an AnalogCommonDataRules.
    return static_cast<AnalogCommonDataRules&>(rules());
}

void AnalogCommonDataForm::loadModelSpecifics() {
    // The IF is taken from the band code before the label texts are asked for.
    analogRules().deriveIfFromBandCode();
    ifLabel_->setText(analogRules().ifTextOnLoad());
    stepLabel_->setText(analogRules().stepTextOnLoad());
}

void AnalogCommonDataForm::optionSelected(OptionGroup group, int index) {
    if (group != OptionGroup::Duplex) {
        CommonDataForm::optionSelected(group, index);
        return;
    }
    // Read before chooseDuplex, which may flip the stored bit, so that afterwards the code can
    // tell whether the build changed.
    const int before = rules().optionIndex(OptionGroup::Duplex);
    const int shown =
        analogRules().chooseDuplex(index, [this](const Message& m) { return kit().confirm(m); });
    if (shown != index) {
        // Cancelled: the group goes back to the stored build without another question.
        rules().beginLoad();
        // Example: the stored build is 0, the user picks 1 and cancels, so shown is 0 and button 0
        // is checked again inside the load bracket.
        optionButton(OptionGroup::Duplex, shown)->setChecked(true);
        rules().endLoad();
    } else if (shown != before) {
        // Accepted: chooseDuplex has already reset the table, so only the labels take their
        // after-reset texts.
        channelTableReset();
    }
}

void AnalogCommonDataForm::channelTableReset() {
    ifLabel_->setText(analogRules().ifTextAfterReset());
    stepLabel_->setText(analogRules().stepTextAfterReset());
}

QWidget* AnalogCommonDataForm::create(FormContext& context) {
    return new AnalogCommonDataForm(context.document, context.prompter);
}
