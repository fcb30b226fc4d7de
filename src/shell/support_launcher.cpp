/*
 * Asks for the access code and, only on an exact match, hands the support program's path to the
 * starter. By default the starter is a detached process start, minimized on Windows. It is a plain
 * function object, so tests can swap it and nothing is launched.
 */
#include "shell/support_launcher.h"

#include "forms/prompter.h"
#include "shell/shell_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

SupportLauncher::SupportLauncher(Prompter& prompter, const QString& programDir)
    : prompter_(prompter), programDir_(programDir),
      starter_(&SupportLauncher::startMinimized) {}

QString SupportLauncher::programPath() const {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("quorvel/quorvel.exe");
#else
    const QString name = QStringLiteral("quorvel/quorvel");
#endif
    // The path is relative to programDir_, so the program must sit in that subfolder beside this
    // one. Only the Windows name carries an extension.
    return QDir(programDir_).filePath(name);
}

void SupportLauncher::run(const QString& accessCode) {
    const std::optional<QString> entered = prompter_.inputText(
        QStringLiteral("Password Required"), QStringLiteral("Enter Password"), true);
    // Cancel and an empty entry are wrong codes, even if the stored code were empty.
    if (!entered || entered->isEmpty() || *entered != accessCode) {
        prompter_.ask(SupportText::wrongPassword());
        return;
    }
    // A missing or unstartable support program is passed over without a message.
    const QString program = programPath();
    if (QFileInfo(program).isFile())
        starter_(program);
}

bool SupportLauncher::startMinimized(const QString& program) {
    QProcess process;
    process.setProgram(program);
    // Relative paths the started program uses resolve against its own folder.
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
#ifdef Q_OS_WIN
    // The modifier edits the STARTUPINFO given to CreateProcess. STARTF_USESHOWWINDOW makes
    // Windows honour wShowWindow, so the first window opens minimized.
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    // The child keeps running after this QProcess goes out of scope on return. The result is false
    // when the start failed, and run ignores it.
    return process.startDetached();
}
