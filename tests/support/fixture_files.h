#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The shared fixture images of tests/data (see its README).
inline QString fixturePath(const QString& name) {
    return QString::fromLocal8Bit(qgetenv("LMD_SOURCE_DIR")) + QStringLiteral("/tests/data/") +
           name;
}

inline QByteArray fixtureBytes(const QString& name) {
    QFile file(fixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
