#include "models/app_settings.h"

#include "models/model_profile.h"

#include <QSettings>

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

QString AppSettings::port() const {
    return read(QStringLiteral("ComPort"), QStringLiteral("Port"), QStringLiteral("1"));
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

QString AppSettings::supportAccessCode() const {
    return read(QStringLiteral("Support"), QStringLiteral("AccessCode"), QStringLiteral("kiwi"));
}
