#pragma once

#include "models/model_profile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

// The one way tests keep out of the user's own files: settings (XDG_CONFIG_HOME), data such as
// the transfers' backups (XDG_DATA_HOME) and the lock and socket files (XDG_RUNTIME_DIR) live in
// one temporary folder while the object lives, for the test and every program it starts. Test
// files can go there too.
class TestEnvironment {
public:
    TestEnvironment() {
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
        QDir(dir_.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(dir_.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir_.filePath(QStringLiteral("runtime")).toLocal8Bit());
    }

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    static void clearSettings(const ModelProfile& profile) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, profile.settingsApplication,
                    profile.settingsApplication);
        s.clear();
        s.sync();
    }
    static void storeSetting(const ModelProfile& profile, const QString& key,
                             const QString& value) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, profile.settingsApplication,
                    profile.settingsApplication);
        s.setValue(key, value);
        s.sync();
    }
    static QString settingsFile(const ModelProfile& profile) {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, profile.settingsApplication,
                         profile.settingsApplication)
            .fileName();
    }

private:
    QTemporaryDir dir_;
};
