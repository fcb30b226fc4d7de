#include "analog/analog_channel_form.h"
#include "analog/tx_offset_dialog.h"
#include "analog/analog_common_data_form.h"
#include "exchange/channel_csv_commands.h"
#include "exchange/channel_table.h"
#include "models/model_profile.h"
#include "print/print_command.h"
#include "analog/analog_print_report.h"
#include "print/print_report.h"
#include "shell/main_window.h"
#include "shell/program_runner.h"
#include "shell/transfer_commands.h"

// LMD470CPS: programming software for the analog LMD-470 and its full-duplex build LMD-472.
int main(int argc, char** argv) {
    ProgramParts parts;
    parts.editors.commonData = AnalogCommonDataForm::create;
    parts.editors.channelData = AnalogChannelForm::create;
    parts.editors.offsetDialog = TxOffsetDialog::create;
    parts.commands[ShellCommand::Print] = [](MainWindow& window) {
        printConfiguration(window.document(), window.prompter(), analogPrintReport);
    };
    parts.commands[ShellCommand::ExportChannels] = [](MainWindow& window) {
        exportChannels(window.document(), window.prompter(), analogChannelTable(),
                       window.dialogFolder());
    };
    parts.commands[ShellCommand::ImportChannels] = [](MainWindow& window) {
        importChannels(window.document(), window.prompter(), analogChannelTable(),
                       window.dialogFolder());
    };
    addTransferCommands(parts);
    return runProgram(argc, argv, ModelProfile::lmd470(), parts);
}
