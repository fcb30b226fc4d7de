#include "common_data/common_data_factory.h"
#include "image/model_profile.h"
#include "shell/program_runner.h"
#include "transfer/transfer_commands.h"

#include <QApplication>

// LMD470CPS: programming software for the analog LMD-470 and its full-duplex build LMD-472.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgramParts parts;
    parts.editors.commonData = createCommonDataForm;
    addTransferCommands(parts);
    return runProgram(app, ModelProfile::lmd470(), parts);
}
