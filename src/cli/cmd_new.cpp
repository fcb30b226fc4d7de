#include "cli/cli_common.h"

#include "models/band_plan.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "image/config_file.h"

#include <QCommandLineParser>

namespace {
const char* const Usage = "Usage: lmdtool new --model lmd470|lmdd470 [--band N] -o FILE\n"
                          "Writes the configuration a program starts with for stored band N\n"
                          "(default: the model's default band: 1 for lmd470, 0 for lmdd470).\n"
                          "The model may also come from FILE's extension (.L47 or .D47).\n";

int runNew(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("model"), QString(), QStringLiteral("model")});
    parser.addOption({QStringLiteral("band"), QString(), QStringLiteral("N")});
    parser.addOption(
        {{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("FILE")});
    if (!parser.parse(QStringList(QStringLiteral("lmdtool")) + args))
        return Cli::usageError(parser.errorText(), QString::fromLatin1(Usage));
    if (!parser.positionalArguments().isEmpty())
        return Cli::usageError(QStringLiteral("unexpected argument '%1'")
                                   .arg(parser.positionalArguments().constFirst()),
                               QString::fromLatin1(Usage));
    const QString path = parser.value(QStringLiteral("o"));
    if (path.isEmpty())
        return Cli::usageError(QStringLiteral("no output file (-o FILE)"),
                               QString::fromLatin1(Usage));

    QString error;
    const ModelProfile* profile =
        Cli::modelFor(parser.value(QStringLiteral("model")), path, &error);
    if (!profile)
        return Cli::fail(error);

    int band = profile->defaultBand;
    if (parser.isSet(QStringLiteral("band"))) {
        bool ok = false;
        band = parser.value(QStringLiteral("band")).toInt(&ok);
        if (!ok || !profile->bandPlan->isValidBand(band))
            return Cli::fail(QStringLiteral("band '%1' is out of range: %2 has bands 0 to %3")
                                 .arg(parser.value(QStringLiteral("band")), profile->appTitle)
                                 .arg(profile->bandPlan->bandCount() - 1));
    }

    if (const QString problem = Cli::outputProblem(path); !problem.isEmpty())
        return Cli::fail(problem);
    Document doc(*profile);
    buildStartupImage(doc, band);
    const QString writeError = ConfigFile::write(path, doc.image);
    if (!writeError.isEmpty())
        return Cli::fail(writeError);
    return Cli::Ok;
}
} // namespace

CliCommand newCommand() {
    return {QStringLiteral("new"), QStringLiteral("write a new default configuration file"),
            QString::fromLatin1(Usage), runNew};
}
