#pragma once

#include "model_kit/model_kit.h"
#include "shell/program_parts.h"

// The widget half of the kits: each model's editors, and everything a model's program adds to
// the shared main window.

// The editors of a model's program.
EditorFactories editorsOf(const ModelKit& kit);

// What a model's program adds to the main window: its editors, File > Print, Export Channels…
// and Import Channels… through the kit, the transfers and Compare with Radio.
ProgramParts programParts(const ModelKit& kit);

// The whole run of a model's program (see runProgram).
int runModelProgram(int& argc, char** argv, const ModelKit& kit);
