/*
 * Translates between the programming image held by the Document and the list positions, option
 * buttons and check boxes of the common-data form, and writes the form's edits back into the
 * image. Single-bit option groups and check boxes are found by enum in the model's tables and
 * resolved to a BitControl; the lists map stored bytes to positions and back. Edits return early
 * while doc_.formLoading is set between beginLoad and endLoad, except the channel count, band and
 * name, which compare with the stored value instead. Each edit that writes ends with
 * markImageChanged. summary() reuses the same readers for the lines the form shows, and a subclass
 * appends its own through addModelLines.
 */
#include "common_data/common_data_rules.h"

#include "models/band_plan.h"
#include "image/code_tables.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <algorithm>

namespace {

// Upper bound of the channel-count list and of the home-channel list; stored counts above it show
// no selection.
constexpr int MaxChannels = 20;

} // namespace

CommonDataRules::CommonDataRules(Document& doc, std::vector<OptionGroupInfo> groups,
                                 std::vector<CheckInfo> checks)
    : doc_(doc), groups_(std::move(groups)), checks_(std::move(checks)) {}

// Linear search, so with duplicate entries the first wins; null when the model's table lacks the
// group. The pointer points into groups_, which nothing here changes after construction.
const OptionGroupInfo* CommonDataRules::optionGroup(OptionGroup group) const {
    const auto it = std::find_if(groups_.begin(), groups_.end(),
                                 [group](const OptionGroupInfo& g) { return g.group == group; });
    return it == groups_.end() ? nullptr : &*it;
}

const CheckInfo* CommonDataRules::check(CheckOption check) const {
    const auto it = std::find_if(checks_.begin(), checks_.end(),
                                 [check](const CheckInfo& c) { return c.check == check; });
    return it == checks_.end() ? nullptr : &*it;
}

// Built once on first call and shared by every caller.
const QString& CommonDataRules::bandWarningTitle() {
    static const QString title = QStringLiteral("Frequency Change");
    return title;
}

Message CommonDataRules::bandWarning() {
    return {joinLines({QStringLiteral("Warning: Changing Frequency Band"),
                       QStringLiteral("will Reset All Frequency Data!"),
                       QStringLiteral("Proceed Anyway?")}),
            bandWarningTitle(), MessageIcon::Critical};
}

void CommonDataRules::beginLoad() {
    doc_.formLoading = true;
}

void CommonDataRules::endLoad() {
    doc_.formLoading = false;
}

// One byte outside 30..96 anywhere in the name field is enough to show DefaultRadioName; the image
// itself is not touched.
QString CommonDataRules::nameBoxText() const {
    for (int i = 0; i < ImageOffset::RadioNameLength; ++i) {
        if (!isDisplayableNameCode(doc_.image.at(ImageOffset::RadioName + i)))
            return QString::fromLatin1(DefaultRadioName);
    }
    return doc_.image.radioNameText();
}

// Low nibble of the major byte, then the two nibbles of the minor byte as digits: major 0x01,
// minor 0x23 gives "1.23". A major byte of 0 yields an empty string, which firmwareText and
// summary use to leave the version out.
QString firmwareVersion(const ProgrammingImage& image) {
    const uint8_t major = image.at(ImageOffset::FirmwareMajor);
    if (major == 0)
        return {};
    const uint8_t minor = image.at(ImageOffset::FirmwareMinor);
    return QString::number(major & 0x0F) + QLatin1Char('.') + QString::number(minor >> 4) +
           QString::number(minor & 0x0F);
}

QString CommonDataRules::firmwareText() const {
    const QString version = firmwareVersion(doc_.image);
    return version.isEmpty() ? QString() : QStringLiteral("Firmware Version: ") + version;
}

// Offset -1 marks a group that is not one bit (radio type), so it yields null here and callers
// treat it as having no bit.
const BitControl* CommonDataRules::optionBit(OptionGroup group) const {
    const OptionGroupInfo* g = optionGroup(group);
    return g && g->bit.offset >= 0 ? &g->bit : nullptr;
}

const BitControl* CommonDataRules::checkBit(CheckOption check) const {
    const CheckInfo* c = this->check(check);
    return c ? &c->bit : nullptr;
}

// Radio type comes from two bits, with MsvMsat taking precedence: MsvMsat set gives 2, else the
// trunked bit gives 1 or 0. A single-bit group maps set to optionWhenSet and clear to the other
// option: COR has optionWhenSet 0, so CorHigh set shows 0 ("High") and clear shows 1 ("Low").
int CommonDataRules::optionIndex(OptionGroup group) const {
    const ProgrammingImage& image = doc_.image;
    if (group == OptionGroup::RadioType) {
        if (image.bit(ImageOffset::FeatureFlags, FeatureFlag::MsvMsat))
            return 2;
        return image.bit(ImageOffset::OpFlags, OpFlag::RadioTypeTrunked) ? 1 : 0;
    }
    const BitControl* c = optionBit(group);
    if (!c)
        return -1;
    const bool set = image.bit(c->offset, c->bit);
    return set ? c->optionWhenSet : 1 - c->optionWhenSet;
}

bool CommonDataRules::isChecked(CheckOption check) const {
    const BitControl* c = checkBit(check);
    return c && doc_.image.bit(c->offset, c->bit);
}

// Stored 1..20 maps to positions 0..19; 0 or anything above 20 gives -1.
int CommonDataRules::channelCountIndex() const {
    const int n = doc_.image.at(ImageOffset::NumChannels);
    return n >= 1 && n <= MaxChannels ? n - 1 : -1;
}

// The stored home channel is 1-based. With 8 channels and home 9 the result is {8, -1}; a count
// above 20 is clamped to 20 entries.
HomeChannelList CommonDataRules::homeChannelList() const {
    const int entries = std::min<int>(doc_.image.at(ImageOffset::NumChannels), MaxChannels);
    const int home = doc_.image.at(ImageOffset::HomeChannel);
    return {entries, home >= 1 && home <= entries ? home - 1 : -1};
}

// The byte holds multiples of 25 and integer division rounds down: 50 gives 1, 60 also gives 1,
// and anything below 25 gives -1.
int CommonDataRules::sampleTimeIndex() const {
    const int index = doc_.image.at(ImageOffset::SampleTime) / 25 - 1;
    return index >= 0 && index < CodeTables::sampleTimes().size() ? index : -1;
}

// Time-outs start at 30 seconds in 5-second steps: 45 gives 3, 47 also gives 3.
int CommonDataRules::timeOutIndex() const {
    const int seconds = doc_.image.at(ImageOffset::TimeOutTime);
    if (seconds < 30)
        return -1;
    const int index = (seconds - 30) / 5;
    return index < CodeTables::timeOuts().size() ? index : -1;
}

// The band lives in doc_.band rather than in the image and is checked against the profile's band
// plan.
int CommonDataRules::bandIndex() const {
    const int band = doc_.band.bandIndex;
    return doc_.profile().bandPlan->isValidBand(band) ? band : -1;
}

bool CommonDataRules::homeChannelEnabled() const {
    return doc_.image.bit(ImageOffset::FeatureFlags, FeatureFlag::HomeChannel);
}

bool CommonDataRules::sampleTimeEnabled() const {
    return doc_.image.bit(ImageOffset::OpFlags, OpFlag::PrioritySampling);
}

// Radio type writes both bits so that optionIndex reads the same index back: 0 clears both, 1 sets
// only trunked, 2 sets both.
void CommonDataRules::selectOption(OptionGroup group, int index) {
    if (doc_.formLoading)
        return;
    ProgrammingImage& image = doc_.image;
    if (group == OptionGroup::RadioType) {
        if (index < 0 || index > 2)
            return;
        image.setBit(ImageOffset::OpFlags, OpFlag::RadioTypeTrunked, index >= 1);
        image.setBit(ImageOffset::FeatureFlags, FeatureFlag::MsvMsat, index == 2);
        doc_.markImageChanged();
        return;
    }
    const BitControl* c = optionBit(group);
    if (!c || index < 0 || index > 1)
        return;
    // The bit is set exactly when the chosen option is the one the set bit stands for.
    image.setBit(c->offset, c->bit, index == c->optionWhenSet);
    doc_.markImageChanged();
}

void CommonDataRules::setChecked(CheckOption check, bool checked) {
    const BitControl* c = checkBit(check);
    if (doc_.formLoading || !c)
        return;
    doc_.image.setBit(c->offset, c->bit, checked);
    doc_.markImageChanged();
}

// The image stores the channel 1-based, so position 0 writes 1.
void CommonDataRules::chooseHomeChannel(int index) {
    if (doc_.formLoading || index < 0 || index >= MaxChannels)
        return;
    doc_.image.set(ImageOffset::HomeChannel, static_cast<uint8_t>(index + 1));
    doc_.markImageChanged();
}

void CommonDataRules::chooseSampleTime(int index) {
    if (doc_.formLoading || index < 0 || index >= CodeTables::sampleTimes().size())
        return;
    // Inverse of sampleTimeIndex: position 1 writes 50.
    doc_.image.set(ImageOffset::SampleTime, static_cast<uint8_t>(25 * (index + 1)));
    doc_.markImageChanged();
}

void CommonDataRules::chooseTimeOut(int index) {
    if (doc_.formLoading || index < 0 || index >= CodeTables::timeOuts().size())
        return;
    // Inverse of timeOutIndex: position 3 writes 45 seconds.
    doc_.image.set(ImageOffset::TimeOutTime, static_cast<uint8_t>(30 + 5 * index));
    doc_.markImageChanged();
}

std::optional<HomeChannelList> CommonDataRules::chooseChannelCount(int index) {
    // No FormLoading guard: the load selects the stored count, which is never a change.
    const int count = index + 1;
    // Choosing the stored count returns nothing and writes nothing, which is why the form load
    // needs no FormLoading guard here.
    if (index < 0 || count > MaxChannels || count == doc_.image.at(ImageOffset::NumChannels))
        return std::nullopt;
    ProgrammingImage& image = doc_.image;
    image.set(ImageOffset::NumChannels, static_cast<uint8_t>(count));
    // Stored count 12 with home 10, choose position 7: the count becomes 8, home 10 lies past it
    // and becomes 1, and the result is {8, 0}.
    if (image.at(ImageOffset::HomeChannel) > count)
        image.set(ImageOffset::HomeChannel, 1);
    // Keeps the document's channel count in step with the image byte.
    doc_.channelCount = count;
    doc_.markImageChanged();
    return homeChannelList();
}

// Only a blank or all-space box becomes the default name; any other text keeps its own spaces and
// is then cut or space-padded to the field length. Writing only on a difference keeps leaving an
// unchanged box from marking the image.
QString CommonDataRules::leaveName(const QString& boxText) {
    QString text = boxText.trimmed().isEmpty() ? QString::fromLatin1(DefaultRadioName) : boxText;
    text = text.left(ImageOffset::RadioNameLength)
               .leftJustified(ImageOffset::RadioNameLength, QLatin1Char(' '));
    if (text != doc_.image.radioNameText()) {
        doc_.image.setRadioNameText(text);
        doc_.markImageChanged();
    }
    return text;
}

int CommonDataRules::chooseBand(int index, const Confirm& confirm) {
    // No FormLoading guard: the load and a restore select the current band, never a change.
    const int current = doc_.band.bandIndex;
    // An invalid or unchanged band returns at once, before any confirmation is asked.
    if (index == current || !doc_.profile().bandPlan->isValidBand(index))
        return current;
    if (!confirm(bandWarning()))
        return current;
    // The band is stored before the reset because resetChannels receives the whole document and
    // must find the new band there.
    doc_.band.bandIndex = index;
    resetChannelTable();
    return index;
}

// The band plan rewrites the channel data, and the image is then marked changed.
void CommonDataRules::resetChannelTable() {
    doc_.profile().bandPlan->resetChannels(doc_);
    doc_.markImageChanged();
}

namespace {
// Any position outside the list, including -1, shows as an empty value.
QString listText(const QStringList& list, int index) {
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}
QString yesNo(bool on) {
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

// Lines follow the form's reading order: name, firmware only when reported, count, band, time-out,
// each option group, checks, interval, then the model's own lines.
QVector<CommonDataLine> CommonDataRules::summary() const {
    QVector<CommonDataLine> lines;
    lines.append({QStringLiteral("name"), CommonDataCaption::FileName, nameBoxText()});
    const QString firmware = firmwareVersion(doc_.image);
    if (!firmware.isEmpty())
        lines.append({QStringLiteral("firmware"), QStringLiteral("Firmware Version"), firmware});
    lines.append({QStringLiteral("numChannels"), CommonDataCaption::NumChannels,
                  listText(CodeTables::channelCounts(), channelCountIndex()).trimmed(), true, false,
                  QStringLiteral("cmbNumChans")});
    lines.append({QStringLiteral("band"), CommonDataCaption::Band,
                  listText(doc_.profile().bandPlan->bandListEntries(), bandIndex()), true, false,
                  QStringLiteral("cmbBand")});
    lines.append({QStringLiteral("timeOut"), CommonDataCaption::TimeOut,
                  listText(CodeTables::timeOuts(), timeOutIndex()).trimmed(), true, false,
                  QStringLiteral("cmbTOT")});
    for (const OptionGroupInfo& g : groups_) {
        // An option group is reached through its first button.
        lines.append({QLatin1String(g.key), QLatin1String(g.caption),
                      listText(g.options, optionIndex(g.group)), true, false,
                      QLatin1String(g.control) + QStringLiteral("_0")});
        // The home-channel line sits right after the power-up group it depends on and is shown
        // disabled unless that group selects "Home Ch".
        if (g.group == OptionGroup::PowerUpChannel) {
            const HomeChannelList home = homeChannelList();
            lines.append({QStringLiteral("homeChannel"), CommonDataCaption::HomeChannel,
                          home.index >= 0 ? QString::number(home.index + 1) : QString(),
                          homeChannelEnabled(), false, QStringLiteral("cmbHome")});
        }
    }
    for (const CheckInfo& c : checks_)
        lines.append({QLatin1String(c.key), QLatin1String(c.caption), yesNo(isChecked(c.check))});
    lines.append({QStringLiteral("interval"), CommonDataCaption::Interval,
                  listText(CodeTables::sampleTimes(), sampleTimeIndex()), sampleTimeEnabled(), false,
                  QStringLiteral("cmbSample")});
    addModelLines(lines);
    return lines;
}

// The base class adds nothing; a model's rules override this to append its own lines.
void CommonDataRules::addModelLines(QVector<CommonDataLine>&) const {}

// The controls both models' forms have alike.
namespace SharedControls {

// optionWhenSet 0: a set CorHigh bit is option 0, "High".
OptionGroupInfo cor() {
    using namespace ImageOffset;
    return {OptionGroup::Cor, "optCOR",      "fraCOR",      "COR Polarity",
            {"High", "Low"},  "~MOBILE COR", "corPolarity", {OpFlags, OpFlag::CorHigh, 0}};
}

OptionGroupInfo radioType() {
    using namespace ImageOffset;
    // Offset -1 sends optionIndex and selectOption to the two-bit radio-type branch.
    return {OptionGroup::RadioType,           "optRadio",     "fraRadio",  "Radio Type",
            {"Conv.", "Trunked", "MSV MSAT"}, "~MOBILE TYPE", "radioType", BitControl{-1, 0, 0}};
}

OptionGroupInfo powerUpChannel() {
    using namespace ImageOffset;
    // A set HomeChannel bit is option 1, "Home Ch", which also enables the home-channel list.
    return {OptionGroup::PowerUpChannel,
            "optHome",
            "fraHome",
            "Power Up Chan",
            {"Last Ch", "Home Ch"},
            "~LAST CHANNEL",
            "powerUpChannel",
            {FeatureFlags, FeatureFlag::HomeChannel, 1}};
}

OptionGroupInfo onAir() {
    using namespace ImageOffset;
    return {OptionGroup::OnAir, "optOnAir",    "fraOnAir",      "On-Air Polarity",
            {"High", "Low"},    "~ON-AIR POL", "onAirPolarity", {OpFlags, OpFlag::OnAirHigh, 0}};
}

OptionGroupInfo priorityFormat() {
    using namespace ImageOffset;
    return {OptionGroup::PriorityFormat,
            "optPriFormat",
            "fraPriFormat",
            "Priority Format",
            {"LMD420 Legacy", QStringLiteral("LMD470 KAV\u00AE Priority")},
            "~PRIORITY FORMAT",
            "priorityFormat",
            {FeatureFlags, FeatureFlag::KavPriority, 1}};
}

// Check boxes use optionWhenSet 1: checked means the bit is set.
CheckInfo localMicRepeat() {
    using namespace ImageOffset;
    return {CheckOption::LocalMicRepeat,
            "cbLocalMic",
            "Local Mic Repeat",
            "~LOCAL MIC",
            "localMicRepeat",
            {OpFlags, OpFlag::LocalMicRepeat, 1}};
}

CheckInfo prioritySampling() {
    using namespace ImageOffset;
    return {CheckOption::PrioritySampling,
            "cbPriority",
            "Priority Sampling",
            "~PRIORITY SAMPLE",
            "prioritySampling",
            {OpFlags, OpFlag::PrioritySampling, 1}};
}

} // namespace SharedControls
