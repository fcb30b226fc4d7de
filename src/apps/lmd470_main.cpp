#include "common_data/analog_common_data_form.h"
#include "models/model_profile.h"
#include "shell/program_runner.h"
#include "shell/transfer_commands.h"

#include <QApplication>

// LMD470CPS: programming software for the analog LMD-470 and its full-duplex build LMD-472.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgramParts parts;
    parts.editors.commonData = AnalogCommonDataForm::create;
    addTransferCommands(parts);
    return runProgram(app, ModelProfile::lmd470(), parts);
}
