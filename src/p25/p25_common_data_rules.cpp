/*
 * Configures the shared common-data rules for the P25 model with its option groups and check
 * boxes, each tied to an image offset and flag. It adds the model's own rules: the beacon check is
 * enabled only while the KAV priority bit is set, and choosing priority format 0 clears that
 * check. The unit ID is read from and written to the image through the P25 encodings.
 */
#include "p25/p25_common_data_rules.h"

#include "models/document.h"
#include "p25/p25_encodings.h"

namespace {

// The groups in the order the form loads them. The mobile's audio: receive is bit 3, transmit
// bit 2 (the analog radio swaps them).
std::vector<OptionGroupInfo> p25Groups() {
    using namespace ImageOffset;
    return {
        SharedControls::cor(),
        SharedControls::radioType(),
        SharedControls::powerUpChannel(),
        SharedControls::onAir(),
        {OptionGroup::TxAudio,
         "optTxAud",
         "fraTxAud",
         "Mob Tx Audio",
         {"Pre-Emp", "Flat"},
         "~TRANSMIT AUDIO",
         "mobileTxAudio",
         {OpFlags, OpFlag::PreEmphasis, 0}},
        {OptionGroup::RxAudio,
         "optRxAud",
         "fraRxAud",
         "Mob Rx Audio",
         {"De-Emp", "Flat"},
         "~RECEIVE AUDIO",
         "mobileRxAudio",
         {OpFlags, OpFlag::DeEmphasis, 0}},
        {OptionGroup::EmgFormat,
         "optEmgFormat",
         "fraEmgFormat",
         "Emergency Format",
         {"EMG Out Only", "EMG Out /w Voice Rpt"},
         "~EMG FORMAT",
         "emergencyFormat",
         {FeatureFlags, FeatureFlag::EmgWithVoice, 1}},
        SharedControls::priorityFormat(),
    };
}

// The two shared checks plus the P25 CAI emergency and beacon checks, both stored in the
// feature-flag byte.
std::vector<CheckInfo> p25Checks() {
    using namespace ImageOffset;
    return {
        SharedControls::localMicRepeat(),
        SharedControls::prioritySampling(),
        {CheckOption::CaiEmg,
         "cbP25EMG",
         "Use P25 CAI EMG",
         "",
         "p25CaiEmg",
         {FeatureFlags, FeatureFlag::P25CaiEmg, 1}},
        {CheckOption::BeaconAudible,
         "cbP25BeaconAud",
         "Audible KAV in P25",
         "",
         "p25BeaconAudible",
         {FeatureFlags, FeatureFlag::P25BeaconAudible, 1}},
    };
}

} // namespace

P25CommonDataRules::P25CommonDataRules(Document& doc)
    : CommonDataRules(doc, p25Groups(), p25Checks()) {}

// The beacon line is found by the key of its check entry, so renaming that key in p25Checks
// changes the match here too. The unit-ID line is appended after all the shared lines.
void P25CommonDataRules::addModelLines(QVector<CommonDataLine>& lines) const {
    // The beacon box is shown disabled unless the model's own priority format is chosen.
    const QLatin1String beaconKey(check(CheckOption::BeaconAudible)->key);
    for (CommonDataLine& line : lines) {
        if (line.key == beaconKey)
            line.enabled = beaconAudibleEnabled();
    }
    lines.append({QStringLiteral("unitId"), CommonDataCaption::UnitId, unitIdText()});
}

void P25CommonDataRules::selectOption(OptionGroup group, int index) {
    // The base stores the choice first, so a later beaconAudibleEnabled reads the new KAV priority
    // bit. Index 0 also clears the beacon check, but not while the form is loading, so opening an
    // image never changes that bit.
    CommonDataRules::selectOption(group, index);
    if (group == OptionGroup::PriorityFormat && index == 0 && !doc_.formLoading)
        setChecked(CheckOption::BeaconAudible, false);
}

bool P25CommonDataRules::beaconAudibleEnabled() const {
    return doc_.image.bit(ImageOffset::FeatureFlags, FeatureFlag::KavPriority);
}

QString P25CommonDataRules::unitIdText() const {
    return ::unitIdText(doc_.image);
}

QString P25CommonDataRules::leaveUnitId(const QString& boxText) {
    // While the form is loading, nothing is stored and the box keeps its text.
    if (doc_.formLoading)
        return boxText;
    // The entry is trimmed and padded, then stored, and the image is marked changed; for example,
    // " 123 " is stored and shown as 0000123.
    const QString shown = storeUnitId(doc_.image, boxText.trimmed());
    doc_.markImageChanged();
    return shown;
}
