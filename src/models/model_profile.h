#pragma once

#include "models/line_settings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class BandPlan;

// Serial protocol constants of one model; the transfer sessions take everything from here.
struct ProtocolProfile {
    // The radio's answers: the same for both models.
    static constexpr uint8_t Accept = 0x06;  // after a command and after each write block
    static constexpr uint8_t Refused = 0x07; // data of the other build (writeRefusalByMode)

    QString lineSettings;    // "9600,N,8,1": the only source of the line speed
    uint8_t readCommand = 0; // also the echo skipped while waiting for the answer
    uint8_t writeCommandSimplex = 0;
    uint8_t writeCommandDuplex = 0;    // the same as simplex where the model has one write command
    std::vector<uint8_t> writeSkipped; // bytes dropped while waiting for the write answer
    bool writeRefusalByMode = false;   // the radio may answer 0x07 to data of the other build

    LineSettings line() const { return LineSettings::parse(lineSettings).value_or(LineSettings{}); }
};

// Everything in which the programs differ, as data. Shared code asks the profile instead of
// testing which program it is. Each model defines its own (see its kit).
struct ModelProfile {
    QString appTitle;            // "LMD-470": message-box title and splash product name
    QString mainCaption;         // "LMD470  Programmer"
    QString radioName;           // name used in transfer messages: "LMD-470"
    QString duplexRadioName;     // the full-duplex build's name ("LMD-472"); empty: none
    QString toolbarRadioName;    // name in the two transfer tooltips
    QString settingsApplication; // "LMD470"
    QString version;             // "1.0.11"
    QString programName;         // "LMD470CPS": the executable, its --version and desktop entry
    QString helpFileName;        // "LMD470.HLP"
    QString helpMissingMessage;
    QString helpCaptionPrefix;     // "LMD-470 Help:   "
    QString channelDataCaption;    // "LMD-470 Channel Data": the channel editor and its printout
    QString fileExtension;         // "L47", without its dot
    QString openFilterDescription; // "LMD470 Files"
    QString saveFilterDescription; // "LMD-470 Files"
    QString jsonModelName;         // "LMD-470" in lmdtool's JSON
    QString cliName;               // "lmd470" for lmdtool --model
    int defaultBand = 0;
    bool hasDuplexBuild = false; // opFlags bit 5 chooses simplex or full-duplex data
    ProtocolProfile protocol;
    // System bytes (offset, value) that every new configuration starts with.
    std::vector<std::pair<int, uint8_t>> startupSystemBytes;
    const BandPlan* bandPlan = nullptr;
};
