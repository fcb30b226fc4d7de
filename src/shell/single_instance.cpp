#include "shell/single_instance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& name)
    : lock_(std::make_unique<QLockFile>(lockPath(name))) {
    // Only a dead owner makes the lock stale; a copy that runs for days keeps it.
    lock_->setStaleLockTime(0);
}

QString SingleInstance::lockPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

bool SingleInstance::acquire() {
    return lock_->tryLock(0);
}
