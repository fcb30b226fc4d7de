/*
 * The P25 model's common-data rules hand the shared CommonDataRules base two tables: option groups
 * and check boxes, each tied to a byte and a bit of the image. On top of the base they add three
 * things. Picking the first priority format clears the audible-beacon check. The beacon box is
 * enabled only while the KavPriority bit is set. The unit ID is read and stored through the P25
 * encodings.
 */
#include "common_data/p25_common_data_rules.h"

#include "image/document.h"
#include "p25/p25_encodings.h"

namespace {

std::vector<OptionBit> p25OptionBits() {
    using namespace ImageOffset;
    return {
        {OptionGroup::Cor, {OpFlags, OpFlag::CorHigh, 0}},
        {OptionGroup::OnAir, {OpFlags, OpFlag::OnAirHigh, 0}},
        // The mobile's audio: receive is bit 3, transmit bit 2 (the analog radio swaps them).
        {OptionGroup::RxAudio, {OpFlags, OpFlag::DeEmphasis, 0}},
        {OptionGroup::TxAudio, {OpFlags, OpFlag::PreEmphasis, 0}},
        {OptionGroup::EmgFormat, {FeatureFlags, FeatureFlag::EmgWithVoice, 1}},
        {OptionGroup::PriorityFormat, {FeatureFlags, FeatureFlag::KavPriority, 1}},
        {OptionGroup::PowerUpChannel, {FeatureFlags, FeatureFlag::HomeChannel, 1}},
    };
}

// The check boxes this model adds; each is a single bit of either the OpFlags or the FeatureFlags
// byte.
std::vector<CheckBit> p25CheckBits() {
    using namespace ImageOffset;
    return {
        {CheckOption::LocalMicRepeat, {OpFlags, OpFlag::LocalMicRepeat, 1}},
        {CheckOption::PrioritySampling, {OpFlags, OpFlag::PrioritySampling, 1}},
        {CheckOption::BeaconAudible, {FeatureFlags, FeatureFlag::P25BeaconAudible, 1}},
        {CheckOption::CaiEmg, {FeatureFlags, FeatureFlag::P25CaiEmg, 1}},
    };
}

} // namespace

P25CommonDataRules::P25CommonDataRules(Document& doc, AppSettings& settings)
    : CommonDataRules(doc, settings, p25OptionBits(), p25CheckBits()) {}

// The base stores the choice first. Clearing the dependent check box is skipped while formLoading
// is set, so filling the form from the image never changes the stored beacon bit.
void P25CommonDataRules::selectOption(OptionGroup group, int index) {
    CommonDataRules::selectOption(group, index);
    if (group == OptionGroup::PriorityFormat && index == 0 && !doc_.formLoading)
        setChecked(CheckOption::BeaconAudible, false);
}

// Read straight from the image rather than from the form, so it follows whatever the
// priority-format group last wrote.
bool P25CommonDataRules::beaconAudibleEnabled() const {
    return doc_.image.bit(ImageOffset::FeatureFlags, FeatureFlag::KavPriority);
}

QString P25CommonDataRules::unitIdText() const {
    return ::unitIdText(doc_.image);
}

// While the form loads, the box text comes back as it is and nothing is stored. Otherwise
// storeUnitId encodes the trimmed text, the document is marked changed, and the text storeUnitId
// returns is what the box should show.
QString P25CommonDataRules::leaveUnitId(const QString& boxText) {
    if (doc_.formLoading)
        return boxText;
    const QString shown = storeUnitId(doc_.image, boxText.trimmed());
    doc_.markImageChanged();
    return shown;
}
