/*
 * Implements show, which prints configurations as the program would display them after opening.
 * reportOf opens one file, builds its JSON report through the model's kit and hands the kit back,
 * so the text view can use the same kit. With one file, runShow prints indented JSON or the text
 * table, and a failure ends the command. With several files, it prints one compact JSON line per
 * file with its "file" key, or text blocks headed "== path". A failed file is reported as a JSON
 * line or through Cli::fail, the remaining files are still shown, and the exit status becomes 1.
 * Output is buffered and written once it passes 64 KiB.
 */
#include "cli/cli_common.h"
#include "cli/command_line.h"
#include "kits/model_kits.h"
#include "model_kit/config_report.h"

#include "models/document.h"
#include "models/model_profile.h"

#include <QJsonDocument>
#include <cstdio>

namespace {
const char* const Usage =
    "Usage: lmdtool show [--json] [--all] [--model %1] FILE...\n"
    "Shows a configuration as the program would after opening FILE: band, common\n"
    "settings and the channel rows in use (--all: all 20 records).\n"
    "--json prints one JSON object instead of the table. With several files, --json\n"
    "prints one object per line, each with its \"file\"; a file that cannot be shown\n"
    "gives a line {\"file\": ..., \"error\": ...}, the others are still shown, and the\n"
    "exit status is then 1.\n";

QString usage() {
    return QString::fromLatin1(Usage).arg(Cli::modelNames(QStringLiteral("|")));
}

// The report of one file, as the program would show it after opening the file: started with
// no stored settings, then the file loaded. A failure, with its reason, when it cannot be shown.
Result<QJsonObject> reportOf(const QString& path, const QString& modelOption, bool all,
                             const ModelKit** kitOut) {
    // *kitOut is set only when the file opens, so callers may use the kit only after checking the
    // result.
    const Result<std::unique_ptr<Document>> doc = Cli::openConfiguration(path, modelOption);
    if (!doc)
        return doc.failure();
    *kitOut = &ModelKits::of(doc.value()->profile());
    return configReport(**kitOut, *doc.value(), all);
}

int runShow(const Cli::Arguments& line) {
    using Cli::Option;
    const QStringList paths = line.files();
    const QString model = line.value(Option::Model);
    // An unknown --model is a usage error before any file is read.
    if (!model.isEmpty() && !ModelKits::byCliName(model))
        return line.usageError(Cli::unknownModel(model));
    const bool json = line.isSet(Option::Json);
    const bool all = line.isSet(Option::All);

    // A single file gets no "file" key and indented JSON, and its failure becomes the exit status
    // directly.
    if (paths.size() == 1) {
        const ModelKit* kit = nullptr;
        const Result<QJsonObject> report = reportOf(paths.first(), model, all, &kit);
        if (!report)
            return Cli::fail(report.error());
        Cli::printOut(
            json ? QString::fromUtf8(QJsonDocument(report.value()).toJson(QJsonDocument::Indented))
                 : configReportText(*kit, report.value()));
        return Cli::Ok;
    }

    // A fleet: one line per file in JSON, or the tables one after another, in the order given.
    int status = Cli::Ok;
    QByteArray out;
    for (const QString& path : paths) {
        const ModelKit* kit = nullptr;
        Result<QJsonObject> report = reportOf(path, model, all, &kit);
        if (!report) {
            // The failure sets status 1 but does not stop the loop.
            const QString& error = report.error();
            status = Cli::Failure;
            if (json) {
                out += QJsonDocument(QJsonObject{{QStringLiteral("file"), path},
                                                 {QStringLiteral("error"), error}})
                           .toJson(QJsonDocument::Compact);
                out += '\n';
            } else {
                // Pending output is written first, so the error appears after the files that came
                // before it.
                std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
                out.clear();
                Cli::fail(error);
            }
            continue;
        }
        if (json) {
            // The result is kept mutable here so the path can be added to the report before it is
            // serialized.
            report.value().insert(QStringLiteral("file"), path);
            out += QJsonDocument(report.value()).toJson(QJsonDocument::Compact);
            out += '\n';
        } else {
            out += QStringLiteral("== %1\n").arg(path).toUtf8();
            out += configReportText(*kit, report.value()).toUtf8();
            out += '\n';
        }
        // 1 << 16 is 65536 bytes, the same bound the check command uses.
        if (out.size() > 1 << 16) {
            std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
            out.clear();
        }
    }
    // Writes what remains and flushes, since the loop flushes only past the bound.
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fflush(stdout);
    return status;
}
} // namespace

CliCommand showCommand() {
    return {QStringLiteral("show"), QStringLiteral("show configuration files as a table or JSON"),
            Cli::Syntax(usage(), {Cli::Option::Json, Cli::Option::All, Cli::Option::Model})
                .files(1, -1, QStringLiteral("give a FILE")),
            runShow};
}
