#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Document;
struct ModelProfile;

// The two choices that outlive a run (port and band) plus the support access code and the
// recent-files list, in the per-user settings store under the model's application name.
// Missing or unreadable values fall back to the defaults; nothing here fails.
class AppSettings {
public:
    explicit AppSettings(const ModelProfile& profile);

    QString port() const; // section "ComPort", key "Port"; default (also for blanks) "1"
    void setPort(const QString& port);
    int band() const; // section "FreqBand", key "Band"; default per model
    void setBand(int band);
    // The program's document: each band its data settles on (Open, Read, a band chosen, an undo
    // that brings another band back) is stored as the band of the next start-up.
    void keepBandOf(Document& doc) const;
    QString supportAccessCode() const; // section "Support", key "AccessCode"
    QString fileName() const;          // where the store keeps them

    // The files last opened or saved, most recent first, at most MaxRecentFiles absolute paths
    // (section "RecentFiles", keys "File1" to "File4").
    static constexpr int MaxRecentFiles = 4;
    QStringList recentFiles() const;
    void addRecentFile(const QString& path); // to the front; an older entry of it goes
    void removeRecentFile(const QString& path);

    // Whether every read and write leaves a backup of the data (section "Backups", key
    // "Enabled"); on unless switched off (0, false, no or off, in any case).
    bool backupsEnabled() const;
    void setBackupsEnabled(bool on);

    // The main window's size, position and state as the window saves them; empty when none.
    QByteArray windowGeometry() const; // section "Window", key "Geometry"
    void setWindowGeometry(const QByteArray& geometry);

private:
    QString read(const QString& section, const QString& key, const QString& fallback) const;
    void write(const QString& section, const QString& key, const QString& value);
    void setRecentFiles(const QStringList& paths);

    const ModelProfile& profile_;
};
