#pragma once

#include "shell/main_window.h"
#include "shell/program_parts.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

class SplashWindow;

// The start of a program: the splash first, then the main window, shown exactly once, and its
// start-up steps. Files to open (from the command line or handed over by a second start) wait
// until those steps are done.
class ProgramStarter : public QObject {
    Q_OBJECT
public:
    ProgramStarter(const ModelProfile& profile, ProgramParts parts, Prompter& prompter,
                   ShellEnvironment environment);
    ~ProgramStarter() override;

    void start();

    // Opens path as File > Open does once the user could choose Open: after the start-up steps,
    // and not while a question, a dialog or a transfer is under way. The main window comes to
    // the front first.
    void openWhenReady(const QString& path);

    SplashWindow* splash() const { return splash_.get(); }
    MainWindow* mainWindow() const { return mainWindow_.get(); }

signals:
    void mainWindowShown(MainWindow* window);

private:
    void showMainWindow();
    void openPendingFiles();
    void bringMainWindowToFront();

    const ModelProfile& profile_;
    ProgramParts parts_;
    Prompter& prompter_;
    ShellEnvironment environment_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<MainWindow> mainWindow_;
    bool startedUp_ = false;
    QStringList pendingFiles_;
    QTimer retryTimer_;
};

// The whole run of LMD470CPS or LMDD470CPS. --version and --help answer without a display.
// A second copy of the same program hands its file, if it was given one, to the copy that
// runs, and ends; without a file it ends at once, silently, with exit code 0.
int runProgram(int& argc, char** argv, const ModelProfile& profile, const ProgramParts& parts);
