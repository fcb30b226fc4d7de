#pragma once

#include "shell/main_window.h"

// A shell whose programming port always opens, for tests that drive the real main window
// without a radio: the start-up port test passes quietly.
inline ShellEnvironment portOpensEnvironment(const QString& programDir = QString()) {
    return ShellEnvironment{programDir, [](const QString&) {
                                PortCheck ok;
                                ok.ok = true;
                                return ok;
                            }};
}
