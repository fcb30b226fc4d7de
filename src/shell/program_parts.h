#pragma once

#include "check/config_check.h"
#include "forms/editor_factories.h"

#include <functional>
#include <map>

class MainWindow;

// Commands that other parts of the program supply. Each has a fixed place in the menus and on
// the toolbar; it appears only once a handler is registered. The main window closes the child
// windows before it calls the handler.
enum class ShellCommand {
    Print,          // File > "&Print", Ctrl+P, toolbar "Print"
    WriteRadio,     // Transfer > "Send &Upload" (mnuDownload), Ctrl+U, toolbar "Download"
    ReadRadio,      // Transfer > "Receive &Download" (mnuUpload), Ctrl+D, toolbar "Upload"
    ExportChannels, // File > "Export Channels…" (mnuExportChannels): the channel table as CSV
    ImportChannels, // File > "Import Channels…" (mnuImportChannels)
    CompareRadio,   // Transfer > "Compare with &Radio" (mnuCompareRadio): the radio's data beside
                    // the current data
};
using CommandHandler = std::function<void(MainWindow&)>;

// Everything a program adds to the shared main window.
struct ProgramParts {
    EditorFactories editors;
    std::map<ShellCommand, CommandHandler> commands;
    // The model's configuration check: Data > Check Configuration, the counts after Open and
    // Read, and the question before Send Upload. Empty: the program checks nothing.
    std::function<ConfigCheck(const Document&)> check;
};
