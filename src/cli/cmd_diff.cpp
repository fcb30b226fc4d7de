/*
 * Implements the diff command. It opens two configurations with the same --model option and
 * refuses a pair of different models. It then computes a ConfigDiff through the first file's kit
 * and prints it as text or as JSON naming both files. The exit status follows the usage text: 0
 * for equal, 1 for different, 2 when a file cannot be opened or the models differ.
 */
#include "cli/cli_common.h"
#include "cli/command_line.h"
#include "compare/config_diff.h"
#include "kits/model_kits.h"

#include "models/document.h"
#include "models/model_profile.h"

#include <QJsonDocument>
#include <cstdio>

namespace {
const char* const Usage =
    "Usage: lmdtool diff [--json] [--model %1] A B\n"
    "Shows how configuration B differs from A, both files of one model: first every value\n"
    "the forms show differently, one line each (common.timeOut: 30 Sec -> 45 Sec,\n"
    "ch3.rx: 451.02500 -> 451.05000; the channel lines cover all 20 records), then every\n"
    "byte with changed bits that no such line accounts for, by offset; where a line accounts\n"
    "for some of them, the others are named (bits 0x10 not in the lines above). The stored\n"
    "checksum is named only when it is all that differs (\"stale\": it does not match its\n"
    "data). --json prints one object with \"equal\", \"fields\" and \"bytes\" (each with\n"
    "\"offset\", \"a\", \"b\" and the unaccounted \"bits\").\n"
    "Exit status: 0 equal, 1 different, 2 trouble (unreadable file, different models).\n";

QString usage() {
    return QString::fromLatin1(Usage).arg(Cli::modelNames(QStringLiteral("|")));
}

constexpr int Trouble = 2;

// Prints on stderr and returns 2, so failures to open or to match stay distinct from the status 1
// that means "different".
int trouble(const QString& message) {
    std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(message));
    return Trouble;
}

int runDiff(const Cli::Arguments& line) {
    using Cli::Option;
    const QStringList paths = line.files();
    const QString model = line.value(Option::Model);
    // A is opened first; if it fails, B is never tried and only A's error is shown.
    const Result<std::unique_ptr<Document>> openedA = Cli::openConfiguration(paths[0], model);
    if (!openedA)
        return trouble(openedA.error());
    const Result<std::unique_ptr<Document>> openedB = Cli::openConfiguration(paths[1], model);
    if (!openedB)
        return trouble(openedB.error());
    const Document& a = *openedA.value();
    const Document& b = *openedB.value();
    // The profiles are compared by address, so the two files count as one model only when both
    // documents refer to the same profile object.
    if (&a.profile() != &b.profile())
        return trouble(QStringLiteral("%1 is an %2 configuration and %3 an %4 one")
                           .arg(paths[0], a.profile().appTitle, paths[1], b.profile().appTitle));

    const ConfigDiff diff = diffConfigurations(ModelKits::of(a.profile()), a, b);
    if (line.isSet(Option::Json)) {
        // The diff's own JSON is extended with the two paths under "a" and "b".
        QJsonObject json = diffJson(diff);
        json[QStringLiteral("a")] = paths[0];
        json[QStringLiteral("b")] = paths[1];
        Cli::printOut(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    } else {
        Cli::printOut(diffText(diff));
    }
    return diff.equal() ? Cli::Ok : Cli::Failure;
}
} // namespace

CliCommand diffCommand() {
    return {QStringLiteral("diff"),
            QStringLiteral("compare two configuration files field by field"),
            Cli::Syntax(usage(), {Cli::Option::Json, Cli::Option::Model})
                .files(2, 2, QStringLiteral("give two files, A and B")),
            runDiff};
}
