#pragma once

#include "forms/channel_form.h"
#include "forms/prompter.h"
#include "models/document.h"
#include "models/app_settings.h"
#include "models/edit_history.h"
#include "shell/help_file.h"
#include "shell/program_parts.h"
#include "shell/quit_guard.h"
#include "shell/service_hot_spot.h"
#include "transfer/port_check.h"

#include <QMainWindow>
#include <functional>

class ChildForms;
class CommandTable;
class FileCommands;
class QMdiArea;
class QToolBar;
class StatusLine;

// Where the program lives and how it reaches the port; tests replace the port test.
struct ShellEnvironment {
    QString programDir; // the help file and the support program sit here
    std::function<PortCheck(const QString& portSetting)> portTester; // empty: the real port
    QString dataDir = {}; // an installation's data folder: the help file, if not in programDir
};

// frmMain: the multiple-document frame. It owns the document for the whole run, dispatches the
// menu and toolbar commands and decides whether the program may close.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const ModelProfile& profile, const ProgramParts& parts, Prompter& prompter,
               ShellEnvironment environment, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Loading: the start-up image from the stored band, the help file, the port test.
    void startUp();

    Document& document() { return document_; }
    Prompter& prompter() { return prompter_; }
    AppSettings& settings() { return settings_; }
    const ModelProfile& profile() const { return profile_; }
    QString comPortSetting() const { return comPortSetting_; }
    // The folder the file dialogs start in (FileCommands::dialogFolder of the program's folder).
    QString dialogFolder() const;
    bool helpFilePresent() const { return helpFilePresent_; }
    QToolBar* toolbar() const { return toolbar_; }
    ChildForms& childForms() { return *childForms_; }
    EditHistory& history() { return history_; }
    CommandTable& commands() { return *commands_; }

    // Shows a command of another part in its fixed menu and toolbar place. The handler runs
    // after the child windows were closed.
    void addCommand(ShellCommand command, CommandHandler handler);
    // A transfer calls this at its start and end: meanwhile the commands that replace the image
    // or use the port are disabled, and so are the service gestures, so a second transfer
    // cannot share the port with the first and no window edits what the transfer replaces.
    void setTransferActive(bool active);
    bool transferActive() const { return transferActive_; }
    // Ends a running transfer at once with the port closed. The window calls it when it closes
    // during a transfer, after the user agreed to stop it.
    void setTransferStopper(std::function<void()> stop) { transferStopper_ = std::move(stop); }

    // Closes the child windows in their fixed order, except the one whose short name is keep.
    // False when a form refused to close (it keeps an entry that must be mended first): the
    // command that asked stops.
    bool closeChildForms(const QString& keep = QString());
    // "Error Opening Com Port", with the failed device and the reason as details.
    void showPortError(const PortCheck& check);

    // The commands, as the menus and toolbar call them.
    void openFile();
    // Open without the dialog (a file from the command line or a second start), and Open of a
    // recent-files entry.
    void openFilePath(const QString& path);
    void openRecentFile(const QString& path);
    // File > Open Backup…: Open, with the dialog in the folder of the transfers' backups.
    void openBackup();
    void saveFile();
    void exitProgram();
    // Edit > Undo and Redo: an entry still being typed goes back first (Undo ends there), the
    // document goes one step back or forward (with the band setting), and the open forms show
    // it.
    void undo();
    void redo();
    void showCommonData();
    void showChannelData();
    // Data > Check Configuration: the problems of the data in a child window that follows it.
    void showCheck();
    // The editor of a problem's cell (the channel editor or the common data), with the focus
    // on that cell; the check window stays open.
    void showProblem(const ConfigProblem& problem);
    // After Open and Read: what the check finds, as a note in the status bar.
    void noteCheck();
    // Before Send Upload: true when the data has no error, or the technician sends it anyway.
    bool confirmSendWithErrors();
    void showPortDialog();
    void showHelp();
    // F1: the help window with the topic of the focused control. Unlike Help > Help, an open help
    // window that shows another topic is loaded again with this one.
    void showContextHelp();
    void remoteSupport();
    void serviceGesture(ServiceGesture gesture);

    // A short note in the status bar for ms milliseconds, where it asks for nothing and stops
    // nobody (the forms reach it through Prompter::note).
    void showStatusMessage(const QString& text, int ms = Prompter::NoteMs);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens at a size that holds the largest child form, or maximized where the screen is
    // smaller; a size and position the user left behind last time win.
    void placeOnScreen();
    QSize largestChildForm();
    void showForm(const QString& shortName, const FormFactory& factory);
    void watchToolbarWidget(QObject* object);
    void chosePort(QWidget* dialog, const QString& port);
    PortCheck testPort(const QString& port) const;
    // File > Open, Save and the like, with their dialogs starting in folder.
    FileCommands fileCommands(const QString& folder);
    void stepHistory(bool back);
    void updateEditCommands();
    // The Edit menu's channel commands run in the open channel editor and follow its actions.
    void addChannelCommands();
    void updateChannelCommands();
    void runChannelCommand(ChannelForm::ChannelCommand command);
    // The help window, with topic; an open one is loaded again when reload is set.
    void showHelpTopic(bool reload);

    const ModelProfile& profile_;
    EditorFactories editors_;
    std::function<ConfigCheck(const Document&)> check_;
    Prompter& prompter_;
    ShellEnvironment environment_;
    EditHistory history_; // before the document, which reports to it
    Document document_;
    AppSettings settings_;
    FormContext context_;
    QuitGuard quitGuard_;
    HelpFile helpFile_;
    QString comPortSetting_;
    bool helpFilePresent_ = false;
    bool transferActive_ = false;
    std::function<void()> transferStopper_;

    QMdiArea* mdiArea_;
    QToolBar* toolbar_;
    ChildForms* childForms_;
    CommandTable* commands_;
    StatusLine* status_;
};
