/*
 * Implements new, which writes the configuration a program starts with. The model comes from
 * --model or from the output file's extension. The band is the profile's default unless --band
 * names one the band plan accepts. The output path is checked before the document is built.
 * buildStartupImage fills a fresh Document, whose image is then written.
 */
#include "cli/cli_common.h"
#include "cli/command_line.h"

#include "image/config_file.h"
#include "image/local_file.h"
#include "models/band_plan.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

namespace {
// %1 gets the model names, %2 each model's default band, and %3 the extensions spoken as text.
const char* const Usage = "Usage: lmdtool new --model %1 [--band N] -o FILE\n"
                          "Writes the configuration a program starts with for stored band N\n"
                          "(default: the model's default band: %2).\n"
                          "The model may also come from FILE's extension (%3).\n";

QString usage() {
    return QString::fromLatin1(Usage).arg(
        Cli::modelNames(QStringLiteral("|")),
        Cli::listModels(
            [](const ModelProfile& p) {
                // One entry per model: its default band followed by its command-line name.
                return QStringLiteral("%1 for %2").arg(p.defaultBand).arg(p.cliName);
            },
            QStringLiteral(", ")),
        Cli::spokenExtensions());
}

int runNew(const Cli::Arguments& line) {
    using Cli::Option;
    const QString path = line.output();
    const Result<const ModelProfile*> model = Cli::modelFor(line.value(Option::Model), path);
    // A model that the file's extension denies is a slip in the command, as in read.
    if (!model)
        return model.kind() == FailureKind::Contradiction ? line.usageError(model.error())
                                                          : Cli::fail(model.error());
    const ModelProfile& profile = *model.value();

    int band = profile.defaultBand;
    if (line.isSet(Option::Band)) {
        bool ok = false;
        // toInt rejects non-numeric text, and the band plan rejects numbers out of range. For a
        // plan with 4 bands, the message says bands 0 to 3.
        band = line.value(Option::Band).toInt(&ok);
        if (!ok || !profile.bandPlan->isValidBand(band))
            return Cli::fail(QStringLiteral("band '%1' is out of range: %2 has bands 0 to %3")
                                 .arg(line.value(Option::Band), profile.appTitle)
                                 .arg(profile.bandPlan->bandCount() - 1));
    }

    // The output is checked before the image is built, so a refused path costs no work.
    if (const Result<> allowed = LocalFile::checkOutput(path); !allowed)
        return Cli::fail(allowed.error());
    Document doc(profile);
    buildStartupImage(doc, band);
    const Result<> written = ConfigFile::write(path, doc.image);
    return written ? Cli::Ok : Cli::fail(written.error());
}
} // namespace

CliCommand newCommand() {
    return {QStringLiteral("new"), QStringLiteral("write a new default configuration file"),
            Cli::Syntax(usage(), {Cli::Option::Model, Cli::Option::Band, Cli::Option::Output})
                .output(QStringLiteral("no output file (-o FILE)")),
            runNew};
}
