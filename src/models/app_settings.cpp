#include "models/app_settings.h"

#include "image/local_file.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QFileInfo>
#include <QSettings>
#include <optional>

AppSettings::AppSettings(const ModelProfile& profile) : profile_(profile) {}

QString AppSettings::read(const QString& section, const QString& key,
                          const QString& fallback) const {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, profile_.settingsApplication,
                profile_.settingsApplication);
    const QVariant v = s.value(section + QLatin1Char('/') + key);
    if (!v.isValid() || v.toString().isNull())
        return fallback;
    return v.toString();
}

void AppSettings::write(const QString& section, const QString& key, const QString& value) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, profile_.settingsApplication,
                profile_.settingsApplication);
    s.setValue(section + QLatin1Char('/') + key, value);
    s.sync();
}

// An empty entry names no port: it falls back to port 1 as a missing one does.
QString AppSettings::port() const {
    const QString port =
        read(QStringLiteral("ComPort"), QStringLiteral("Port"), QStringLiteral("1"));
    return port.trimmed().isEmpty() ? QStringLiteral("1") : port;
}

void AppSettings::setPort(const QString& port) {
    write(QStringLiteral("ComPort"), QStringLiteral("Port"), port);
}

int AppSettings::band() const {
    const QString text = read(QStringLiteral("FreqBand"), QStringLiteral("Band"),
                              QString::number(profile_.defaultBand));
    bool ok = false;
    const int band = text.trimmed().toInt(&ok);
    // A damaged store must not stop the program: fall back to the model's default band.
    return ok ? band : profile_.defaultBand;
}

void AppSettings::setBand(int band) {
    write(QStringLiteral("FreqBand"), QStringLiteral("Band"), QString::number(band));
}

void AppSettings::keepBandOf(Document& doc) const {
    doc.setBandListener([&profile = profile_](int band) { AppSettings(profile).setBand(band); });
}

QString AppSettings::fileName() const {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, profile_.settingsApplication,
                     profile_.settingsApplication)
        .fileName();
}

namespace {
// The spellings of a yes or no that a hand-edited settings file may hold, in any case; nothing
// for anything else.
std::optional<bool> parseSwitch(const QString& text) {
    const QString word = text.trimmed().toLower();
    for (const char* on : {"1", "true", "yes", "on"}) {
        if (word == QLatin1String(on))
            return true;
    }
    for (const char* off : {"0", "false", "no", "off"}) {
        if (word == QLatin1String(off))
            return false;
    }
    return std::nullopt;
}
} // namespace

// A value that says neither keeps the backups: losing one costs more than keeping one.
bool AppSettings::backupsEnabled() const {
    return parseSwitch(read(QStringLiteral("Backups"), QStringLiteral("Enabled"), {}))
        .value_or(true);
}

void AppSettings::setBackupsEnabled(bool on) {
    write(QStringLiteral("Backups"), QStringLiteral("Enabled"),
          on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString AppSettings::supportAccessCode() const {
    return read(QStringLiteral("Support"), QStringLiteral("AccessCode"), QStringLiteral("kiwi"));
}

namespace {
const QString RecentSection = QStringLiteral("RecentFiles");

QString recentKey(int i) {
    return RecentSection + QStringLiteral("/File") + QString::number(i + 1);
}

// One spelling per file, so the same file opened as ./A.L47 and /home/x/A.L47 is one entry.
QString recentEntry(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}
} // namespace

QStringList AppSettings::recentFiles() const {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, profile_.settingsApplication,
                profile_.settingsApplication);
    QStringList paths;
    for (int i = 0; i < MaxRecentFiles; ++i) {
        const QString path = s.value(recentKey(i)).toString();
        // A hand-edited or damaged store may hold gaps, repeats or relative names.
        if (!path.isEmpty() && QFileInfo(path).isAbsolute() && !paths.contains(path))
            paths << path;
    }
    return paths;
}

void AppSettings::setRecentFiles(const QStringList& paths) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, profile_.settingsApplication,
                profile_.settingsApplication);
    s.remove(RecentSection);
    for (int i = 0; i < paths.size() && i < MaxRecentFiles; ++i)
        s.setValue(recentKey(i), paths[i]);
    s.sync();
}

void AppSettings::addRecentFile(const QString& path) {
    // A name that is not valid text could not be stored as it is, nor opened again from the
    // list under the name stored.
    if (!LocalFile::isTextName(path))
        return;
    const QString entry = recentEntry(path);
    QStringList paths = recentFiles();
    paths.removeAll(entry);
    paths.prepend(entry);
    setRecentFiles(paths.mid(0, MaxRecentFiles));
}

void AppSettings::removeRecentFile(const QString& path) {
    QStringList paths = recentFiles();
    if (paths.removeAll(recentEntry(path)) > 0)
        setRecentFiles(paths);
}

QByteArray AppSettings::windowGeometry() const {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, profile_.settingsApplication,
                profile_.settingsApplication);
    return s.value(QStringLiteral("Window/Geometry")).toByteArray();
}

void AppSettings::setWindowGeometry(const QByteArray& geometry) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, profile_.settingsApplication,
                profile_.settingsApplication);
    s.setValue(QStringLiteral("Window/Geometry"), geometry);
    s.sync();
}
