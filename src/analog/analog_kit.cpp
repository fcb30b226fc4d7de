/*
 * Assembles the ModelKit that drives the LMD-470 program. It holds a profile with names, file
 * settings, serial protocol bytes and startup system bytes, factories for the analog rules, and
 * the columns and record values the shared code lists. A hook also adds raw record data to each
 * channel's JSON. The profile and the kit are each built once, in function-local statics filled by
 * lambdas that run immediately.
 */
#include "analog/analog_kit.h"

#include "analog/analog_band_plan.h"
#include "analog/analog_channel_record.h"
#include "analog/analog_channel_rules.h"
#include "analog/analog_common_data_rules.h"
#include "analog/tx_offset_rules.h"
#include "models/document.h"
#include "models/model_profile.h"

namespace {

// The band plan is a static too, because the profile keeps only its address and so needs it to
// outlive the profile.
const ModelProfile& profile() {
    static const AnalogBandPlan bandPlan;
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.appTitle = QStringLiteral("LMD-470");
        p.mainCaption = QStringLiteral("LMD470  Programmer");
        p.radioName = QStringLiteral("LMD-470");
        p.duplexRadioName = QStringLiteral("LMD-472");
        p.toolbarRadioName = QStringLiteral("LMD-470");
        p.settingsApplication = QStringLiteral("LMD470");
        p.version = QStringLiteral("1.0.11");
        p.programName = QStringLiteral("LMD470CPS");
        p.helpFileName = QStringLiteral("LMD470.HLP");
        p.helpMissingMessage = QStringLiteral("File: LMD470.hlp not found!");
        p.helpCaptionPrefix = QStringLiteral("LMD-470 Help:   ");
        p.channelDataCaption = QStringLiteral("LMD-470 Channel Data");
        p.fileExtension = QStringLiteral("L47");
        p.openFilterDescription = QStringLiteral("LMD470 Files");
        p.saveFilterDescription = QStringLiteral("LMD-470 Files");
        p.jsonModelName = QStringLiteral("LMD-470");
        p.cliName = QStringLiteral("lmd470");
        p.defaultBand = 1;
        p.hasDuplexBuild = true;
        p.protocol.lineSettings = QStringLiteral("9600,N,8,1");
        p.protocol.readCommand = 0x1E;
        // The simplex and duplex builds are written with different command bytes.
        p.protocol.writeCommandSimplex = 0x1F;
        p.protocol.writeCommandDuplex = 0x1D;
        // The radio answers a write with 0x01 or an echo of the duplex command before 0x06.
        p.protocol.writeSkipped = {0x01, 0x1D};
        p.protocol.writeRefusalByMode = true;
        // Pairs of byte index and value; index 2 is not in the list.
        p.startupSystemBytes = {{0, 1}, {1, 1}, {3, 75}, {4, 30}, {5, 3},
                                {6, 0}, {7, 0}, {8, 65}, {9, 1},  {10, 1}};
        p.bandPlan = &bandPlan;
        return p;
    }();
    return profile;
}

// The dialog's entry for record 0's offset, or the step count when the list has no such entry.
QString txOffsetText(const Document& doc) {
    const TxOffset::Choices choices = TxOffset::choices(doc);
    // An index of -1 means record 0 holds a step count outside the dialog's list, so the raw count
    // is shown instead, for example "60 steps".
    if (choices.index >= 0)
        return choices.entries[choices.index];
    return QStringLiteral("%1 steps").arg(AnalogChannelRecord(doc.image, 0).txOffsetSteps());
}

// A record's divider and offset steps, beside what the editor shows.
void channelJson(QJsonObject& object, const ChannelRow&, const Document& doc, int k) {
    // Both values are read straight from record k of the image; the shown row is not used.
    const AnalogChannelRecord rec(doc.image, k);
    object[QStringLiteral("divider")] = rec.refDivider();
    object[QStringLiteral("txOffsetSteps")] = rec.txOffsetSteps();
}

} // namespace

const ModelKit& analogKit() {
    using namespace AnalogField;
    static const ModelKit kit = [] {
        ModelKit k{profile(),
                   [](Document& doc) -> std::unique_ptr<CommonDataRules> {
                       return std::make_unique<AnalogCommonDataRules>(doc);
                   },
                   [](Document& doc) -> std::unique_ptr<ChannelRules> {
                       return std::make_unique<AnalogChannelRules>(doc);
                   }};
        k.showColumns = {"channel",  "rx",       "tx",          "divider",
                         "squelch",  "rxCode",   "emgDualCode", "txCode",
                         "lockTone", "plEncode", "emergency",   "dualTone",
                         "narrow",   "courtesy", "auxRx",       "txOffsetSteps"};
        // Raw per-record values, each with a key, a heading and the record offset it is read from.
        k.recordValues = {{"divider", "Div", {RefDividerOffset, 0xFF, 2}},
                          {"txOffsetSteps", "Offset", {TxOffsetSteps.offset, 0xFF, 1}}};
        k.channelJson = channelJson;
        k.bandHasIf = true;
        // Ties the offset dialog's text to the txOffsetSteps record value, read at the same
        // offset.
        k.dialogValue = {"offset", txOffsetText, "txOffsetSteps", TxOffsetSteps.offset};
        return k;
    }();
    return kit;
}
