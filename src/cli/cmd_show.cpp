#include "cli/cli_common.h"
#include "cli/config_report.h"

#include "image/band_plan.h"
#include "image/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "image/config_file.h"

#include <QCommandLineParser>
#include <QJsonDocument>

namespace {
const char* const Usage =
    "Usage: lmdtool show [--json] [--all] [--model lmd470|lmdd470] FILE\n"
    "Shows a configuration as the program would after opening FILE: band, common\n"
    "settings and the channel rows in use (--all: all 20 records).\n"
    "--json prints one JSON object instead of the table.\n";

int runShow(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("json"), QString()});
    parser.addOption({QStringLiteral("all"), QString()});
    parser.addOption({QStringLiteral("model"), QString(), QStringLiteral("model")});
    if (!parser.parse(QStringList(QStringLiteral("lmdtool")) + args))
        return Cli::usageError(parser.errorText(), QString::fromLatin1(Usage));
    if (parser.positionalArguments().size() != 1)
        return Cli::usageError(QStringLiteral("give exactly one FILE"), QString::fromLatin1(Usage));
    const QString path = parser.positionalArguments().constFirst();

    QString error;
    const ModelProfile* profile =
        Cli::modelFor(parser.value(QStringLiteral("model")), path, &error);
    if (!profile)
        return Cli::fail(error);
    const ConfigFile::ReadResult file = ConfigFile::read(path);
    if (!file.ok())
        return Cli::fail(file.error);

    // As the program would have it: started with no stored settings, then the file opened.
    Document doc(*profile);
    buildStartupImage(doc, profile->defaultBand);
    loadImage(doc, file.bytes, BandRecovery::File);

    const QJsonObject report = configReport(doc, parser.isSet(QStringLiteral("all")));
    if (parser.isSet(QStringLiteral("json")))
        Cli::printOut(QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented)));
    else
        Cli::printOut(configReportText(report, *profile));
    return Cli::Ok;
}
} // namespace

CliCommand showCommand() {
    return {QStringLiteral("show"), QStringLiteral("show a configuration file as a table or JSON"),
            QString::fromLatin1(Usage), runShow};
}
