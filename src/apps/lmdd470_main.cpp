#include "p25/p25_common_data_form.h"
#include "exchange/channel_csv_commands.h"
#include "exchange/channel_table.h"
#include "models/model_profile.h"
#include "p25/p25_channel_form.h"
#include "print/print_command.h"
#include "p25/p25_print_report.h"
#include "print/print_report.h"
#include "shell/main_window.h"
#include "shell/program_runner.h"
#include "shell/transfer_commands.h"

// LMDD470CPS: programming software for the P25-capable LMD-D470.
int main(int argc, char** argv) {
    ProgramParts parts;
    parts.editors.commonData = P25CommonDataForm::create;
    parts.editors.channelData = P25ChannelForm::create;
    parts.commands[ShellCommand::Print] = [](MainWindow& window) {
        printConfiguration(window.document(), window.prompter(), p25PrintReport);
    };
    parts.commands[ShellCommand::ExportChannels] = [](MainWindow& window) {
        exportChannels(window.document(), window.prompter(), p25ChannelTable(),
                       window.dialogFolder());
    };
    parts.commands[ShellCommand::ImportChannels] = [](MainWindow& window) {
        importChannels(window.document(), window.prompter(), p25ChannelTable(),
                       window.dialogFolder());
    };
    addTransferCommands(parts);
    return runProgram(argc, argv, ModelProfile::lmdd470(), parts);
}
