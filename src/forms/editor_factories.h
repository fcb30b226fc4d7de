#pragma once

#include "forms/form_context.h"

#include <functional>

class QWidget;

// Builds one child form. The main window puts the returned widget into a child window, centres
// it, shows it and owns it; the form closes itself with close() (or accept()/reject()).
using FormFactory = std::function<QWidget*(FormContext&)>;

// The editors of a model's program. An empty member means the program has no such form: its
// menu item, toolbar button or gesture is absent.
struct EditorFactories {
    FormFactory commonData;   // Data > Common Data, toolbar "Common Data" (short name "SysData")
    FormFactory channelData;  // Data > Frequencies, toolbar "Frequencies" (short name "ChanData")
    FormFactory offsetDialog; // Ctrl + click on the service hot spot (short name "Offset")
};
