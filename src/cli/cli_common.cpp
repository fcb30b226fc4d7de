/*
 * Shared helpers for lmdtool's commands: stderr messages that return an exit status, model lists
 * in sentence form built in the order of ModelKits::all(), and choosing a model for a file.
 * Cli::openConfiguration runs modelFor first and hands its profile to the global openConfiguration
 * only when it succeeds.
 */
#include "cli/cli_common.h"

#include "kits/model_kits.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"

#include <QFileInfo>
#include <cstdio>

namespace Cli {

int fail(const QString& message) {
    std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(message));
    return Failure;
}

int usageError(const QString& problem, const QString& usage) {
    // An empty problem prints the usage text alone.
    if (!problem.isEmpty())
        std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(problem));
    std::fprintf(stderr, "%s", qUtf8Printable(usage));
    return Usage;
}

void printOut(const QString& text) {
    // Written as raw UTF-8 bytes, so a '%' in the text is never read as a format directive;
    // flushed at once.
    std::fwrite(text.toUtf8().constData(), 1, static_cast<size_t>(text.toUtf8().size()), stdout);
    std::fflush(stdout);
}

QString listModels(const std::function<QString(const ModelProfile&)>& describe,
                   const QString& last) {
    QStringList items;
    for (const ModelKit* kit : ModelKits::all())
        items << describe(kit->profile);
    // The last item stays apart: with describe giving "a", "b", "c" and last " or ", the result is
    // "a, b or c"; with one model it is just that name.
    const QString final = items.takeLast();
    return items.isEmpty() ? final : items.join(QStringLiteral(", ")) + last + final;
}

QString modelNames(const QString& separator) {
    QStringList names;
    for (const ModelKit* kit : ModelKits::all())
        names << kit->profile.cliName;
    return names.join(separator);
}

QString spokenModelNames() {
    return listModels([](const ModelProfile& p) { return p.cliName; }, QStringLiteral(" or "));
}

QString spokenExtensions() {
    return listModels([](const ModelProfile& p) { return QLatin1Char('.') + p.fileExtension; },
                      QStringLiteral(" or "));
}

const ModelProfile* profileByExtension(const QString& extension) {
    const ModelKit* kit = ModelKits::byExtension(extension);
    return kit ? &kit->profile : nullptr;
}

QString unknownModel(const QString& name) {
    return QStringLiteral("unknown model '%1' (use %2)").arg(name, spokenModelNames());
}

Result<const ModelProfile*> modelFor(const QString& modelOption, const QString& path) {
    // QFileInfo gives the part after the last dot: "site.L47" yields "L47".
    const QString suffix = QFileInfo(path).suffix();
    const ModelProfile* byExtension = profileByExtension(suffix);
    // Without --model the extension alone decides.
    if (modelOption.isEmpty()) {
        if (!byExtension)
            return ::Failure{
                QStringLiteral("%1: cannot tell the model from the extension '%2'; use "
                               "--model %3")
                    .arg(path, suffix, spokenModelNames())};
        return byExtension;
    }
    const ModelKit* kit = ModelKits::byCliName(modelOption);
    const ModelProfile* profile = kit ? &kit->profile : nullptr;
    // An unknown --model name fails before the extension is looked at.
    if (!profile)
        return ::Failure{unknownModel(modelOption)};
    // The programs open a file by its extension: another model's image under it would be read
    // as this model's data.
    if (byExtension && byExtension != profile)
        return ::Failure{
            QStringLiteral("%1: .%2 files hold %3 data, not %4 (use the extension .%5)")
                .arg(path, suffix, byExtension->appTitle, profile->appTitle,
                     profile->fileExtension),
            FailureKind::Contradiction};
    return profile;
}

Result<std::unique_ptr<Document>> openConfiguration(const QString& path,
                                                    const QString& modelOption) {
    const Result<const ModelProfile*> profile = modelFor(modelOption, path);
    // The model failure is returned unchanged, keeping its message and kind.
    if (!profile)
        return profile.failure();
    return ::openConfiguration(*profile.value(), path);
}

} // namespace Cli
