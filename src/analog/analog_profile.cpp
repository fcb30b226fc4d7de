/*
 * Builds the LMD-470 ModelProfile once, in a function-local static filled by a lambda that runs
 * immediately, and returns it by reference. Besides the names, file and protocol settings it sets
 * the model field. The band plan is a static of its own because the profile stores only its
 * address.
 */
#include "models/model_profile.h"

#include "analog/analog_band_plan.h"

const ModelProfile& ModelProfile::lmd470() {
    static const AnalogBandPlan plan;
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.model = Model::Lmd470;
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
        p.fileExtension = QStringLiteral("L47");
        p.openFilterDescription = QStringLiteral("LMD470 Files");
        p.saveFilterDescription = QStringLiteral("LMD-470 Files");
        p.jsonModelName = QStringLiteral("LMD-470");
        p.cliName = QStringLiteral("lmd470");
        p.defaultBand = 1;
        p.hasDuplexBuild = true;
        p.protocol.lineSettings = QStringLiteral("9600,N,8,1");
        p.protocol.readCommand = 0x1E;
        p.protocol.writeCommandSimplex = 0x1F;
        // The duplex build has its own write command, and writeSkipped lists that same byte beside
        // 0x01 as answers passed over before 0x06.
        p.protocol.writeCommandDuplex = 0x1D;
        // The radio answers a write with 0x01 or an echo of the duplex command before 0x06.
        p.protocol.writeSkipped = {0x01, 0x1D};
        p.protocol.writeRefusalByMode = true;
        // Pairs of byte index and value; no value is given for index 2.
        p.startupSystemBytes = {{0, 1}, {1, 1}, {3, 75}, {4, 30}, {5, 3},
                                {6, 0}, {7, 0}, {8, 65}, {9, 1},  {10, 1}};
        p.bandPlan = &plan;
        return p;
    }();
    return profile;
}
