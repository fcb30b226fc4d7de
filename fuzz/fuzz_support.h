#pragma once

// What the fuzz targets share: configurations opened as lmdtool and the programs open them, and
// checks whose failure is a finding like any crash.

#include "cli/cli_common.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Fuzz {

// A property the code promises; its failure stops the run with the input saved as a finding.
inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// The configuration file bytes as lmdtool opens them (the file is read by the real reader, so
// its size rules count too). Null when the file is refused.
inline std::unique_ptr<Document> openBytes(const ModelProfile& profile, const QByteArray& bytes) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.") + profile.fileExtension);
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "temporary file");
    check(file.write(bytes) == bytes.size(), "temporary file written");
    file.close();
    Result<std::unique_ptr<Document>> opened = Cli::openConfiguration(path, QString());
    check(opened.ok() || !opened.error().isEmpty(), "a refused file has a reason");
    return opened.ok() ? std::move(opened.value()) : nullptr;
}

} // namespace Fuzz
