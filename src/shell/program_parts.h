#pragma once

#include "forms/form_context.h"

#include <functional>
#include <map>

class MainWindow;
class QWidget;

// Builds one child form. The main window puts the returned widget into a child window, centres
// it, shows it and owns it; the form closes itself with close() (or accept()/reject()).
using FormFactory = std::function<QWidget*(FormContext&)>;

// The editors differ between the programs, so each program's main() supplies them. An empty
// member means the program has no such form: its menu item, toolbar button or gesture is absent.
struct EditorFactories {
    FormFactory commonData;   // Data > Common Data, toolbar "Common Data" (short name "SysData")
    FormFactory channelData;  // Data > Frequencies, toolbar "Frequencies" (short name "ChanData")
    FormFactory offsetDialog; // Ctrl + click on the service hot spot (short name "Offset")
};

// Commands that other parts of the program supply. Each has a fixed place in the menus and on
// the toolbar; it appears only once a handler is registered. The main window closes the child
// windows before it calls the handler.
enum class ShellCommand {
    Print,          // File > "&Print", Ctrl+P, toolbar "Print"
    WriteRadio,     // Transfer > "Send &Upload" (mnuDownload), Ctrl+U, toolbar "Download"
    ReadRadio,      // Transfer > "Receive &Download" (mnuUpload), Ctrl+D, toolbar "Upload"
    ExportChannels, // File > "Export Channels…" (mnuExportChannels): the channel table as CSV
    ImportChannels, // File > "Import Channels…" (mnuImportChannels)
};
using CommandHandler = std::function<void(MainWindow&)>;

// Everything a program adds to the shared main window.
struct ProgramParts {
    EditorFactories editors;
    std::map<ShellCommand, CommandHandler> commands;
};
