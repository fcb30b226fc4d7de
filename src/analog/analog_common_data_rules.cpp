/*
 * Defines the analog radio's common-data rules: the option groups and check boxes it adds to the
 * shared ones, and the handling that plain bit mapping cannot do. Duplex and Outputs carry an
 * offset of -1, so optionIndex and selectOption decode and store them here. Duplex is written only
 * through chooseDuplex, which asks for confirmation and resets the channel table. The other
 * members take the IF and channel-step label texts from the profile's band plan, for both the form
 * and the common-data listing.
 */
#include "analog/analog_common_data_rules.h"

#include "analog/analog_band_plan.h"
#include "models/document.h"
#include "models/model_profile.h"

namespace {

constexpr uint8_t OutputBits = 0x0F; // cleared before one of bits 0..2 is set

// The groups in the order the form loads them.
std::vector<OptionGroupInfo> analogGroups() {
    using namespace ImageOffset;
    // An offset of -1 marks a group with no single bit behind it; Duplex and Outputs use it and
    // are decoded by the overrides below.
    constexpr BitControl none{-1, 0, 0};
    return {
        SharedControls::cor(),
        SharedControls::radioType(),
        {OptionGroup::Duplex,
         "optDuplex",
         "fraDuplex",
         "Model",
         {"LMD-470 Simplex", "LMD-472 Duplex"},
         "~DUPLEX",
         "model",
         none},
        SharedControls::powerUpChannel(),
        SharedControls::onAir(),
        {OptionGroup::TxAudio,
         "optTxAud",
         "fraTxAud",
         "Tx Audio",
         {"De-Emp", "Flat"},
         "~TRANSMIT AUDIO",
         "txAudio",
         {OpFlags, OpFlag::DeEmphasis, 0}},
        {OptionGroup::RxAudio,
         "optRxAud",
         "fraRxAud",
         "Rx Audio",
         {"Pre-Emp", "Flat"},
         "~RECEIVE AUDIO",
         "rxAudio",
         {OpFlags, OpFlag::PreEmphasis, 0}},
        {OptionGroup::EmgFormat,
         "optEmgFormat",
         "fraEmgFormat",
         "Emergency Format",
         {"EMG Out Only", "EMG Out w/Voice Rpt"},
         "~EMG FORMAT",
         "emergencyFormat",
         {FeatureFlags, FeatureFlag::EmgWithVoice, 1}},
        SharedControls::priorityFormat(),
        {OptionGroup::EmgIo,
         "optEmgIO",
         "fraEmgIO",
         "Emergency I/O",
         {"Momentary Output", "Continuous Output"},
         "~EMG FORMAT",
         "emergencyIo",
         {FeatureFlags, FeatureFlag::EmgContinuousOutput, 1}},
        {OptionGroup::Outputs,
         "optOutputs",
         "fraOutputs",
         "Outputs",
         {"None", "Chan 1-4", "Chan Binary", "Rptr Functions"},
         "~OUTPUTS",
         "outputs",
         none},
    };
}

std::vector<CheckInfo> analogChecks() {
    using namespace ImageOffset;
    return {
        SharedControls::localMicRepeat(),
        SharedControls::prioritySampling(),
        {CheckOption::TqsInstalled,
         "cbTQS",
         "TQS-470 Installed",
         "~TQS470",
         "tqsInstalled",
         {FeatureFlags, FeatureFlag::TqsInstalled, 1}},
    };
}

} // namespace

AnalogCommonDataRules::AnalogCommonDataRules(Document& doc)
    : CommonDataRules(doc, analogGroups(), analogChecks()) {}

void AnalogCommonDataRules::addModelLines(QVector<CommonDataLine>& lines) const {
    // The labels as the form shows them on opening.
    Document copy = doc_;
    // The copy gets the IF derived from the band code, so the listing matches the opening label
    // without changing the real document.
    copy.band.ifMHz = AnalogBandPlan::ifMHzFromBandCode(copy.image.at(ImageOffset::BandCode));
    lines.append({QStringLiteral("ifFreq"), QStringLiteral("IF"),
                  copy.profile().bandPlan->ifLabelTextOnLoad(copy), true, true});
    // stepTextOnLoad reads doc_ itself, not the copy.
    lines.append(
        {QStringLiteral("chanStep"), QStringLiteral("Channel Step"), stepTextOnLoad(), true, true});
}

Message AnalogCommonDataRules::duplexWarning() {
    return {joinLines({QStringLiteral("LMD-470 Simplex/Duplex Requires Different"),
                       QStringLiteral("Hardware and Firmware for each version"),
                       QStringLiteral("    "), QStringLiteral("Warning: Changing Simplex/Duplex"),
                       QStringLiteral("will Reset All Frequency Data!"),
                       QStringLiteral("Proceed Anyway?")}),
            bandWarningTitle(), MessageIcon::Critical};
}

int AnalogCommonDataRules::optionIndex(OptionGroup group) const {
    const ProgrammingImage& image = doc_.image;
    switch (group) {
    case OptionGroup::Duplex:
        // A set bit is the full-duplex build, option 1; a clear bit is simplex, option 0.
        return image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex) ? 1 : 0;
    case OptionGroup::Outputs: {
        const uint8_t mode = image.at(ImageOffset::OutputMode);
        // The lowest set bit is checked first: 0x01 gives 1, 0x02 gives 2, 0x04 gives 3 and none
        // of them gives 0, so 0x03 reads as 1.
        if (mode & 0x01)
            return 1;
        if (mode & 0x02)
            return 2;
        return (mode & 0x04) ? 3 : 0;
    }
    default:
        return CommonDataRules::optionIndex(group);
    }
}

void AnalogCommonDataRules::selectOption(OptionGroup group, int index) {
    if (group == OptionGroup::Duplex)
        return; // a build change needs its confirmation: chooseDuplex
    if (group != OptionGroup::Outputs) {
        CommonDataRules::selectOption(group, index);
        return;
    }
    // Nothing is written while the form loads, or for an index outside 0..3.
    if (doc_.formLoading || index < 0 || index > 3)
        return;
    // Option 0 clears the outputs and option n sets bit n-1, so option 3 stores 0x04, the reverse
    // of optionIndex.
    const uint8_t value = index == 0 ? 0 : static_cast<uint8_t>(1u << (index - 1));
    // All four low bits are cleared before the new one is set, so no stale bit can outrank it in
    // optionIndex's lowest-bit-first decoding.
    doc_.image.setBits(ImageOffset::OutputMode, OutputBits, value);
    doc_.markImageChanged();
}

int AnalogCommonDataRules::chooseDuplex(int index, const Confirm& confirm) {
    const int stored = optionIndex(OptionGroup::Duplex);
    // No question is asked while loading, for the build already stored, or for an index outside
    // 0..1; the stored build is returned instead.
    if (doc_.formLoading || index == stored || index < 0 || index > 1)
        return stored;
    if (!confirm(duplexWarning()))
        return stored;
    // The image bit and the document's fullDuplex flag are set together, and only then is the
    // channel table reset for the new build.
    doc_.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, index == 1);
    doc_.fullDuplex = index == 1;
    resetChannelTable();
    return index;
}

void AnalogCommonDataRules::deriveIfFromBandCode() {
    // Overwrites the document's IF with the value taken from the band code byte.
    doc_.band.ifMHz = AnalogBandPlan::ifMHzFromBandCode(doc_.image.at(ImageOffset::BandCode));
}

QString AnalogCommonDataRules::ifTextOnLoad() const {
    return doc_.profile().bandPlan->ifLabelTextOnLoad(doc_);
}

QString AnalogCommonDataRules::stepTextOnLoad() const {
    return doc_.profile().bandPlan->stepTextOnLoad(doc_.band.bandIndex);
}

QString AnalogCommonDataRules::ifTextAfterReset() const {
    return doc_.profile().bandPlan->ifLabelText(doc_);
}

QString AnalogCommonDataRules::stepTextAfterReset() const {
    return doc_.profile().bandPlan->stepTextAfterReset(doc_.band.bandIndex);
}
