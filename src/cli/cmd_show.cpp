#include "cli/cli_common.h"
#include "cli/config_report.h"

#include "models/band_plan.h"
#include "image/config_file.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <cstdio>
#include <optional>

namespace {
const char* const Usage =
    "Usage: lmdtool show [--json] [--all] [--model lmd470|lmdd470] FILE...\n"
    "Shows a configuration as the program would after opening FILE: band, common\n"
    "settings and the channel rows in use (--all: all 20 records).\n"
    "--json prints one JSON object instead of the table. With several files, --json\n"
    "prints one object per line, each with its \"file\"; a file that cannot be shown\n"
    "gives a line {\"file\": ..., \"error\": ...}, the others are still shown, and the\n"
    "exit status is then 1.\n";

// The report of one file, as the program would show it after opening the file: started with
// no stored settings, then the file loaded. Empty, with a reason, when it cannot be shown.
std::optional<QJsonObject> reportOf(const QString& path, const QString& modelOption, bool all,
                                    const ModelProfile** profileOut, QString* error) {
    const ModelProfile* profile = Cli::modelFor(modelOption, path, error);
    if (!profile)
        return std::nullopt;
    const ConfigFile::ReadResult file = ConfigFile::read(path);
    if (!file.ok()) {
        *error = file.error;
        return std::nullopt;
    }
    Document doc(*profile);
    buildStartupImage(doc, profile->defaultBand);
    loadImage(doc, file.bytes, BandRecovery::File);
    *profileOut = profile;
    return configReport(doc, all);
}

int runShow(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("json"), QString()});
    parser.addOption({QStringLiteral("all"), QString()});
    parser.addOption({QStringLiteral("model"), QString(), QStringLiteral("model")});
    if (!parser.parse(QStringList(QStringLiteral("lmdtool")) + args))
        return Cli::usageError(parser.errorText(), QString::fromLatin1(Usage));
    const QStringList paths = parser.positionalArguments();
    if (paths.isEmpty())
        return Cli::usageError(QStringLiteral("give a FILE"), QString::fromLatin1(Usage));
    const QString model = parser.value(QStringLiteral("model"));
    if (!model.isEmpty() && !ModelProfile::fromCliName(model))
        return Cli::usageError(
            QStringLiteral("unknown model '%1' (use lmd470 or lmdd470)").arg(model),
            QString::fromLatin1(Usage));
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool all = parser.isSet(QStringLiteral("all"));

    if (paths.size() == 1) {
        QString error;
        const ModelProfile* profile = nullptr;
        const auto report = reportOf(paths.first(), model, all, &profile, &error);
        if (!report)
            return Cli::fail(error);
        Cli::printOut(
            json ? QString::fromUtf8(QJsonDocument(*report).toJson(QJsonDocument::Indented))
                 : configReportText(*report, *profile));
        return Cli::Ok;
    }

    // A fleet: one line per file in JSON, or the tables one after another, in the order given.
    int status = Cli::Ok;
    QByteArray out;
    for (const QString& path : paths) {
        QString error;
        const ModelProfile* profile = nullptr;
        auto report = reportOf(path, model, all, &profile, &error);
        if (!report) {
            status = Cli::Failure;
            if (json) {
                out += QJsonDocument(QJsonObject{{QStringLiteral("file"), path},
                                                 {QStringLiteral("error"), error}})
                           .toJson(QJsonDocument::Compact);
                out += '\n';
            } else {
                std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
                out.clear();
                Cli::fail(error);
            }
            continue;
        }
        if (json) {
            report->insert(QStringLiteral("file"), path);
            out += QJsonDocument(*report).toJson(QJsonDocument::Compact);
            out += '\n';
        } else {
            out += QStringLiteral("== %1\n").arg(path).toUtf8();
            out += configReportText(*report, *profile).toUtf8();
            out += '\n';
        }
        if (out.size() > 1 << 16) {
            std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
            out.clear();
        }
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fflush(stdout);
    return status;
}
} // namespace

CliCommand showCommand() {
    return {QStringLiteral("show"), QStringLiteral("show configuration files as a table or JSON"),
            QString::fromLatin1(Usage), runShow};
}
