/*
 * Defines this model's profile as a function-local static built once by an immediately invoked
 * lambda, so every call returns the same object. The profile sets the captions, settings, file and
 * help names, and the serial line settings and command bytes of the transfer protocol. It also
 * sets the bytes a new radio's system data starts from and a pointer to the band plan.
 */
#include "models/model_profile.h"

#include "p25/p25_band_plan.h"

const ModelProfile& ModelProfile::lmdd470() {
    // The band plan is a static of its own, so the pointer stored in bandPlan stays valid for the
    // whole run of the program.
    static const P25BandPlan plan;
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.model = Model::Lmdd470;
        p.appTitle = QStringLiteral("LMD-D470");
        p.mainCaption = QStringLiteral("LMDD470  Programmer");
        p.radioName = QStringLiteral("LMD-D470");
        // The transfer tooltips of this program still name the older model.
        p.toolbarRadioName = QStringLiteral("LMD-420");
        p.settingsApplication = QStringLiteral("LMDD470");
        p.version = QStringLiteral("1.0.9");
        p.programName = QStringLiteral("LMDD470CPS");
        p.helpFileName = QStringLiteral("LMDD470.HLP");
        p.helpMissingMessage = QStringLiteral("File: LMDD470.hlp not found!");
        p.helpCaptionPrefix = QStringLiteral("LMD-D470 Help:   ");
        p.fileExtension = QStringLiteral("D47");
        p.openFilterDescription = QStringLiteral("LMDD470 Files");
        p.saveFilterDescription = QStringLiteral("LMD-D470 Files");
        p.jsonModelName = QStringLiteral("LMD-D470");
        p.cliName = QStringLiteral("lmdd470");
        p.defaultBand = 0;
        p.hasDuplexBuild = false;
        p.protocol.lineSettings = QStringLiteral("19200,N,8,1");
        p.protocol.readCommand = 0x18;
        p.protocol.writeCommandSimplex = 0x19;
        p.protocol.writeCommandDuplex = 0x19;
        p.protocol.writeSkipped = {0x19};
        p.protocol.writeRefusalByMode = false;
        // Byte 13 = 1: a new radio carries unit ID 0000001.
        p.startupSystemBytes = {{0, 1}, {1, 1}, {3, 75}, {4, 30}, {5, 43}, {6, 0}, {7, 0}, {13, 1}};
        p.bandPlan = &plan;
        return p;
    }();
    return profile;
}
