#pragma once

struct ModelKit;
struct ProgramParts;

// Transfer > Compare with Radio: the radio read exactly as Receive Download reads it (cable
// question, messages, progress window, the backup kept as set), but into a separate image, then
// the window that shows how it differs from the current data. The data, its undo history,
// DataSaved and the stored band stay as they were.
void addCompareCommand(ProgramParts& parts, const ModelKit& kit);
