#include "shell/program_runner.h"

#include "image/local_file.h"
#include "models/app_settings.h"
#include "models/model_profile.h"
#include "shell/command_table.h"
#include "shell/file_handover.h"
#include "shell/help_file.h"
#include "shell/program_arguments.h"
#include "shell/qt_prompter.h"
#include "shell/shell_text.h"
#include "shell/single_instance.h"
#include "shell/splash_window.h"
#include "shell/toolbar_icons.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <cstdio>

namespace {
constexpr int RetryMs = 200;
constexpr int HandoverMs = 5000;

// LMD_DATA_DIR_FROM_BIN (set by the build): the installation's data folder, seen from the
// program's folder.
ShellEnvironment installedEnvironment() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir,
            {},
            QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(LMD_DATA_DIR_FROM_BIN)))};
}

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QString helpFileLine(const ModelProfile& profile, const ShellEnvironment& environment) {
    HelpFile help;
    if (help.openIn({environment.programDir, environment.dataDir}, profile.helpFileName))
        return QDir::toNativeSeparators(help.path());
    return help.errorString();
}

// --version and --help need no display, so they are answered before the toolkit starts.
int answerWithoutDisplay(int& argc, char** argv, const ModelProfile& profile,
                         ProgramArguments::Action action) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(profile.settingsApplication);
    if (action == ProgramArguments::Action::ShowVersion) {
        print(stdout, ProgramText::version(profile));
    } else {
        print(stdout,
              ProgramText::usage(profile, helpFileLine(profile, installedEnvironment()),
                                 QDir::toNativeSeparators(AppSettings(profile).fileName())));
    }
    return 0;
}

enum class Handover { Taken, BecameFirst, Failed };

// The copy that runs may still be starting (its socket not listening yet) or just ending (its
// lock about to come free): keep trying for a few seconds, and when the lock comes free this
// start becomes the running copy itself.
Handover handOver(SingleInstance& instance, const QString& socketPath, const QString& file) {
    QDeadlineTimer deadline(HandoverMs);
    for (;;) {
        switch (FileHandover::send(socketPath, file, int(deadline.remainingTime()))) {
        case FileHandover::SendResult::Taken:
            return Handover::Taken;
        case FileHandover::SendResult::Refused:
            return Handover::Failed;
        case FileHandover::SendResult::NoAnswer:
            break;
        }
        if (instance.acquire())
            return Handover::BecameFirst;
        if (deadline.hasExpired())
            return Handover::Failed;
        QThread::msleep(RetryMs / 2);
    }
}
} // namespace

ProgramStarter::ProgramStarter(const ModelProfile& profile, ProgramParts parts, Prompter& prompter,
                               ShellEnvironment environment)
    : profile_(profile), parts_(std::move(parts)), prompter_(prompter),
      environment_(std::move(environment)) {
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(RetryMs);
    connect(&retryTimer_, &QTimer::timeout, this, &ProgramStarter::openPendingFiles);
}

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
    startedUp_ = true;
    emit mainWindowShown(mainWindow_.get());
    openPendingFiles();
}

void ProgramStarter::openWhenReady(const QString& path) {
    pendingFiles_ << path;
    bringMainWindowToFront();
    openPendingFiles();
}

void ProgramStarter::openPendingFiles() {
    if (pendingFiles_.isEmpty() || !startedUp_)
        return;
    const QAction* open = mainWindow_->commands().menuAction(QStringLiteral("mnuOpen"));
    if (QApplication::activeModalWidget() || (open && !open->isEnabled())) {
        retryTimer_.start();
        return;
    }
    const QString path = pendingFiles_.takeFirst();
    bringMainWindowToFront();
    mainWindow_->openFilePath(path);
    if (!pendingFiles_.isEmpty())
        retryTimer_.start();
}

void ProgramStarter::bringMainWindowToFront() {
    if (!startedUp_)
        return;
    if (mainWindow_->isMinimized())
        mainWindow_->showNormal();
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

int runProgram(int& argc, char** argv, const ModelProfile& profile, const ProgramParts& parts) {
    // All of the command line is checked before the toolkit starts: without a display it would
    // end the program before a mistake in the options could be reported. A file name is taken
    // as the file system has it, whether or not it is valid UTF-8.
    const ProgramArguments arguments = ProgramArguments::parse(LocalFile::arguments(argc, argv));
    switch (arguments.action) {
    case ProgramArguments::Action::ShowVersion:
    case ProgramArguments::Action::ShowHelp:
        return answerWithoutDisplay(argc, argv, profile, arguments.action);
    case ProgramArguments::Action::Invalid:
        print(
            stderr,
            QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(profile.programName, arguments.error));
        return 2;
    case ProgramArguments::Action::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(profile.settingsApplication);
    QApplication::setApplicationVersion(profile.version);
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(profile.programName.toLower());
    QApplication::setWindowIcon(ToolbarIcons::programIcon());

    // The copy that runs has another working folder.
    const QString file =
        arguments.file.isEmpty() ? QString() : LocalFile::absolutePath(arguments.file);

    QtPrompter prompter;
    prompter.setAppTitle(profile.appTitle);
    const QString socketPath = FileHandover::socketPath(profile.settingsApplication);
    SingleInstance instance(profile.settingsApplication);
    if (!instance.acquire()) {
        if (file.isEmpty())
            return 0;
        switch (handOver(instance, socketPath, file)) {
        case Handover::Taken:
            return 0;
        case Handover::Failed:
            prompter.ask(FileText::notHandedOver(LocalFile::displayName(file), profile.appTitle));
            return 1;
        case Handover::BecameFirst:
            break;
        }
    }

    // Without the socket the program works as before; only a second start cannot hand it files.
    FileHandoverServer handover(socketPath);
    handover.listen();

    ProgramStarter starter(profile, parts, prompter, installedEnvironment());
    QObject::connect(&handover, &FileHandoverServer::fileReceived, &starter,
                     &ProgramStarter::openWhenReady);
    if (!file.isEmpty())
        starter.openWhenReady(file);
    starter.start();
    return app.exec();
}
