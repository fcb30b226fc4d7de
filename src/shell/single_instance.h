#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Tells whether another copy of the same program runs. The lock file holds the owner's process
// id, so a copy that crashed leaves no lock that blocks the next start.
class SingleInstance {
public:
    // name: the program's settings application name ("LMD470"), one lock per program.
    explicit SingleInstance(const QString& name);

    // True when this process now holds the lock; false when another live copy holds it.
    bool acquire();

    static QString lockPath(const QString& name);

private:
    std::unique_ptr<QLockFile> lock_;
};
