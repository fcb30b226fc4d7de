#pragma once

#include <QString>
#include <functional>

class Prompter;

// Help > Remote Technical Support: asks for the access code and starts the remote-support
// program from the "quorvel" folder beside this program, without waiting for it.
class SupportLauncher {
public:
    // Starts a program detached; false when it could not be started.
    using Starter = std::function<bool(const QString& program)>;

    SupportLauncher(Prompter& prompter, const QString& programDir);

    // The access code comes from the settings; it is compared, never shown or logged.
    void run(const QString& accessCode);

    QString programPath() const;
    // Replaces the real process start (tests).
    void setStarter(Starter starter) { starter_ = std::move(starter); }

    // Starts program detached, in its own folder, minimized where the platform allows it.
    static bool startMinimized(const QString& program);

private:
    Prompter& prompter_;
    QString programDir_;
    Starter starter_;
};
