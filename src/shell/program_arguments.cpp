/*
 * Checks the command line before the toolkit starts. Qt's own options are recognised and skipped,
 * the program's help and version options end the scan at once, and at most one file name is
 * accepted. The first problem found becomes the error, and parse turns it into an Invalid result
 * with no file. The ProgramText functions build the version line and the usage text from the model
 * profile.
 */
#include "shell/program_arguments.h"

#include "models/model_profile.h"

namespace {

// Qt's own options, which the toolkit takes out of the command line when it starts. They are
// known here so that the program's options can be checked before the toolkit starts (which
// without a display would end the program before it could say what was wrong). Qt takes each
// with one dash or two.
const char* const ToolkitOptionsWithValue[] = {"platform",
                                               "platformpluginpath",
                                               "platformtheme",
                                               "plugin",
                                               "qwindowgeometry",
                                               "qwindowicon",
                                               "qwindowtitle",
                                               "session",
                                               "display",
                                               "geometry",
                                               "title",
                                               "icon",
                                               "name",
                                               "style",
                                               "stylesheet"};
const char* const ToolkitFlags[] = {"reverse", "widgetcount", "testability",
                                    "sync",    "nograb",      "dograb"};
// Taken only as -name=value.
const char* const ToolkitOptionsJoined[] = {"style", "stylesheet", "qmljsdebugger", "dialogs",
                                            "fontengine"};

// Alone: the option is the whole argument; WithValue: the next argument is its value.
enum class ToolkitOption { None, Alone, WithValue };

// Strips one or two leading dashes and compares the rest with the tables. With an equals sign only
// the joined table counts: "--style=fusion" gives Alone, while "-platform=xcb" gives None and is
// later reported as an unknown option. Without one, "-style" gives WithValue, so the next argument
// is taken as its value.
ToolkitOption toolkitOption(const QString& argument) {
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const int equals = name.indexOf(QLatin1Char('='));
    // An equals sign in the first place ("-=x") does not make a joined option; the name stays
    // whole and matches no table.
    if (equals > 0) {
        name.truncate(equals);
        for (const char* known : ToolkitOptionsJoined) {
            if (name == QLatin1String(known))
                return ToolkitOption::Alone;
        }
        return ToolkitOption::None;
    }
    for (const char* known : ToolkitOptionsWithValue) {
        if (name == QLatin1String(known))
            return ToolkitOption::WithValue;
    }
    for (const char* known : ToolkitFlags) {
        if (name == QLatin1String(known))
            return ToolkitOption::Alone;
    }
    return ToolkitOption::None;
}

} // namespace

ProgramArguments ProgramArguments::parse(const QStringList& arguments) {
    ProgramArguments result;
    // After "--", every argument counts as a file, even one that starts with a dash.
    bool optionsEnded = false;
    int files = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" is treated as a file name, not an option.
        const bool option = !optionsEnded && argument.startsWith(QLatin1Char('-')) &&
                            argument != QLatin1String("-");
        const ToolkitOption toolkit = option ? toolkitOption(argument) : ToolkitOption::None;
        if (toolkit == ToolkitOption::WithValue) {
            // The value is skipped whatever it looks like; a value-taking option at the end
            // records an error instead.
            if (++i >= arguments.size() && result.error.isEmpty())
                result.error = QStringLiteral("option '%1' needs a value").arg(argument);
        } else if (toolkit != ToolkitOption::None) {
            // Qt's; nothing for the program.
        } else if (option && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (option &&
                   (argument == QLatin1String("--version") || argument == QLatin1String("-v"))) {
            // Version here, and help below, return at once, even when an earlier argument already
            // set an error.
            return {Action::ShowVersion, {}, {}};
        } else if (option && (argument == QLatin1String("--help") ||
                              argument == QLatin1String("-h") || argument == QLatin1String("-?"))) {
            return {Action::ShowHelp, {}, {}};
        } else if (option) {
            if (result.error.isEmpty())
                result.error = QStringLiteral("unknown option '%1'").arg(argument);
        } else if (++files == 1) {
            result.file = argument;
            if (argument.isEmpty() && result.error.isEmpty())
                result.error = QStringLiteral("the file name is empty");
        } else if (result.error.isEmpty()) {
            // Only the first error is kept, here and above, so the message names the earliest
            // problem.
            result.error = QStringLiteral("only one file can be opened at a time");
        }
    }
    // An Invalid result carries the error text and an empty file.
    if (!result.error.isEmpty())
        return {Action::Invalid, {}, result.error};
    return result;
}

namespace ProgramText {

QString version(const ModelProfile& profile) {
    // The version line ends in a newline, ready to print as it stands.
    return QStringLiteral("%1 %2\n").arg(profile.programName, profile.version);
}

QString usage(const ModelProfile& profile, const QString& helpFileLine,
              const QString& settingsFile) {
    const QString ext = profile.fileExtension;
    return QStringLiteral(
               "Usage: %1 [FILE]\n"
               "Programming software for the %2. Opens FILE, a configuration file (*.%3), once\n"
               "the program has started; when the program runs already, FILE opens there.\n"
               "\n"
               "Options:\n"
               "  -h, --help        Show this help and exit.\n"
               "  -v, --version     Show the version and exit.\n"
               "  -platform NAME    Show the windows on Qt's platform NAME (xcb, wayland,\n"
               "                    offscreen); Qt's other options (-style, -display ...) work\n"
               "                    as well.\n"
               "\n"
               "Help file: %4\n"
               "Settings:  %5\n")
        .arg(profile.programName, profile.appTitle, ext, helpFileLine, settingsFile);
}

} // namespace ProgramText
