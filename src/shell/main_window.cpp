#include "shell/main_window.h"

#include "forms/prompter.h"
#include "forms/twips.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "service/memory_view.h"
#include "shell/check_window.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/file_commands.h"
#include "shell/help_window.h"
#include "shell/port_dialog.h"
#include "shell/recent_files_menu.h"
#include "shell/status_line.h"
#include "shell/support_launcher.h"
#include "shell/toolbar_icons.h"
#include "transfer/backups.h"
#include "transfer/port_text.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <array>

namespace {
QString commandMenuItem(ShellCommand command) {
    switch (command) {
    case ShellCommand::Print:
        return QStringLiteral("mnuPrint");
    case ShellCommand::WriteRadio:
        return QStringLiteral("mnuDownload");
    case ShellCommand::ReadRadio:
        return QStringLiteral("mnuUpload");
    case ShellCommand::ExportChannels:
        return QStringLiteral("mnuExportChannels");
    case ShellCommand::ImportChannels:
        return QStringLiteral("mnuImportChannels");
    case ShellCommand::CompareRadio:
        return QStringLiteral("mnuCompareRadio");
    }
    return {};
}
} // namespace

MainWindow::MainWindow(const ModelProfile& profile, const ProgramParts& parts, Prompter& prompter,
                       ShellEnvironment environment, QWidget* parent)
    : QMainWindow(parent), profile_(profile), editors_(parts.editors), check_(parts.check),
      prompter_(prompter),
      environment_(std::move(environment)), document_(profile),
      settings_(profile), context_{document_, prompter_, settings_, profile_}, quitGuard_(prompter),
      mdiArea_(new QMdiArea(this)), toolbar_(new QToolBar(this)),
      childForms_(new ChildForms(*mdiArea_)), commands_(nullptr),
      status_(new StatusLine(*statusBar(), document_)) {
    prompter_.setAppTitle(profile_.appTitle);
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(profile_.mainCaption);
    setWindowIcon(ToolbarIcons::programIcon());
    setCentralWidget(mdiArea_);
    document_.setJournal(&history_);
    settings_.keepBandOf(document_);

    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    // The service gestures may land on a button as well as on the bar itself.
    toolbar_->installEventFilter(this);
    for (QObject* child : toolbar_->children())
        watchToolbarWidget(child);

    commands_ = new CommandTable(*this, *toolbar_, profile_);
    commands_->enable(QStringLiteral("mnuOpen"), [this] { openFile(); });
    commands_->enable(QStringLiteral("mnuOpenBackup"), [this] { openBackup(); });
    commands_->enable(QStringLiteral("mnuSave"), [this] { saveFile(); });
    commands_->enable(QStringLiteral("mnuExit"), [this] { exitProgram(); });
    commands_->enable(QStringLiteral("mnuUndo"), [this] { undo(); });
    commands_->enable(QStringLiteral("mnuRedo"), [this] { redo(); });
    connect(&history_, &EditHistory::changed, this, &MainWindow::updateEditCommands);
    connect(childForms_, &ChildForms::typedEntriesChanged, this, &MainWindow::updateEditCommands);
    updateEditCommands();
    if (editors_.channelData)
        addChannelCommands();
    if (editors_.commonData)
        commands_->enable(QStringLiteral("mnuCommonData"), [this] { showCommonData(); });
    if (editors_.channelData)
        commands_->enable(QStringLiteral("mnuChanData"), [this] { showChannelData(); });
    if (check_)
        commands_->enable(QStringLiteral("mnuCheckConfig"), [this] { showCheck(); });
    commands_->enable(QStringLiteral("mnuCommport"), [this] { showPortDialog(); });
    commands_->enable(QStringLiteral("mnuKeepBackups"), [this] {
        settings_.setBackupsEnabled(
            commands_->menuAction(QStringLiteral("mnuKeepBackups"))->isChecked());
    });
    commands_->setChecked(QStringLiteral("mnuKeepBackups"), settings_.backupsEnabled());
    commands_->enable(QStringLiteral("mnuHelp2"), [this] { showHelp(); });
    commands_->enable(QStringLiteral("mnuSupport"), [this] { remoteSupport(); });
    for (const auto& [command, handler] : parts.commands)
        addCommand(command, handler);
    new RecentFilesMenu(
        *findChild<QMenu*>(QStringLiteral("mnuFile")), settings_,
        [this](const QString& path) { openRecentFile(path); }, this);

    // The status bar follows the document; the forms' notes show in it.
    // So does the check window.
    document_.setChangeListener([this] {
        status_->refresh();
        if (auto* check = qobject_cast<CheckWindow*>(childForms_->form(QStringLiteral("Check"))))
            check->refresh();
    });
    prompter_.setNoteShower([this](const QString& text, int ms) { showStatusMessage(text, ms); });
    status_->setPort(settings_.port());

    // F1 is not on the Help menu, whose item has no shortcut: it asks for the focused control's
    // topic, which the menu item does not.
    auto* contextHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    contextHelp->setObjectName(QStringLiteral("keyContextHelp"));
    connect(contextHelp, &QShortcut::activated, this, &MainWindow::showContextHelp);

    // A form larger than the client area can be scrolled into view.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    placeOnScreen();
}

MainWindow::~MainWindow() {
    // The child forms go after the members: nothing they do on the way may reach the history,
    // the Edit menu or the status bar.
    document_.setJournal(nullptr);
    document_.setChangeListener({});
    prompter_.setNoteShower({});
    childForms_->disconnect(this);
}

namespace {
// Answers nothing and shows nothing: a form built only to be measured must not speak.
class SilentPrompter : public DialoglessPrompter {
public:
    Answer ask(const MessageRequest& request) override {
        if (request.defaultAnswer)
            return *request.defaultAnswer;
        return request.buttons == MessageButtons::Ok ? Answer::Ok : Answer::Cancel;
    }
};
} // namespace

// Each registered form is built once on a scratch copy of the start-up data, so measuring it
// changes nothing the user will see, and measured in a child window of the area (title bar and
// frame included). The scratch data has all 20 channels: the channel editors grow a row per
// channel.
QSize MainWindow::largestChildForm() {
    Document scratch(profile_);
    buildStartupImage(scratch, settings_.band());
    scratch.image.set(ImageOffset::NumChannels, ImageOffset::RecordCount);
    deriveImageCopies(scratch);
    SilentPrompter silent;
    FormContext context{scratch, silent, settings_, profile_};
    QSize largest;
    for (const FormFactory* factory :
         {&editors_.commonData, &editors_.channelData, &editors_.offsetDialog}) {
        if (!*factory)
            continue;
        QWidget* form = (*factory)(context);
        if (!form)
            continue;
        // In the area itself: a child window's frame there differs from a free-standing one.
        QMdiSubWindow* probe = mdiArea_->addSubWindow(form);
        largest = largest.expandedTo(probe->sizeHint());
        delete probe;
    }
    return largest;
}

void MainWindow::placeOnScreen() {
    if (restoreGeometry(settings_.windowGeometry()))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Room for the frame a window manager adds around the window.
    const QSize decoration(8, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    const QSize room = area.size() - decoration;
    QSize size =
        QSize(qMax(800, area.width() * 3 / 4), qMax(600, area.height() * 3 / 4)).boundedTo(room);

    // The window that holds the largest form: the menu bar and toolbar laid out at the
    // standard size tell how much the window needs around its client area.
    const QSize form = largestChildForm();
    if (form.isValid()) {
        resize(size);
        layout()->activate();
        const QSize chrome = this->size() - mdiArea_->size();
        const int margin = 16;
        size = size.expandedTo(form + chrome + QSize(margin, margin));
    }
    if (size.width() <= room.width() && size.height() <= room.height()) {
        resize(size);
        move(area.center() - rect().center());
        return;
    }
    setGeometry(area);
    setWindowState(Qt::WindowMaximized);
}

void MainWindow::startUp() {
    quitGuard_.reset();
    comPortSetting_ = settings_.port();
    status_->setPort(comPortSetting_);
    buildStartupImage(document_, settings_.band());

    helpFilePresent_ = false;
    if (helpFile_.openIn({environment_.programDir, environment_.dataDir}, profile_.helpFileName)) {
        helpFilePresent_ = true;
        document_.helpTopic = QStringLiteral("~ABOUT");
    } else {
        prompter_.ask(Message{profile_.helpMissingMessage, {}, MessageIcon::None},
                      MessageButtons::Ok, std::nullopt, helpFile_.errorString());
    }

    const PortCheck check = testPort(comPortSetting_);
    if (!check.ok)
        showPortError(check);
}

PortCheck MainWindow::testPort(const QString& port) const {
    if (environment_.portTester)
        return environment_.portTester(port);
    return testProgrammingPort(port, profile_.protocol);
}

void MainWindow::addCommand(ShellCommand command, CommandHandler handler) {
    commands_->enable(commandMenuItem(command), [this, handler = std::move(handler)] {
        if (!closeChildForms())
            return;
        handler(*this);
        status_->refresh();
    });
}

void MainWindow::setTransferActive(bool active) {
    transferActive_ = active;
    commands_->setTransferActive(active);
}

bool MainWindow::closeChildForms(const QString& keep) {
    return childForms_->closeAll(keep);
}

void MainWindow::showPortError(const PortCheck& check) {
    const PortText::PortError error = PortText::openError(profile_, check);
    prompter_.ask(error.message, MessageButtons::Ok, std::nullopt, error.detail);
}

FileCommands MainWindow::fileCommands(const QString& folder) {
    return FileCommands(document_, prompter_, settings_, folder);
}

void MainWindow::openFile() {
    if (closeChildForms() && fileCommands(dialogFolder()).open())
        noteCheck();
}

void MainWindow::openFilePath(const QString& path) {
    if (closeChildForms() && fileCommands(dialogFolder()).openPath(path))
        noteCheck();
}

void MainWindow::openRecentFile(const QString& path) {
    if (closeChildForms() && fileCommands(dialogFolder()).openRecent(path))
        noteCheck();
}

QString MainWindow::dialogFolder() const {
    return FileCommands::dialogFolder(environment_.programDir);
}

void MainWindow::openBackup() {
    if (!closeChildForms())
        return;
    // The folder exists before the first backup, so the dialog can always start there.
    const QString folder = Backups::folder(profile_);
    QDir().mkpath(folder);
    if (fileCommands(folder).open())
        noteCheck();
}

void MainWindow::saveFile() {
    if (closeChildForms())
        fileCommands(dialogFolder()).save();
}

void MainWindow::exitProgram() {
    if (!closeChildForms())
        return;
    if (!quitGuard_.confirmExit(document_, transferActive_))
        return;
    // Whoever refuses the close, the next close after new edits asks again.
    if (!close())
        quitGuard_.reset();
}

void MainWindow::undo() {
    stepHistory(true);
}

void MainWindow::redo() {
    stepHistory(false);
}

void MainWindow::stepHistory(bool back) {
    if (transferActive_)
        return;
    // An entry still being typed is the newest change: Undo takes just that back, as Escape in
    // its box would. Redo drops it too and goes on, so the steps it redoes are not thrown away
    // for an entry that never was a step.
    if (childForms_->revertTypedEntries() && back)
        return;
    const DocumentState shown = document_.state();
    if (!(back ? history_.undo(document_) : history_.redo(document_)))
        return;
    childForms_->reloadDocument(shown);
    // Showing the state again may make the repairs an editor makes when it opens.
    status_->refresh();
}

namespace {
const std::array<std::pair<const char*, ChannelForm::ChannelCommand>, ChannelForm::CommandCount>
    ChannelCommandItems = {{{"mnuCopyChannels", ChannelForm::ChannelCommand::Copy},
                            {"mnuPasteChannels", ChannelForm::ChannelCommand::Paste},
                            {"mnuFillDown", ChannelForm::ChannelCommand::FillDown},
                            {"mnuInsertChannel", ChannelForm::ChannelCommand::Insert},
                            {"mnuDeleteChannel", ChannelForm::ChannelCommand::Delete},
                            {"mnuMoveChannelUp", ChannelForm::ChannelCommand::MoveUp},
                            {"mnuMoveChannelDown", ChannelForm::ChannelCommand::MoveDown}}};
} // namespace

void MainWindow::addChannelCommands() {
    for (const auto& [item, command] : ChannelCommandItems) {
        const QString name = QString::fromLatin1(item);
        commands_->enable(name, [this, command = command] { runChannelCommand(command); });
        // The key is the grid's own; the item shows it after a tab, as menus show shortcuts.
        const QString caption = commands_->menuAction(name)->text();
        commands_->setTexts(name,
                            caption + QLatin1Char('	') +
                                ChannelForm::commandKey(command).toString(QKeySequence::NativeText),
                            ChannelForm::commandCaption(command));
    }
    QAction* first = commands_->menuAction(QStringLiteral("mnuCopyChannels"));
    if (auto* edit = findChild<QMenu*>(QStringLiteral("mnuEdit")))
        edit->insertSeparator(first);
    connect(childForms_, &ChildForms::typedEntriesChanged, this,
            &MainWindow::updateChannelCommands);
    updateChannelCommands();
}

void MainWindow::updateChannelCommands() {
    auto* form = qobject_cast<ChannelForm*>(childForms_->form(QStringLiteral("ChanData")));
    for (const auto& [item, command] : ChannelCommandItems)
        commands_->setAvailable(QString::fromLatin1(item),
                                form && form->commandAction(command)->isEnabled());
}

void MainWindow::runChannelCommand(ChannelForm::ChannelCommand command) {
    if (auto* form = qobject_cast<ChannelForm*>(childForms_->form(QStringLiteral("ChanData"))))
        form->runCommand(command);
}

void MainWindow::updateEditCommands() {
    // The items say what they will do: "&Undo Ch 3 Rx Frequency".
    auto update = [this](const QString& item, const QString& verb, bool available,
                         const QString& label) {
        QString caption = QLatin1Char('&') + verb;
        QString tooltip = verb;
        if (available) {
            caption += QLatin1Char(' ') + QString(label).replace(QLatin1Char('&'), "&&");
            tooltip += QLatin1Char(' ') + label;
        }
        commands_->setTexts(item, caption, tooltip);
        commands_->setAvailable(item, available);
    };
    // An entry still in a box is what Undo takes back first.
    const QString typed = childForms_->typedEntryLabel();
    if (typed.isEmpty())
        update(QStringLiteral("mnuUndo"), QStringLiteral("Undo"), history_.canUndo(),
               history_.undoLabel());
    else
        update(QStringLiteral("mnuUndo"), QStringLiteral("Undo"), true,
               QStringLiteral("Typing in ") + typed);
    update(QStringLiteral("mnuRedo"), QStringLiteral("Redo"), history_.canRedo(),
           history_.redoLabel());
}

// The questions come first; a running transfer is stopped only once the program really ends.
void MainWindow::closeEvent(QCloseEvent* event) {
    // A form holding an entry it cannot take yet keeps the program open.
    if (!closeChildForms() || !quitGuard_.allowClose(document_, transferActive_)) {
        quitGuard_.reset();
        event->ignore();
        return;
    }
    if (transferActive_ && transferStopper_)
        transferStopper_();
    settings_.setWindowGeometry(saveGeometry());
    event->accept();
}

void MainWindow::showForm(const QString& shortName, const FormFactory& factory) {
    if (!closeChildForms())
        return;
    if (QWidget* form = factory(context_))
        childForms_->show(shortName, form);
    // Opening an editor may mark the data changed.
    status_->refresh();
}

void MainWindow::showCommonData() {
    showForm(QStringLiteral("SysData"), editors_.commonData);
}

void MainWindow::showChannelData() {
    showForm(QStringLiteral("ChanData"), editors_.channelData);
    if (auto* form = qobject_cast<ChannelForm*>(childForms_->form(QStringLiteral("ChanData")))) {
        for (int i = 0; i < ChannelForm::CommandCount; ++i)
            connect(form->commandAction(ChannelForm::ChannelCommand(i)), &QAction::changed, this,
                    &MainWindow::updateChannelCommands);
    }
    updateChannelCommands();
}

void MainWindow::showCheck() {
    if (!check_ || !closeChildForms())
        return;
    auto* window = new CheckWindow([this] { return check_(document_); });
    connect(window, &CheckWindow::problemChosen, this, &MainWindow::showProblem);
    QMdiSubWindow* sub = childForms_->show(QStringLiteral("Check"), window);
    // Low in the client area, where the editors it opens cover the least of it.
    sub->move(sub->x(), qMax(0, mdiArea_->viewport()->height() - sub->height()));
}

void MainWindow::showProblem(const ConfigProblem& problem) {
    const bool channel = problem.channel > 0;
    const QString name = channel ? QStringLiteral("ChanData") : QStringLiteral("SysData");
    const FormFactory& factory = channel ? editors_.channelData : editors_.commonData;
    if (!factory || transferActive_)
        return;
    QWidget* form = childForms_->form(name);
    if (form) {
        childForms_->bringToFront(name);
    } else {
        if (!closeChildForms(QStringLiteral("Check")))
            return;
        form = factory(context_);
        if (!form)
            return;
        childForms_->show(name, form);
        status_->refresh();
    }
    QWidget* cell = form->findChild<QWidget*>(problem.control);
    if (!cell)
        return;
    for (QWidget* w = cell->parentWidget(); w && w != form; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(cell);
            break;
        }
    }
    // As if tabbed into: a box selects its text, ready to be typed over.
    cell->setFocus(Qt::TabFocusReason);
}

void MainWindow::noteCheck() {
    if (!check_)
        return;
    const ConfigCheck check = check_(document_);
    prompter_.note(check.problems.isEmpty()
                       ? QStringLiteral("Configuration check: no problems")
                       : QStringLiteral("Configuration check: %1 (Data > Check Configuration)")
                             .arg(check.counts()),
                   2 * Prompter::NoteMs);
}

bool MainWindow::confirmSendWithErrors() {
    if (!check_)
        return true;
    const ConfigCheck check = check_(document_);
    const int errors = check.errors();
    if (errors == 0)
        return true;
    constexpr int Listed = 5;
    QStringList lines{errors == 1
                          ? QStringLiteral("This configuration has 1 error that the editors refuse:")
                          : QStringLiteral("This configuration has %1 errors that the editors "
                                           "refuse:")
                                .arg(errors)};
    int listed = 0;
    for (const ConfigProblem& p : check.problems) {
        if (!p.isError())
            continue;
        if (listed++ == Listed) {
            lines << QStringLiteral("(and %1 more: Data > Check Configuration lists them all)")
                         .arg(errors - Listed);
            break;
        }
        lines << QStringLiteral("%1, %2: %3")
                     .arg(p.place(), p.value.isEmpty() ? QStringLiteral("-") : p.value, p.message);
    }
    lines << QString() << QStringLiteral("Send it anyway?");
    // No is the default: a stray Return sends nothing.
    return prompter_.ask(Message{lines.join(QStringLiteral("\r\n")), {}, MessageIcon::Exclamation},
                         MessageButtons::YesNo, Answer::No) == Answer::Yes;
}

void MainWindow::showPortDialog() {
    if (!closeChildForms())
        return;
    auto* dialog = new PortDialog(comPortSetting_);
    connect(dialog, &PortDialog::portChosen, this,
            [this, dialog](const QString& port) { chosePort(dialog, port); });
    childForms_->show(QStringLiteral("Com"), dialog);
}

// The choice is stored before the test, so a port that is unplugged right now is still
// remembered; a failed test keeps the dialog open for another choice. An empty entry names no
// port at all and is refused before anything is stored.
void MainWindow::chosePort(QWidget* dialog, const QString& port) {
    if (port.trimmed().isEmpty()) {
        prompter_.ask(PortText::emptyEntry());
        return;
    }
    comPortSetting_ = port;
    settings_.setPort(port);
    status_->setPort(port);
    const PortCheck check = testPort(port);
    if (check.ok)
        dialog->close();
    else
        showPortError(check);
}

void MainWindow::showHelp() {
    showHelpTopic(false);
}

void MainWindow::showContextHelp() {
    showHelpTopic(true);
}

void MainWindow::showHelpTopic(bool reload) {
    if (!helpFilePresent_)
        return;
    const QString topic = document_.helpTopic;
    const QString caption = profile_.helpCaptionPrefix + topic.mid(1);
    if (auto* open = qobject_cast<HelpWindow*>(childForms_->form(QStringLiteral("Help")))) {
        if (reload && open->topic() != topic)
            open->showTopic(topic, caption, helpFile_.topicLines(topic));
        childForms_->bringToFront(QStringLiteral("Help"));
        return;
    }
    childForms_->show(QStringLiteral("Help"),
                      new HelpWindow(topic, caption, helpFile_.topicLines(topic)));
}

void MainWindow::showStatusMessage(const QString& text, int ms) {
    status_->showMessage(text, ms);
}

void MainWindow::remoteSupport() {
    SupportLauncher(prompter_, environment_.programDir).run(settings_.supportAccessCode());
}

void MainWindow::serviceGesture(ServiceGesture gesture) {
    // During a read the view's edits would be overwritten, during a write not sent.
    if (transferActive_)
        return;
    switch (gesture) {
    case ServiceGesture::MemoryView:
        if (!childForms_->bringToFront(QStringLiteral("Sram")))
            childForms_->show(QStringLiteral("Sram"), new MemoryView(document_.image));
        break;
    case ServiceGesture::OffsetDialog:
        if (editors_.offsetDialog && !childForms_->bringToFront(QStringLiteral("Offset"))) {
            if (QWidget* form = editors_.offsetDialog(context_))
                childForms_->show(QStringLiteral("Offset"), form);
        }
        break;
    case ServiceGesture::None:
        break;
    }
}

void MainWindow::watchToolbarWidget(QObject* object) {
    if (object->isWidgetType())
        object->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toolbar_ && event->type() == QEvent::ChildAdded)
        watchToolbarWidget(static_cast<QChildEvent*>(event)->child());
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);

    auto* widget = static_cast<QWidget*>(watched);
    if (widget != toolbar_ && !toolbar_->isAncestorOf(widget))
        return QMainWindow::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint atToolbar = widget->mapTo(toolbar_, mouse->position().toPoint());
    const ServiceGesture gesture =
        serviceHotSpotGesture(Twips::fromPixels(atToolbar.x(), toolbar_->logicalDpiX()),
                              Twips::fromPixels(atToolbar.y(), toolbar_->logicalDpiY()),
                              mouse->buttons(), mouse->modifiers());
    if (gesture == ServiceGesture::None ||
        (gesture == ServiceGesture::OffsetDialog && !editors_.offsetDialog))
        return QMainWindow::eventFilter(watched, event);
    serviceGesture(gesture);
    return true; // the hidden area's press must not also press a button under it
}
