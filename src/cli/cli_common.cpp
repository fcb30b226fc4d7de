#include "cli/cli_common.h"

#include "models/model_profile.h"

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

} // namespace Cli
