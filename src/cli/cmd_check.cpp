/*
 * Runs the check command. For each named configuration, it asks the model's kit to check the
 * document, then prints the problems either as text lines with per-file counts or as JSON objects.
 * runCheck first validates an optional --model. It then walks the files in order, collecting
 * output in a byte buffer that is written out once it passes 64 KiB and again at the end. A file
 * that cannot be opened sets a trouble flag, and that flag outranks any error when the exit status
 * is chosen. problemJson and checkJson turn a ConfigCheck into the JSON shape that the usage text
 * describes.
 */
#include "cli/cli_common.h"
#include "cli/command_line.h"
#include "kits/model_kits.h"

#include "check/config_check.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {
// Usage template; usage() fills %1 with the model names joined by "|".
const char* const Usage =
    "Usage: lmdtool check [--json] [--model %1] FILE...\n"
    "Checks configurations as the programs' editors would: for each channel in use\n"
    "and the common data, what an editor refuses (error) or warns about (warning),\n"
    "frequencies off the channel step, codes beyond their list, NACs that are not\n"
    "three hex digits, a channel count outside 1 to 20, and what an editor changes when\n"
    "it opens. One line per problem:\n"
    "  error: ch3.tx: 440.00000: Data must be in the range of  450- 490\n"
    "then a line per file with its counts ('FILE: 1 error, 2 warnings').\n"
    "--json prints one JSON object per file instead (on one line each when there are\n"
    "several files), with its \"file\", \"errors\", \"warnings\" and \"problems\"; a file\n"
    "that cannot be read gives {\"file\": ..., \"error\": ...}.\n"
    "Exit status: 0 when no file has an error, 1 when one has, 2 on trouble (a file\n"
    "that cannot be read, a usage error).\n";

QString usage() {
    return QString::fromLatin1(Usage).arg(Cli::modelNames(QStringLiteral("|")));
}

// A file that cannot be read (or a usage error) is trouble, whatever the others hold.
constexpr int Trouble = 2;

// One problem as JSON. The "channel" key is added only for a positive channel number, so a problem
// in the common data has no channel key at all.
QJsonObject problemJson(const ConfigProblem& p) {
    QJsonObject o{{QStringLiteral("severity"),
                   p.isError() ? QStringLiteral("error") : QStringLiteral("warning")},
                  {QStringLiteral("key"), p.key},
                  {QStringLiteral("heading"), p.heading},
                  {QStringLiteral("value"), p.value},
                  {QStringLiteral("message"), p.message}};
    if (p.channel > 0)
        o.insert(QStringLiteral("channel"), p.channel);
    return o;
}

// A checked file as JSON. The error and warning counts come from the check itself, not from
// counting the array built here.
QJsonObject checkJson(const QString& path, const ConfigCheck& check) {
    QJsonArray problems;
    for (const ConfigProblem& p : check.problems)
        problems.append(problemJson(p));
    return {{QStringLiteral("file"), path},
            {QStringLiteral("errors"), check.errors()},
            {QStringLiteral("warnings"), check.warnings()},
            {QStringLiteral("problems"), problems}};
}

// Writes the buffered bytes to stdout unchanged and empties the buffer, so later appends start
// over from nothing.
void flush(QByteArray& out) {
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    out.clear();
}

int runCheck(const Cli::Arguments& line) {
    using Cli::Option;
    const QString model = line.value(Option::Model);
    // An unknown --model is a usage error that stops the command before any file is opened.
    if (!model.isEmpty() && !ModelKits::byCliName(model))
        return line.usageError(Cli::unknownModel(model));
    const bool json = line.isSet(Option::Json);
    // Indented JSON only for a single file. With several files, each object is compact and
    // followed by a newline, giving one line per file.
    const bool indented = json && line.files().size() == 1;

    bool errors = false;
    bool trouble = false;
    QByteArray out;
    for (const QString& path : line.files()) {
        const Result<std::unique_ptr<Document>> doc = Cli::openConfiguration(path, model);
        // An unreadable file has no check result; it only marks the run as trouble and is reported
        // in place of its lines.
        if (!doc) {
            trouble = true;
            if (json) {
                out += QJsonDocument(QJsonObject{{QStringLiteral("file"), path},
                                                 {QStringLiteral("error"), doc.error()}})
                           .toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact);
                if (!indented)
                    out += '\n';
            } else {
                // Earlier files' lines are written and flushed before Cli::fail reports this file,
                // so the output keeps the order of the files.
                flush(out);
                std::fflush(stdout);
                Cli::fail(doc.error());
            }
            continue;
        }
        const ConfigCheck check = ModelKits::of(doc.value()->profile()).check(*doc.value());
        // Stays true once any file has an error, whatever the later files hold.
        errors = errors || check.hasErrors();
        if (json) {
            out += QJsonDocument(checkJson(path, check))
                       .toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact);
            if (!indented)
                out += '\n';
        } else {
            for (const ConfigProblem& p : check.problems)
                out += p.line().toUtf8() + '\n';
            out += QStringLiteral("%1: %2\n").arg(path, check.counts()).toUtf8();
        }
        // 1 << 16 is 65536 bytes; flushing past that keeps the buffer bounded when many files are
        // checked.
        if (out.size() > 1 << 16)
            flush(out);
    }
    flush(out);
    std::fflush(stdout);
    // Trouble wins: one file with errors and one unreadable file give exit status 2, not 1.
    if (trouble)
        return Trouble;
    return errors ? Cli::Failure : Cli::Ok;
}
} // namespace

// Registers check with the --json and --model options and at least one FILE, with the message
// given when none is named.
CliCommand checkCommand() {
    return {QStringLiteral("check"),
            QStringLiteral("check configuration files as the editors would"),
            Cli::Syntax(usage(), {Cli::Option::Json, Cli::Option::Model})
                .files(1, -1, QStringLiteral("give a FILE")),
            runCheck};
}
