#pragma once

#include "shell/main_window.h"
#include "shell/program_parts.h"

#include <QObject>
#include <memory>

class QApplication;
class SplashWindow;

// The start of a program: the splash first, then the main window, shown exactly once, and its
// start-up steps.
class ProgramStarter : public QObject {
    Q_OBJECT
public:
    ProgramStarter(const ModelProfile& profile, ProgramParts parts, Prompter& prompter,
                   ShellEnvironment environment);
    ~ProgramStarter() override;

    void start();

    SplashWindow* splash() const { return splash_.get(); }
    MainWindow* mainWindow() const { return mainWindow_.get(); }

signals:
    void mainWindowShown(MainWindow* window);

private:
    void showMainWindow();

    const ModelProfile& profile_;
    ProgramParts parts_;
    Prompter& prompter_;
    ShellEnvironment environment_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<MainWindow> mainWindow_;
};

// The whole run of LMD470CPS or LMDD470CPS. A second copy of the same program ends at once,
// silently, with exit code 0.
int runProgram(QApplication& app, const ModelProfile& profile, const ProgramParts& parts);
