/*
 * Builds the analog model's common-data form on the shared form base. The constructor lays out the
 * band frame with its IF and step labels, the build, accessory and audio groups in the three
 * columns, and then loads every control from the image. The model's behaviour hooks into the base
 * in three places: loadModelSpecifics fills the IF and step labels during a load, optionSelected
 * routes the simplex/duplex choice through its confirmation, and channelTableReset redoes the
 * labels after every channel is reset. The rules object is an AnalogCommonDataRules, which
 * analogRules relies on.
 */
#include "common_data/analog_common_data_form.h"

#include "common_data/analog_common_data_rules.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

AnalogCommonDataForm::AnalogCommonDataForm(Document& doc, Prompter& prompter, AppSettings& settings,
                                           QWidget* parent)
    : CommonDataForm(std::make_unique<AnalogCommonDataRules>(doc, settings), doc, prompter,
                     parent) {
    const auto vertical = Qt::Vertical;
    const auto horizontal = Qt::Horizontal;

    // Channels, band and the build.
    addChannelRows(leftColumn_);

    // The band list sits above a row with the IF text on the left and the step text on the right.
    // Both are filled by loadModelSpecifics and channelTableReset.
    auto* bandFrame = new QWidget(this);
    auto* bandLayout = new QVBoxLayout(bandFrame);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(labelledRow(QStringLiteral("lblBand"), QStringLiteral("Band"), bandBox_));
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
        labelledRow(QStringLiteral("lblTOT"), QStringLiteral("Time Out Timer"), timeOutBox_));
    leftColumn_->addWidget(
        addOptionGroup(OptionGroup::Duplex, QStringLiteral("optDuplex"),
                       QStringLiteral("fraDuplex"), QStringLiteral("Model"),
                       {QStringLiteral("LMD-470 Simplex"), QStringLiteral("LMD-472 Duplex")},
                       QStringLiteral("~DUPLEX"), vertical));
    // The accessory unit and the repeater's own options.
    leftColumn_->addWidget(addCheck(CheckOption::TqsInstalled, QStringLiteral("cbTQS"),
                                    QStringLiteral("TQS-470 Installed"),
                                    QStringLiteral("~TQS470")));
    leftColumn_->addWidget(addCheck(CheckOption::LocalMicRepeat, QStringLiteral("cbLocalMic"),
                                    QStringLiteral("Local Mic Repeat"),
                                    QStringLiteral("~LOCAL MIC")));
    auto* priorityRow = new QHBoxLayout;
    priorityRow->addWidget(addCheck(CheckOption::PrioritySampling, QStringLiteral("cbPriority"),
                                    QStringLiteral("Priority Sampling"),
                                    QStringLiteral("~PRIORITY SAMPLE")));
    priorityRow->addStretch();
    priorityRow->addWidget(sampleBox_);
    leftColumn_->addLayout(priorityRow);
    leftColumn_->addStretch();

    // The mobile radio and the audio path.
    addMobileRadioGroups(middleColumn_);
    middleColumn_->addWidget(addOptionGroup(OptionGroup::RxAudio, QStringLiteral("optRxAud"),
                                            QStringLiteral("fraRxAud"), QStringLiteral("Rx Audio"),
                                            {QStringLiteral("Pre-Emp"), QStringLiteral("Flat")},
                                            QStringLiteral("~RECEIVE AUDIO"), horizontal));
    middleColumn_->addWidget(addOptionGroup(OptionGroup::TxAudio, QStringLiteral("optTxAud"),
                                            QStringLiteral("fraTxAud"), QStringLiteral("Tx Audio"),
                                            {QStringLiteral("De-Emp"), QStringLiteral("Flat")},
                                            QStringLiteral("~TRANSMIT AUDIO"), horizontal));
    middleColumn_->addStretch();

    // Emergency, priority, outputs and the accessories.
    rightColumn_->addWidget(
        addOptionGroup(OptionGroup::EmgFormat, QStringLiteral("optEmgFormat"),
                       QStringLiteral("fraEmgFormat"), QStringLiteral("Emergency Format"),
                       {QStringLiteral("EMG Out Only"), QStringLiteral("EMG Out w/Voice Rpt")},
                       QStringLiteral("~EMG FORMAT"), vertical));
    rightColumn_->addWidget(
        addOptionGroup(OptionGroup::EmgIo, QStringLiteral("optEmgIO"), QStringLiteral("fraEmgIO"),
                       QStringLiteral("Emergency I/O"),
                       {QStringLiteral("Momentary Output"), QStringLiteral("Continuous Output")},
                       QStringLiteral("~EMG FORMAT"), vertical));
    rightColumn_->addWidget(addOptionGroup(
        OptionGroup::PriorityFormat, QStringLiteral("optPriFormat"), QStringLiteral("fraPriFormat"),
        QStringLiteral("Priority Format"),
        {QStringLiteral("LMD420 Legacy"), QStringLiteral("LMD470 KAV\u00AE Priority")},
        QStringLiteral("~PRIORITY FORMAT"), vertical));
    rightColumn_->addWidget(
        addOptionGroup(OptionGroup::Outputs, QStringLiteral("optOutputs"),
                       QStringLiteral("fraOutputs"), QStringLiteral("Outputs"),
                       {QStringLiteral("None"), QStringLiteral("Chan 1-4"),
                        QStringLiteral("Chan Binary"), QStringLiteral("Rptr Functions")},
                       QStringLiteral("~OUTPUTS"), vertical));
    rightColumn_->addStretch();

    // Tab order and loading come last. load checks the button of each option group and each check
    // box the form can find, so a control added after this point would show no stored value.
    FormKit::orderTabsByLayout(*this);
    load();
}

// The cast holds because the constructor hands the base an AnalogCommonDataRules.
AnalogCommonDataRules& AnalogCommonDataForm::analogRules() {
    return static_cast<AnalogCommonDataRules&>(rules());
}

void AnalogCommonDataForm::loadModelSpecifics() {
    // The IF is derived from the band code before the label texts are read, because ifTextOnLoad
    // reads the document that this call updates.
    analogRules().deriveIfFromBandCode();
    ifLabel_->setText(analogRules().ifTextOnLoad());
    stepLabel_->setText(analogRules().stepTextOnLoad());
}

void AnalogCommonDataForm::optionSelected(OptionGroup group, int index) {
    if (group != OptionGroup::Duplex) {
        CommonDataForm::optionSelected(group, index);
        return;
    }
    // The build stored before the choice; comparing with it tells a real change from a choice that
    // ended back where it started.
    const int before = rules().optionIndex(OptionGroup::Duplex);
    const int shown =
        analogRules().chooseDuplex(index, [this](const Message& m) { return kit().confirm(m); });
    // chooseDuplex returns the stored build when the warning is refused, so a differing result
    // means the click must be undone. Re-checking the stored button re-enters this method with
    // that index, which chooseDuplex treats as no change.
    if (shown != index) {
        // Cancelled: the group goes back to the stored build without another question.
        rules().beginLoad();
        optionButton(OptionGroup::Duplex, shown)->setChecked(true);
        rules().endLoad();
    } else if (shown != before) {
        channelTableReset();
    }
}

// Override of the base's hook, also called by bandChosen after a change of band.
void AnalogCommonDataForm::channelTableReset() {
    ifLabel_->setText(analogRules().ifTextAfterReset());
    stepLabel_->setText(analogRules().stepTextAfterReset());
}

// Factory for the form list; the form is created without a parent.
QWidget* AnalogCommonDataForm::create(FormContext& context) {
    return new AnalogCommonDataForm(context.document, context.prompter, context.settings);
}
