/*
 * Parses one command's arguments with QCommandLineParser against the Syntax that command gives,
 * and registers only the options that syntax lists. The Syntaxes table maps each Option to its
 * short name, its optional long name and whether it takes a value. Both the parser definitions and
 * every later lookup go through that table by Option. The constructor checks the options, then the
 * FILE count, then a required -o, and stops at the first problem, which it prints with the usage.
 * The object is true only when every check passes.
 */
#include "cli/command_line.h"

#include "cli/cli_common.h"

namespace Cli {

namespace {
struct OptionSyntax {
    Option option;
    const char* name;
    const char* longName; // another spelling, or null
    bool takesValue;
};

constexpr OptionSyntax Syntaxes[] = {
    {Option::Model, "model", nullptr, true},         {Option::Output, "o", "output", true},
    {Option::Json, "json", nullptr, false},          {Option::All, "all", nullptr, false},
    {Option::PageSize, "page-size", nullptr, true},  {Option::Band, "band", nullptr, true},
    {Option::Port, "port", nullptr, true},           {Option::Yes, "yes", nullptr, false},
    {Option::NoBackup, "no-backup", nullptr, false}, {Option::Force, "force", nullptr, false},
};

const OptionSyntax& syntaxOf(Option option) {
    for (const OptionSyntax& syntax : Syntaxes) {
        if (syntax.option == option)
            return syntax;
    }
    // Syntaxes has a row for each of the ten Option enumerators, so the loop always returns first;
    // a new enumerator needs a row here.
    Q_UNREACHABLE();
}

QString optionName(Option option) {
    return QLatin1String(syntaxOf(option).name);
}

QCommandLineOption definition(Option option) {
    const OptionSyntax& syntax = syntaxOf(option);
    QStringList names{QLatin1String(syntax.name)};
    if (syntax.longName)
        names << QLatin1String(syntax.longName);
    return syntax.takesValue ? QCommandLineOption(names, QString(), QStringLiteral("value"))
                           : QCommandLineOption(names);
}
} // namespace

Arguments::Arguments(const QStringList& args, const Syntax& syntax) : syntax_(syntax) {
    for (const Option option : syntax_.options)
        parser_.addOption(definition(option));
    // QCommandLineParser takes the first element as the program name, so one is put in front and
    // args is read as the words after it.
    if (!parser_.parse(QStringList(QStringLiteral("lmdtool")) + args)) {
        usageError(parser_.errorText());
        return;
    }
    files_ = parser_.positionalArguments();
    const int count = int(files_.size());
    // maxFiles 0 means no FILE argument at all, so the first stray word is named instead of the
    // count message.
    if (syntax_.maxFiles == 0 && count > 0) {
        usageError(QStringLiteral("unexpected argument '%1'").arg(files_.constFirst()));
        return;
    }
    if (count < syntax_.minFiles || (syntax_.maxFiles > 0 && count > syntax_.maxFiles)) {
        usageError(syntax_.wrongFileCount);
        return;
    }
    if (!syntax_.noOutput.isEmpty() && output().isEmpty()) {
        usageError(syntax_.noOutput);
        return;
    }
    ok_ = true;
}

bool Arguments::isSet(Option option) const {
    // An option outside the command's syntax was never added to the parser; it reads as unset, and
    // value() reads it as empty, without the parser being asked about it.
    return syntax_.options.contains(option) && parser_.isSet(optionName(option));
}

QString Arguments::value(Option option) const {
    return syntax_.options.contains(option) ? parser_.value(optionName(option)) : QString();
}

int Arguments::usageError(const QString& problem) const {
    return Cli::usageError(problem, syntax_.usage);
}

} // namespace Cli
