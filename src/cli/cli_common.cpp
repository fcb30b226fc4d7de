#include "cli/cli_common.h"

#include "models/band_plan.h"
#include "image/config_file.h"
#include "models/document.h"
#include "image/local_file.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

#include <QFileInfo>
#include <cstdio>

namespace Cli {

int fail(const QString& message) {
    std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(message));
    return Failure;
}

int usageError(const QString& problem, const QString& usage) {
    if (!problem.isEmpty())
        std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(problem));
    std::fprintf(stderr, "%s", qUtf8Printable(usage));
    return Usage;
}

void printOut(const QString& text) {
    std::fwrite(text.toUtf8().constData(), 1, static_cast<size_t>(text.toUtf8().size()), stdout);
    std::fflush(stdout);
}

const ModelProfile* modelFor(const QString& modelOption, const QString& path, QString* error) {
    const QString suffix = QFileInfo(path).suffix();
    const ModelProfile* byExtension = ModelProfile::fromFileExtension(suffix);
    if (!modelOption.isEmpty()) {
        const ModelProfile* profile = ModelProfile::fromCliName(modelOption);
        if (!profile) {
            *error = QStringLiteral("unknown model '%1' (use lmd470 or lmdd470)").arg(modelOption);
            return nullptr;
        }
        // The programs open a file by its extension: another model's image under it would be
        // read as this model's data.
        if (byExtension && byExtension != profile) {
            *error = QStringLiteral("%1: .%2 files hold %3 data, not %4 (use the extension .%5)")
                         .arg(path, suffix, byExtension->appTitle, profile->appTitle,
                              profile->fileExtension);
            return nullptr;
        }
        return profile;
    }
    const ModelProfile* profile = byExtension;
    if (!profile)
        *error = QStringLiteral("%1: cannot tell the model from the extension '%2'; use --model "
                                "lmd470 or lmdd470")
                     .arg(path, suffix);
    return profile;
}

bool sameFile(const QString& a, const QString& b) {
    return LocalFile::sameFile(a, b);
}

QString outputProblem(const QString& path) {
    return LocalFile::outputProblem(path);
}

std::unique_ptr<Document> openConfiguration(const QString& path, const QString& modelOption,
                                            QString* error) {
    const ModelProfile* profile = modelFor(modelOption, path, error);
    if (!profile)
        return nullptr;
    const ConfigFile::ReadResult file = ConfigFile::read(path);
    if (!file.ok()) {
        *error = file.error;
        return nullptr;
    }
    auto doc = std::make_unique<Document>(*profile);
    buildStartupImage(*doc, profile->defaultBand);
    loadImage(*doc, file.bytes, BandRecovery::File);
    doc->filePath = path;
    doc->markSaved();
    return doc;
}

} // namespace Cli
