/*
 * Maps the analog model's common-data options to bits of the programming image and adds what the
 * shared rules lack. The output mode spreads four choices over three bits. The simplex/duplex
 * build changes only through chooseDuplex, after a confirmation, and then resets the channel
 * table. Every other option group and check is handled by the shared CommonDataRules from the bit
 * tables passed in at construction. The remaining methods set doc_.band's IF from the band code
 * and fetch label texts from the profile's band plan.
 */
#include "common_data/analog_common_data_rules.h"

#include "image/analog_band_plan.h"
#include "image/document.h"
#include "models/model_profile.h"

namespace {

// Example: choosing Chan Binary (index 2) clears bits 0..3 and sets 0x02, while None clears them
// and sets nothing.
constexpr uint8_t OutputBits = 0x0F; // cleared before one of bits 0..2 is set

std::vector<OptionBit> analogOptionBits() {
    using namespace ImageOffset;
    return {
        {OptionGroup::Cor, {OpFlags, OpFlag::CorHigh, 0}},
        {OptionGroup::OnAir, {OpFlags, OpFlag::OnAirHigh, 0}},
        {OptionGroup::RxAudio, {OpFlags, OpFlag::PreEmphasis, 0}},
        {OptionGroup::TxAudio, {OpFlags, OpFlag::DeEmphasis, 0}},
        {OptionGroup::EmgFormat, {FeatureFlags, FeatureFlag::EmgWithVoice, 1}},
        {OptionGroup::PriorityFormat, {FeatureFlags, FeatureFlag::KavPriority, 1}},
        {OptionGroup::EmgIo, {FeatureFlags, FeatureFlag::EmgContinuousOutput, 1}},
        {OptionGroup::PowerUpChannel, {FeatureFlags, FeatureFlag::HomeChannel, 1}},
    };
}

std::vector<CheckBit> analogCheckBits() {
    using namespace ImageOffset;
    return {
        {CheckOption::LocalMicRepeat, {OpFlags, OpFlag::LocalMicRepeat, 1}},
        {CheckOption::PrioritySampling, {OpFlags, OpFlag::PrioritySampling, 1}},
        {CheckOption::TqsInstalled, {FeatureFlags, FeatureFlag::TqsInstalled, 1}},
    };
}

} // namespace

AnalogCommonDataRules::AnalogCommonDataRules(Document& doc, AppSettings& settings)
    : CommonDataRules(doc, settings, analogOptionBits(), analogCheckBits()) {}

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
        return image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex) ? 1 : 0;
    case OptionGroup::Outputs: {
        const uint8_t mode = image.at(ImageOffset::OutputMode);
        // The lowest set bit decides. A mode byte of 0x03 reads as index 1, and a byte with none
        // of bits 0..2 set reads as None.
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
    // An index outside 0..3, or a change during a load, leaves the image untouched and unmarked.
    if (doc_.formLoading || index < 0 || index > 3)
        return;
    const uint8_t value = index == 0 ? 0 : static_cast<uint8_t>(1u << (index - 1));
    doc_.image.setBits(ImageOffset::OutputMode, OutputBits, value);
    doc_.markImageChanged();
}

int AnalogCommonDataRules::chooseDuplex(int index, const Confirm& confirm) {
    const int stored = optionIndex(OptionGroup::Duplex);
    // While loading, a repeat of the stored build or an index outside 0..1 returns the stored
    // build without asking.
    if (doc_.formLoading || index == stored || index < 0 || index > 1)
        return stored;
    if (!confirm(duplexWarning()))
        return stored;
    // The image bit and the document's fullDuplex flag are both set before the channel table is
    // reset.
    doc_.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, index == 1);
    doc_.fullDuplex = index == 1;
    resetChannelTable();
    return index;
}

void AnalogCommonDataRules::deriveIfFromBandCode() {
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
