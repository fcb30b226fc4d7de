/*
 * Builds backup names from the time, the direction and the radio name, and writes image bytes to a
 * new file in a per-model folder, never over an old one. folder and fileName only compute names.
 * save does the writing. notSaved turns a failed save into the message shown.
 */
#include "transfer/backups.h"

#include "image/config_file.h"
#include "image/programming_image.h"
#include "models/model_profile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Backups {

QString folder(const ModelProfile& profile) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The profile's settingsApplication names the folder, not the running program, so every tool
    // using the same profile shares it.
    return QDir(data).filePath(profile.settingsApplication + QStringLiteral("/backups"));
}

QString fileName(const ModelProfile& profile, TransferDirection direction, const QByteArray& bytes,
                 const QDateTime& when) {
    ProgrammingImage image;
    // The bytes are parsed only to get the radio name for the file name.
    image.loadBytes(bytes);
    QString name =
        when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) +
        (direction == TransferDirection::Read ? QStringLiteral(" read") : QStringLiteral(" write"));
    const QString radio = ConfigFile::safeBaseName(image.radioNameText());
    // When the safe name is empty, for example for a blank radio name, only date, time and
    // direction remain.
    if (!radio.isEmpty())
        name += QLatin1Char(' ') + radio;
    return name + QLatin1Char('.') + profile.fileExtension;
}

Result<QString> save(const QString& folder, const ModelProfile& profile,
                     TransferDirection direction, const QByteArray& bytes, const QDateTime& when) {
    // Only the first ConfigFile::FileSize bytes are kept; shorter input is written as it is.
    const QByteArray data = bytes.left(ConfigFile::FileSize);
    if (!QDir().mkpath(folder))
        return Failure{
            QStringLiteral("%1: cannot make the folder").arg(QDir::toNativeSeparators(folder))};
    const QString name = fileName(profile, direction, data, when);
    // fileName always ends in '.' plus the extension, so dot finds it. The counter goes before it:
    // "A read.ext" becomes "A read (2).ext".
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // n 1 is the plain name, so at most 998 numbered names are tried before giving up.
    for (int n = 1; n < 1000; ++n) {
        const QString candidate =
            n == 1 ? name : name.left(dot) + QStringLiteral(" (%1)").arg(n) + name.mid(dot);
        const QString path = QDir(folder).filePath(candidate);
        QFile file(path);
        const auto cannotWrite = [&] {
            return Failure{
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString())};
        };
        // NewOnly: made here and now, or not at all, so no earlier backup is ever replaced.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A failed NewOnly open on an existing file means the name is taken, so the next
            // number is tried. Any other failure ends the search.
            if (file.exists())
                continue;
            return cannotWrite();
        }
        if (file.write(data) != data.size() || !file.flush()) {
            // The failure is built before close and remove, which could replace the file's error
            // text.
            const Failure failure = cannotWrite();
            file.close();
            file.remove(); // a half-written backup would pass for a good one
            return failure;
        }
        file.close();
        return path;
    }
    return Failure{QStringLiteral("%1: too many backups of that name")
                       .arg(QDir::toNativeSeparators(QDir(folder).filePath(name)))};
}

Message notSaved(const QString& error) {
    return {joinLines({QStringLiteral("The backup of the data was not written:"), error}),
            QStringLiteral("Backup"), MessageIcon::None};
}

} // namespace Backups
