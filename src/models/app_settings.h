#pragma once

#include <QString>

struct ModelProfile;

// The two choices that outlive a run (port and band) plus the support access code, in the
// per-user settings store under the model's application name. Missing or unreadable values
// fall back to the defaults; nothing here fails.
class AppSettings {
public:
    explicit AppSettings(const ModelProfile& profile);

    QString port() const; // section "ComPort", key "Port"; default "1"
    void setPort(const QString& port);
    int band() const; // section "FreqBand", key "Band"; default per model
    void setBand(int band);
    QString supportAccessCode() const; // section "Support", key "AccessCode"

private:
    QString read(const QString& section, const QString& key, const QString& fallback) const;
    void write(const QString& section, const QString& key, const QString& value);

    const ModelProfile& profile_;
};
