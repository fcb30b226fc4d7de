#include "shell/program_arguments.h"

#include "models/model_profile.h"

ProgramArguments ProgramArguments::parse(const QStringList& arguments) {
    ProgramArguments result;
    bool optionsEnded = false;
    int files = 0;
    for (const QString& argument : arguments) {
        const bool option = !optionsEnded && argument.startsWith(QLatin1Char('-')) &&
                            argument != QLatin1String("-");
        if (option && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (option &&
                   (argument == QLatin1String("--version") || argument == QLatin1String("-v"))) {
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
            result.error = QStringLiteral("only one file can be opened at a time");
        }
    }
    if (!result.error.isEmpty())
        return {Action::Invalid, {}, result.error};
    return result;
}

namespace ProgramText {

QString version(const ModelProfile& profile) {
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
               "  -h, --help     Show this help and exit.\n"
               "  -v, --version  Show the version and exit.\n"
               "\n"
               "Help file: %4\n"
               "Settings:  %5\n")
        .arg(profile.programName, profile.appTitle, ext, helpFileLine, settingsFile);
}

} // namespace ProgramText
