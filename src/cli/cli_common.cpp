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
    if (!modelOption.isEmpty()) {
        const ModelProfile* profile = ModelProfile::fromCliName(modelOption);
        if (!profile)
            *error = QStringLiteral("unknown model '%1' (use lmd470 or lmdd470)").arg(modelOption);
        return profile;
    }
    const QString suffix = QFileInfo(path).suffix();
    const ModelProfile* profile = ModelProfile::fromFileExtension(suffix);
    if (!profile)
        *error = QStringLiteral("%1: cannot tell the model from the extension '%2'; use --model "
                                "lmd470 or lmdd470")
                     .arg(path, suffix);
    return profile;
}

} // namespace Cli
