#include "models/model_profile.h"

#include "image/analog_band_plan.h"
#include "p25/p25_band_plan.h"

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
        p.protocol.writeCommandDuplex = 0x1D;
        // The radio answers a write with 0x01 or an echo of the duplex command before 0x06.
        p.protocol.writeSkipped = {0x01, 0x1D};
        p.protocol.writeRefusalByMode = true;
        p.startupSystemBytes = {{0, 1}, {1, 1}, {3, 75}, {4, 30}, {5, 3},
                                {6, 0}, {7, 0}, {8, 65}, {9, 1},  {10, 1}};
        p.bandPlan = &plan;
        return p;
    }();
    return profile;
}

const ModelProfile& ModelProfile::lmdd470() {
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

const ModelProfile& ModelProfile::forModel(Model model) {
    return model == Model::Lmd470 ? lmd470() : lmdd470();
}

const ModelProfile* ModelProfile::fromCliName(const QString& name) {
    for (const ModelProfile* p : {&lmd470(), &lmdd470()}) {
        if (p->cliName.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    }
    return nullptr;
}

const ModelProfile* ModelProfile::fromFileExtension(const QString& extension) {
    for (const ModelProfile* p : {&lmd470(), &lmdd470()}) {
        if (p->fileExtension.compare(extension, Qt::CaseInsensitive) == 0)
            return p;
    }
    return nullptr;
}
