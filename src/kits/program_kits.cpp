/*
 * Puts together what a model's program adds to the shared window. The editors come from a fixed
 * table matched by kit identity, and the Print, Export and Import commands and the check are
 * lambdas that call into the kit. The transfer and compare commands are added to those parts
 * before runProgram receives them. The lambdas hold kit by reference, so the kit must outlive the
 * parts.
 */
#include "kits/program_kits.h"

#include "analog/analog_editors.h"
#include "analog/analog_kit.h"
#include "compare/compare_command.h"
#include "exchange/channel_csv_commands.h"
#include "models/model_profile.h"
#include "p25/p25_editors.h"
#include "p25/p25_kit.h"
#include "print/print_command.h"
#include "shell/main_window.h"
#include "shell/program_runner.h"
#include "shell/transfer_commands.h"

// A kit missing from the table gets empty editor factories.
EditorFactories editorsOf(const ModelKit& kit) {
    struct Program {
        const ModelKit& kit;
        EditorFactories (*editors)();
    };
    static const Program programs[] = {{analogKit(), analogEditors}, {p25Kit(), p25Editors}};
    for (const Program& program : programs) {
        if (&program.kit == &kit)
            return program.editors();
    }
    return {};
}

ProgramParts programParts(const ModelKit& kit) {
    ProgramParts parts;
    parts.editors = editorsOf(kit);
    // The print command hands printConfiguration a callback, so the kit builds the report at
    // whatever time printConfiguration passes in.
    parts.commands[ShellCommand::Print] = [&kit](MainWindow& window) {
        printConfiguration(window.document(), window.prompter(),
                           [&kit](const Document& doc, const QDateTime& printedAt) {
                               return kit.printReport(doc, printedAt);
                           });
    };
    parts.commands[ShellCommand::ExportChannels] = [&kit](MainWindow& window) {
        exportChannels(window.document(), window.prompter(), kit.channelTable(),
                       window.dialogFolder());
    };
    parts.commands[ShellCommand::ImportChannels] = [&kit](MainWindow& window) {
        importChannels(window.document(), window.prompter(), kit.channelTable(),
                       window.dialogFolder());
    };
    // The row and document checks of the shell run through the kit's own check.
    parts.check = [&kit](const Document& doc) { return kit.check(doc); };
    addTransferCommands(parts);
    addCompareCommand(parts, kit);
    return parts;
}

int runModelProgram(int& argc, char** argv, const ModelKit& kit) {
    return runProgram(argc, argv, kit.profile, programParts(kit));
}
