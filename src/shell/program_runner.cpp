#include "shell/program_runner.h"

#include "models/model_profile.h"
#include "shell/qt_prompter.h"
#include "shell/single_instance.h"
#include "shell/splash_window.h"
#include "shell/toolbar_icons.h"

#include <QApplication>

ProgramStarter::ProgramStarter(const ModelProfile& profile, ProgramParts parts, Prompter& prompter,
                               ShellEnvironment environment)
    : profile_(profile), parts_(std::move(parts)), prompter_(prompter),
      environment_(std::move(environment)) {}

ProgramStarter::~ProgramStarter() = default;

void ProgramStarter::start() {
    splash_ = std::make_unique<SplashWindow>(profile_.appTitle, profile_.version);
    connect(splash_.get(), &SplashWindow::finished, this, &ProgramStarter::showMainWindow);
    splash_->show();
}

void ProgramStarter::showMainWindow() {
    if (mainWindow_)
        return;
    mainWindow_ = std::make_unique<MainWindow>(profile_, parts_, prompter_, environment_);
    if (auto* qtPrompter = dynamic_cast<QtPrompter*>(&prompter_))
        qtPrompter->setParent(mainWindow_.get());
    mainWindow_->show();
    // The start-up messages (help file, port) appear over the main window.
    mainWindow_->startUp();
    emit mainWindowShown(mainWindow_.get());
}

int runProgram(QApplication& app, const ModelProfile& profile, const ProgramParts& parts) {
    QApplication::setApplicationName(profile.settingsApplication);
    QApplication::setApplicationVersion(profile.version);
    QApplication::setWindowIcon(ToolbarIcons::programIcon());

    SingleInstance instance(profile.settingsApplication);
    if (!instance.acquire())
        return 0;

    QtPrompter prompter;
    ProgramStarter starter(profile, parts, prompter, {QCoreApplication::applicationDirPath(), {}});
    starter.start();
    return app.exec();
}
