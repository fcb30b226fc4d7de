#pragma once

#include <QString>
#include <QStringList>

struct ModelProfile;

// What a program was started for, read from its command line before any window (or display)
// is needed: a configuration file to open, or only its version or usage.
struct ProgramArguments {
    enum class Action { Run, ShowVersion, ShowHelp, Invalid };

    Action action = Action::Run;
    QString file;  // Run: the configuration file to open, as given; empty: none
    QString error; // Invalid: what is wrong, one line

    // arguments: without the program's own name. "--" ends the options, so a file whose name
    // starts with "-" can be given after it. --version and --help win over any mistake. Qt's
    // own options (-platform NAME, -style=S ...) are passed over: the toolkit takes them.
    static ProgramArguments parse(const QStringList& arguments);
};

namespace ProgramText {
// "LMD470CPS 1.0.11" and a line feed.
QString version(const ModelProfile& profile);
// The usage, with where the program finds its help file and keeps its settings.
QString usage(const ModelProfile& profile, const QString& helpFileLine,
              const QString& settingsFile);
} // namespace ProgramText
