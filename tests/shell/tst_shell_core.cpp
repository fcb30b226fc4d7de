// The shell's rules that need no screen: help lookup, hot spot, quit questions, Open and Save,
// recent files, the command line, the support launcher and the single-instance lock.
#include "image/local_file.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "shell/file_commands.h"
#include "shell/help_file.h"
#include "shell/program_arguments.h"
#include "shell/quit_guard.h"
#include "shell/service_hot_spot.h"
#include "shell/single_instance.h"
#include "shell/support_launcher.h"
#include "support/filled_pipe.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"
#include "support/test_names.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Returns the whole file, or an empty array when it cannot be opened, because the result of open
// is not checked. Callers compare the result with expected bytes, so a missing or unreadable file
// shows up as a mismatch rather than as a crash.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncate makes a shorter content replace a longer file completely. QVERIFY here only returns
// from this helper when the open fails; the calling test records the failure but keeps running
// past the call.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Folder and file permissions do not bind root. A test that needs them runs its part as an
// ordinary user: in a child process that gives up root, as a technician's session would be.
constexpr uid_t Nobody = 65534;
// Under an ordinary user, the part runs in this process. Under root, it runs in a forked child, so
// anything the part changes in memory (a Document, the environment) never reaches the caller.
// Callers therefore check files on disk afterwards, or do their checks inside the part.
bool runAsUser(const std::function<bool()>& part) {
    if (geteuid() != 0)
        return part();
    const pid_t child = fork();
    if (child == 0) {
        // The group is dropped before the user because once the user is no longer root it may not
        // change its group. If either call fails, the part never runs and the child reports
        // failure.
        const bool ok = setgid(Nobody) == 0 && setuid(Nobody) == 0 && part();
        // _exit ends the child at once, without running the test framework's exit handlers and
        // destructors that the child inherited from the fork.
        _exit(ok ? 0 : 1);
    }
    // The result is true only if the fork worked, waitpid reaped that very child, and the child
    // ended normally with status 0. A failed fork (child is -1) gives false.
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Makes a path the user of runAsUser owns (a no-op for an ordinary user, who owns it already).
void handToUser(const QString& path) {
    // Under root, the path is given to the same user that runAsUser switches to, so the permission
    // bits set later apply to the child. An ordinary user already owns what it made.
    if (geteuid() == 0)
        QVERIFY(chown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0);
}

// Deletes a file while the unsaved-data question is on screen, as another program might.
class VanishingPrompter : public ScriptedPrompter {
public:
    // Path of the file that is removed each time a question is asked.
    QString victim;
    // The file is removed first and the scripted answer is then given as usual, so the command
    // under test finds the file gone only after its question has been answered.
    Answer ask(const MessageRequest& request) override {
        QFile::remove(victim);
        return ScriptedPrompter::ask(request);
    }
};
} // namespace

// Each test function builds its own Document, AppSettings and ScriptedPrompter around files in the
// folder that env_ provides. The prompter records every dialog and message and plays back queued
// answers, so the assertions read what would have been shown.
class TestShellCore : public QObject {
    Q_OBJECT

    TestEnvironment env_;

private slots:
    // Qt Test calls this before every test function and before every data row, so recent files,
    // band, port and access code stored by one case never reach the next.
    void init() {
        TestEnvironment::clearSettings(analogKit().profile);
        TestEnvironment::clearSettings(p25Kit().profile);
    }

    // Help lookup: parsing from any device, open failures, reuse of one open file, and the order
    // in which folders are searched.
    void helpTopicLookup_data();
    void helpTopicLookup();
    void helpFileOpenFailures();
    void helpFileStaysOpenAndRewinds();
    void helpFileProgramFolderFirst();

    // The mouse gesture on the service hot spot, as a pure function of position, buttons and
    // modifiers.
    void hotSpot_data();
    void hotSpot();

    // The questions asked before the program ends, by Exit and by the window's close box.
    void quitQuestions_data();
    void quitQuestions();

    // File > Open and File > Save, paths handed in from outside, and the recent-files list they
    // feed.
    void saveProposesNameAndFilters();
    void saveOpenRoundTrip();
    void saveOverwriteQuestion();
    void saveOverLongerFileLeaves384Bytes();
    void saveFailureKeepsOldFileAndSays();
    void saveInReadOnlyFolder();
    void saveNameCannotLeaveTheFolder();
    void openRefusals_data();
    void openRefusals();
    void openRefusesWhatIsNoFile_data();
    void openRefusesWhatIsNoFile();
    void openPathTakesNamesAsTheyAre();
    void openFileVanishingAfterDialog();
    void openUnsavedDataQuestion();
    void openLongFileReadsSpareByte();
    void openP25File();
    void dialogFolderFallsBackToDocuments_data();
    void dialogFolderFallsBackToDocuments();
    void openPathChecksAsOpen_data();
    void openPathChecksAsOpen();
    void recentFilesList();
    void recentFilesFromOpenAndSave();
    void openRecentEntry();

    // Parsing of the command line and the version text printed for each program.
    void programArguments_data();
    void programArguments();

    // Defaults used when stored settings are missing, empty or damaged, and the spellings accepted
    // for the backups switch.
    void settingsFallBack();
    void backupsSwitchSpellings_data();
    void backupsSwitchSpellings();

    // The password-guarded start of the support program.
    void supportLauncher_data();
    void supportLauncher();
    void supportLauncherStartsRealProgram();

    // The lock that keeps one running copy per program name.
    void singleInstance();
};

// ---------------------------------------------------------------- help

void TestShellCore::helpTopicLookup_data() {
    // Each row gives the raw bytes of a help file, the key line searched for, and the lines
    // expected back. A topic runs from the line after its key up to the next line starting with
    // '~', or to the end of the file.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected");

    // The blank line before the next key is part of the topic and comes back as an empty string.
    QTest::newRow("text and blank line up to the next key")
        << QByteArray("~ABOUT\nabout text\n\n~BAND\nband text\n") << "~ABOUT"
        << QStringList{"about text", ""};
    // The last line has no line end and is still returned.
    QTest::newRow("last topic runs to the end of the file")
        << QByteArray("~ABOUT\na\n~BAND\nb1\nb2") << "~BAND" << QStringList{"b1", "b2"};
    // Only the first matching key is used; the search does not merge repeated topics.
    QTest::newRow("first of two equal keys wins")
        << QByteArray("~RX CODE\nfirst\n~RX CODE\nsecond\n") << "~RX CODE" << QStringList{"first"};
    // A key line matches when it starts with the key, so "~RX CODE 2" is taken for "~RX CODE"
    // because it comes first.
    QTest::newRow("key line may continue after the key")
        << QByteArray("~RX CODE 2\ncontinued\n~RX CODE\nexact\n") << "~RX CODE"
        << QStringList{"continued"};
    // Matching is case-sensitive: "~about" does not match "~ABOUT".
    QTest::newRow("case counts") << QByteArray("~about\nlower\n~ABOUT\nupper\n") << "~ABOUT"
                                 << QStringList{"upper"};
    // An unknown key, a file with no key lines and an empty file all give an empty list, never an
    // error.
    QTest::newRow("unknown key gives an empty list")
        << QByteArray("~ABOUT\ntext\n") << "~PRINT" << QStringList{};
    QTest::newRow("file without topics")
        << QByteArray("just\nsome\nlines\n") << "~ABOUT" << QStringList{};
    QTest::newRow("empty file") << QByteArray() << "~ABOUT" << QStringList{};
    // The CR of a CR LF line end is dropped, including on the blank line.
    QTest::newRow("CR LF line ends") << QByteArray("~ABOUT\r\nline one\r\n\r\n~BAND\r\n")
                                     << "~ABOUT" << QStringList{"line one", ""};
    // Leading and trailing blanks of a text line are kept as they are.
    QTest::newRow("blanks are kept")
        << QByteArray("~ABOUT\n  indented  \n") << "~ABOUT" << QStringList{"  indented  "};
    // The same expected text from a single-byte file and from a UTF-8 file shows that text valid
    // as UTF-8 is read as UTF-8 and other text as the Windows single-byte code page.
    QTest::newRow("Windows single-byte text")
        << QByteArray("~ABOUT\nKAV\xae Priority\n") << "~ABOUT" << QStringList{"KAV® Priority"};
    QTest::newRow("UTF-8 text") << QByteArray("~ABOUT\nKAV\xc2\xae Priority\n") << "~ABOUT"
                                << QStringList{"KAV® Priority"};
    // Where Windows-1252 and Latin-1 differ: quotes and dashes, not control characters.
    QTest::newRow("Windows curly quotes and dash")
        << QByteArray("~ABOUT\n\x93Scan\x94 \x96 on\x85 \x80\x81\n") << "~ABOUT"
        << QStringList{QString::fromUtf8("“Scan” – on… €") + QChar(0x81)};
    // A 100000-byte line comes back whole, so there is no limit on line length.
    const QByteArray longLine(100000, 'x');
    QTest::newRow("very long line") << QByteArray("~ABOUT\n" + longLine + "\n~END\n") << "~ABOUT"
                                    << QStringList{QString::fromLatin1(longLine)};
}

// topicLines works on any readable QIODevice, so each row reads from a QBuffer over the fetched
// bytes. The buffer only points at file, which lives until the end of the function.
void TestShellCore::helpTopicLookup() {
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(HelpFile::topicLines(buffer, key), expected);
}

// A help object that failed to open still answers topicLines with an empty list. Its error text
// names the file, or says it cannot be read for a folder or a file without permissions.
void TestShellCore::helpFileOpenFailures() {
    HelpFile help;
    QVERIFY(!help.open(env_.filePath("missing.HLP")));
    QVERIFY(help.errorString().contains("missing.HLP"));
    QVERIFY(help.topicLines("~ABOUT").isEmpty());

    // A folder with a help file's name opens as a path but cannot be read as text.
    QDir(env_.path()).mkpath("folder.HLP");
    QVERIFY(!help.open(env_.filePath("folder.HLP")));
    QVERIFY(help.errorString().contains("cannot be read"));

    // Root reads files whatever their permission bits, so the locked-file case only means
    // something for an ordinary user.
    if (geteuid() != 0) {
        writeFile(env_.filePath("locked.HLP"), "~ABOUT\nx\n");
        // An empty permission set removes every read, write and execute bit.
        QFile::setPermissions(env_.filePath("locked.HLP"), {});
        QVERIFY(!help.open(env_.filePath("locked.HLP")));
        QVERIFY(help.errorString().contains("cannot be read"));
    }
}

// The second lookup asks for a topic earlier in the file than the first, so each lookup must start
// again from the beginning of the file and not from where the previous one stopped.
void TestShellCore::helpFileStaysOpenAndRewinds() {
    const QString path = env_.filePath("rewind.HLP");
    writeFile(path, "~ABOUT\nabout\n~BAND\nband\n");
    HelpFile help;
    QVERIFY(help.open(path));
    QCOMPARE(help.topicLines("~BAND"), QStringList{"band"});
    QCOMPARE(help.topicLines("~ABOUT"), QStringList{"about"});
    // The file stays open for the whole run; removing its name does not take the text away.
    QFile::remove(path);
    // The open handle keeps the unlinked file's contents readable, so lookups still work after the
    // name is gone.
    QVERIFY(help.isOpen());
    QCOMPARE(help.topicLines("~BAND"), QStringList{"band"});
}

// openIn tries the folders in the order given and stops at the first that holds the file. path()
// reports which copy was opened.
void TestShellCore::helpFileProgramFolderFirst() {
    const QString program = env_.filePath("bin");
    const QString data = env_.filePath("share/lmd470");
    QDir().mkpath(program);
    QDir().mkpath(data);
    writeFile(QDir(data).filePath("LMD470.HLP"), "~ABOUT\ninstalled\n");

    HelpFile help;
    QVERIFY(help.openIn({program, data}, "LMD470.HLP"));
    // The program folder has no help file yet, so the data folder's copy is the one opened.
    QCOMPARE(help.path(), QDir(data).filePath("LMD470.HLP"));
    QCOMPARE(help.topicLines("~ABOUT"), QStringList{"installed"});

    writeFile(QDir(program).filePath("LMD470.HLP"), "~ABOUT\nbeside the program\n");
    // An empty entry in the list is passed over. The copy now beside the program comes first and
    // replaces the help that was already open.
    QVERIFY(help.openIn({program, QString(), data}, "LMD470.HLP"));
    QCOMPARE(help.topicLines("~ABOUT"), QStringList{"beside the program"});

    // Not in either: the message's details name both folders.
    QVERIFY(!help.openIn({program, data}, "LMDD470.HLP"));
    // A failed openIn leaves nothing open, even though a help file was open just before.
    QVERIFY(!help.isOpen());
    QVERIFY(help.errorString().contains("LMDD470.HLP"));
    QVERIFY(help.errorString().contains(program) && help.errorString().contains(data));
}

// ---------------------------------------------------------------- hot spot

void TestShellCore::hotSpot_data() {
    // Buttons and modifiers are stored as plain ints so rows can combine flags with |; hotSpot
    // turns them back into Qt flag types.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<ServiceGesture>("expected");

    // Alt opens the memory view and Ctrl the offset dialog, each only with the left button alone.
    const int left = Qt::LeftButton;
    const int alt = Qt::AltModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("alt inside") << 3700.0 << 100.0 << left << alt << ServiceGesture::MemoryView;
    QTest::newRow("ctrl inside") << 3700.0 << 100.0 << left << ctrl << ServiceGesture::OffsetDialog;
    // The rows fix the area: x strictly between 3585 and 3925, y from 30 to 330 inclusive. Because
    // 3585.5 counts as inside, the x test cannot truncate to an integer first.
    QTest::newRow("x = 3585 is outside") << 3585.0 << 100.0 << left << ctrl << ServiceGesture::None;
    QTest::newRow("x just right of 3585")
        << 3585.5 << 100.0 << left << ctrl << ServiceGesture::OffsetDialog;
    QTest::newRow("x = 3925 is outside") << 3925.0 << 100.0 << left << alt << ServiceGesture::None;
    QTest::newRow("x just left of 3925")
        << 3924.9 << 100.0 << left << alt << ServiceGesture::MemoryView;
    QTest::newRow("y = 29 is outside") << 3700.0 << 29.0 << left << alt << ServiceGesture::None;
    QTest::newRow("y = 30") << 3700.0 << 30.0 << left << alt << ServiceGesture::MemoryView;
    QTest::newRow("y = 331 is outside") << 3700.0 << 331.0 << left << alt << ServiceGesture::None;
    QTest::newRow("y = 330") << 3700.0 << 330.0 << left << alt << ServiceGesture::MemoryView;
    // Exactly one of Alt or Ctrl must be held. Adding Shift, or holding both, gives no gesture.
    QTest::newRow("no shift key") << 3700.0 << 100.0 << left << 0 << ServiceGesture::None;
    QTest::newRow("alt and shift")
        << 3700.0 << 100.0 << left << (alt | int(Qt::ShiftModifier)) << ServiceGesture::None;
    QTest::newRow("ctrl and alt") << 3700.0 << 100.0 << left << (alt | ctrl)
                                  << ServiceGesture::None;
    // Any button other than the left one, alone or together with it, gives no gesture.
    QTest::newRow("right button") << 3700.0 << 100.0 << int(Qt::RightButton) << alt
                                  << ServiceGesture::None;
    QTest::newRow("left and right buttons")
        << 3700.0 << 100.0 << (left | int(Qt::RightButton)) << alt << ServiceGesture::None;
}

// The gesture is computed from the numbers alone, so no widget or event is needed.
void TestShellCore::hotSpot() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, buttons);
    QFETCH(int, modifiers);
    QFETCH(ServiceGesture, expected);
    QCOMPARE(
        serviceHotSpotGesture(x, y, Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers)),
        expected);
}

// ---------------------------------------------------------------- quit questions

void TestShellCore::quitQuestions_data() {
    // Via, Data, Transfer and Outcome are the test's own enums. answer is the Answer given to
    // every question, stored as an int, and asked is the text of every message shown, in order.
    QTest::addColumn<Via>("via");
    QTest::addColumn<Data>("data");
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<int>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("asked");

    // The texts are compared exactly, blanks and CR LF included.
    const QString sure = "  Are you sure you want to Quit?  ";
    const QString unsaved = "Current data not saved!\r\nQuit program anyway?";
    const QString running = "A transfer with the LMD-470 is running.\r\nStop it and quit anyway?";
    // With saved data the only question is the plain "sure" one. With unsaved data it is replaced
    // by the unsaved-data question, not added to it.
    QTest::newRow("exit, saved, yes") << Via::Exit << Data::Saved << Transfer::Idle
                                      << int(Answer::Yes) << Outcome::Closes << QStringList{sure};
    QTest::newRow("exit, saved, no") << Via::Exit << Data::Saved << Transfer::Idle
                                     << int(Answer::No) << Outcome::StaysOpen << QStringList{sure};
    // Exit calls confirmExit and then allowClose. After a Yes to the unsaved question, the close
    // check must not ask again, so asked holds one text.
    QTest::newRow("exit, unsaved, yes asks once")
        << Via::Exit << Data::Changed << Transfer::Idle << int(Answer::Yes) << Outcome::Closes
        << QStringList{unsaved};
    QTest::newRow("exit, unsaved, no")
        << Via::Exit << Data::Changed << Transfer::Idle << int(Answer::No) << Outcome::StaysOpen
        << QStringList{unsaved};
    QTest::newRow("close, saved, yes") << Via::CloseBox << Data::Saved << Transfer::Idle
                                       << int(Answer::Yes) << Outcome::Closes << QStringList{sure};
    QTest::newRow("close, unsaved, no")
        << Via::CloseBox << Data::Changed << Transfer::Idle << int(Answer::No) << Outcome::StaysOpen
        << QStringList{unsaved};
    QTest::newRow("close, unsaved, yes")
        << Via::CloseBox << Data::Changed << Transfer::Idle << int(Answer::Yes) << Outcome::Closes
        << QStringList{unsaved};
    // While a transfer runs, the one question is whether to stop it; it says so when the data
    // is not saved as well.
    QTest::newRow("exit, transfer, saved, yes")
        << Via::Exit << Data::Saved << Transfer::Running << int(Answer::Yes) << Outcome::Closes
        << QStringList{running};
    // When a transfer runs and the data is unsaved, the unsaved notice is put in front of the
    // transfer question as one message.
    QTest::newRow("exit, transfer, unsaved, yes")
        << Via::Exit << Data::Changed << Transfer::Running << int(Answer::Yes) << Outcome::Closes
        << QStringList{"Current data not saved!\r\n" + running};
    QTest::newRow("exit, transfer, unsaved, no")
        << Via::Exit << Data::Changed << Transfer::Running << int(Answer::No) << Outcome::StaysOpen
        << QStringList{"Current data not saved!\r\n" + running};
    QTest::newRow("close, transfer, saved, no")
        << Via::CloseBox << Data::Saved << Transfer::Running << int(Answer::No)
        << Outcome::StaysOpen << QStringList{running};
    QTest::newRow("close, transfer, unsaved, yes")
        << Via::CloseBox << Data::Changed << Transfer::Running << int(Answer::Yes)
        << Outcome::Closes << QStringList{"Current data not saved!\r\n" + running};
}

// Builds a document in the given saved state and runs the path Exit or the close box would take,
// then checks the result, every text shown, and the buttons, default, title and icon of the first
// message.
void TestShellCore::quitQuestions() {
    QFETCH(Via, via);
    QFETCH(Data, data);
    QFETCH(Transfer, transfer);
    QFETCH(int, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, asked);

    Document doc(analogKit().profile);
    doc.dataSaved = data == Data::Saved;
    ScriptedPrompter prompter;
    // Two answers are queued because the Exit path calls two checks. Since asked lists one text in
    // every row, a second question would show up as an extra text and fail the compare.
    prompter.answers = {Answer(answer), Answer(answer)};
    prompter.setAppTitle(QStringLiteral("LMD-470"));
    QuitGuard guard(prompter);
    // File > Exit runs its own question, then the close check of the window.
    const bool closed = (via == Via::Exit)
                            ? guard.confirmExit(doc, (transfer == Transfer::Running)) &&
                                  guard.allowClose(doc, (transfer == Transfer::Running))
                            : guard.allowClose(doc, (transfer == Transfer::Running));
    QCOMPARE(closed, (outcome == Outcome::Closes));
    QCOMPARE(prompter.texts(), asked);
    // Every row asks at least one question, so first() always has a message to return.
    const MessageRequest& m = prompter.messages.first();
    QCOMPARE(m.buttons, MessageButtons::YesNo);
    // Every question that ends the program defaults to staying: Ctrl+X is Exit, and a Return
    // pressed out of habit must not end it.
    QCOMPARE(m.defaultAnswer, std::optional<Answer>(Answer::No));
    // A running transfer and saved data both show the application title; only the unsaved case
    // uses the "Data Not Saved" title. Both warnings use the exclamation icon, and the plain
    // question uses none.
    if (transfer == Transfer::Running) {
        QCOMPARE(m.title, QString("LMD-470"));
        QCOMPARE(m.icon, MessageIcon::Exclamation);
    } else if ((data == Data::Saved)) {
        QCOMPARE(m.title, QString("LMD-470"));
        QCOMPARE(m.icon, MessageIcon::None);
    } else {
        QCOMPARE(m.title, QString("Data Not Saved"));
        QCOMPARE(m.icon, MessageIcon::Exclamation);
    }
    // Neither answer changes whether the document counts as saved.
    QCOMPARE(doc.dataSaved, (data == Data::Saved));
}

// ---------------------------------------------------------------- Open and Save

void TestShellCore::saveProposesNameAndFilters() {
    // With no file answers queued, both dialogs come back cancelled: save and open return false,
    // show no message, and still record the dialog they would have shown.
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    AppSettings settings(analogKit().profile);
    ScriptedPrompter prompter;
    FileCommands files(doc, prompter, settings, env_.path());

    QVERIFY(!files.save());
    QVERIFY(!files.open());
    QCOMPARE(prompter.fileDialogs.size(), 2);
    const auto& save = prompter.fileDialogs[0];
    QVERIFY(save.save);
    // The Save dialog proposes the given folder plus a name made from the radio name in the image
    // and the model's extension. The Save and Open filters are spelled differently and are
    // compared as they stand.
    QCOMPARE(save.initialPath, QDir(env_.path()).filePath("TALVERN COMMS.L47"));
    QCOMPARE(save.filter, QString("LMD-470 Files (*.L47 *.l47)"));
    QCOMPARE(save.defaultSuffix, QString("L47"));
    const auto& open = prompter.fileDialogs[1];
    QVERIFY(!open.save);
    QCOMPARE(open.initialPath, env_.path());
    QCOMPARE(open.filter, QString("LMD470 Files (*.L47 *.l47)"));
    QVERIFY(prompter.messages.isEmpty());
    // A file command leaves the document's help topic at "~ABOUT", which most tests below check as
    // well.
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));

    // A name of 15 blanks proposes ".L47".
    doc.image.setRadioNameText(QString(15, ' '));
    files.save();
    QCOMPARE(prompter.fileDialogs.last().initialPath, QDir(env_.path()).filePath(".L47"));

    // The P25 profile changes the extension to D47 and the filter texts, with the same prompter
    // still recording, so last() is always the newest dialog.
    Document p25(p25Kit().profile);
    buildStartupImage(p25, 0);
    FileCommands p25Files(p25, prompter, settings, env_.path());
    p25Files.save();
    QCOMPARE(prompter.fileDialogs.last().filter, QString("LMD-D470 Files (*.D47 *.d47)"));
    QCOMPARE(prompter.fileDialogs.last().initialPath,
             QDir(env_.path()).filePath("TALVERN COMMS.D47"));
    p25Files.open();
    QCOMPARE(prompter.fileDialogs.last().filter, QString("LMDD470 Files (*.D47 *.d47)"));
}

// Bytes at offsets 100 and 384 are changed first, so the saved file must equal radioBytes() after
// the change and not the bare start-up image.
void TestShellCore::saveOpenRoundTrip() {
    const ModelProfile& profile = analogKit().profile;
    Document doc(profile);
    buildStartupImage(doc, 3);
    doc.image.set(100, 0x5A);
    doc.image.set(384, 0x77);
    doc.markImageChanged();
    const QByteArray saved = doc.image.radioBytes();
    AppSettings settings(profile);
    ScriptedPrompter prompter;
    const QString path = env_.filePath("round.L47");
    // The file is removed so the save asks no overwrite question; no answers are queued for one.
    QFile::remove(path);
    prompter.fileAnswers = {path};
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).save());
    QVERIFY(doc.dataSaved);
    QCOMPARE(readAll(path), saved);
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));

    Document other(profile);
    buildStartupImage(other, 0);
    settings.setBand(0);
    settings.keepBandOf(other); // as the program keeps the band of its document
    prompter.fileAnswers = {path};
    QVERIFY(FileCommands(other, prompter, settings, env_.path()).open());
    // Opening carries the file's band (3) into the document and, through keepBandOf, into the
    // stored setting, even though both were set to 0 before.
    QCOMPARE(other.image.radioBytes(), saved);
    QVERIFY(other.dataSaved);
    QCOMPARE(other.band.bandIndex, 3);
    QCOMPARE(settings.band(), 3);
    QCOMPARE(other.helpTopic, QString("~ABOUT"));
    QVERIFY(prompter.messages.isEmpty());
}

// The overwrite question comes when the chosen file exists. No shows the dialog again, and Cancel
// on the second round ends the save without writing, so two dialogs and two messages are recorded.
void TestShellCore::saveOverwriteQuestion() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    doc.dataSaved = false;
    AppSettings settings(analogKit().profile);
    ScriptedPrompter prompter;
    const QString path = env_.filePath("exists.L47");
    writeFile(path, "old");

    // No: the dialog comes again; Cancel: nothing is written.
    prompter.fileAnswers = {path, path};
    prompter.answers = {Answer::No, Answer::Cancel};
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).save());
    QCOMPARE(prompter.fileDialogs.size(), 2);
    QCOMPARE(prompter.messages.size(), 2);
    const MessageRequest& q = prompter.messages.first();
    QCOMPARE(q.text, QString("File Exists...Overwrite it?"));
    QCOMPARE(q.title, QString("File Warning"));
    QCOMPARE(q.icon, MessageIcon::Question);
    QCOMPARE(q.buttons, MessageButtons::YesNoCancel);
    // The default answer of the overwrite question is Cancel, so a Return writes nothing.
    QCOMPARE(q.defaultAnswer, std::optional<Answer>(Answer::Cancel));
    QCOMPARE(readAll(path), QByteArray("old"));
    QVERIFY(!doc.dataSaved);
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));

    // The same path with Yes replaces the three old bytes with the image and marks the data saved.
    prompter.fileAnswers = {path};
    prompter.answers = {Answer::Yes};
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).save());
    QCOMPARE(readAll(path), doc.image.radioBytes());
    QVERIFY(doc.dataSaved);
}

// Overwriting a 1000-byte file must leave exactly 384 bytes: none of the old file's tail may
// remain after the image.
void TestShellCore::saveOverLongerFileLeaves384Bytes() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    AppSettings settings(analogKit().profile);
    ScriptedPrompter prompter;
    const QString path = env_.filePath("long.L47");
    writeFile(path, QByteArray(1000, '\xEE'));
    prompter.fileAnswers = {path};
    prompter.answers = {Answer::Yes};
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).save());
    QCOMPARE(QFileInfo(path).size(), qint64(384));
    QCOMPARE(readAll(path), doc.image.radioBytes());
}

// A path in a folder that does not exist makes the save fail with one message. The message starts
// with "File Not Saved!", names the file, carries the application title, and leaves the document
// unsaved.
void TestShellCore::saveFailureKeepsOldFileAndSays() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    doc.dataSaved = false;
    AppSettings settings(analogKit().profile);
    ScriptedPrompter prompter;
    prompter.setAppTitle(analogKit().profile.appTitle);

    // A folder that does not exist.
    prompter.fileAnswers = {env_.filePath("no/such/folder/x.L47")};
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).save());
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(prompter.lastText().startsWith("File Not Saved!\r\n"));
    QVERIFY(prompter.lastText().contains("x.L47"));
    QCOMPARE(prompter.messages.first().title, QString("LMD-470"));
    QVERIFY(!doc.dataSaved);
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));
}

// A folder the user cannot write: the save into it still works when the file itself is
// writable (written in place), and fails with the message when the file is read-only too,
// leaving the old contents.
void TestShellCore::saveInReadOnlyFolder() {
    // The top folder gets read and search rights for others so the ordinary user of runAsUser can
    // reach the shared folder below it.
    QTemporaryDir top;
    QVERIFY(top.isValid());
    QFile::setPermissions(top.path(), QFile::permissions(top.path()) | QFileDevice::ExeOther |
                                          QFileDevice::ReadOther);
    const QString folder = QDir(top.path()).filePath("shared");
    QVERIFY(QDir().mkpath(folder));
    const QString writable = QDir(folder).filePath("writable.L47");
    const QString locked = QDir(folder).filePath("locked.L47");
    writeFile(writable, QByteArray(1000, '\xEE'));
    writeFile(locked, "old contents");
    // Ownership is handed over before the bits are narrowed, so the owner bits set next are the
    // ones that bind the child.
    handToUser(folder);
    handToUser(writable);
    handToUser(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // Without write permission on the folder no new entry can be made in it, so the writable file
    // can only be saved by writing into it directly. The final count of two files shows no extra
    // copy was left behind.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);

    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    AppSettings settings(analogKit().profile);
    // Under root this runs in a child process, so the checks that need the prompter and doc happen
    // inside the lambda, and the parent later only reads the files.
    const bool asExpected = runAsUser([&] {
        bool ok = true;
        for (const QString& path : {writable, locked}) {
            doc.dataSaved = false;
            ScriptedPrompter prompter;
            prompter.fileAnswers = {path};
            prompter.answers = {Answer::Yes};
            const bool saved = FileCommands(doc, prompter, settings, folder).save();
            // For the writable file the single message is the overwrite question answered Yes. For
            // the read-only file the save must fail with the "File Not Saved!" message.
            if (path == writable)
                ok = ok && saved && doc.dataSaved && prompter.messages.size() == 1;
            else
                ok = ok && !saved && !doc.dataSaved &&
                     prompter.lastText().startsWith("File Not Saved!\r\n");
        }
        // Nothing else was left in the folder.
        return ok && QDir(folder).entryList(QDir::Files).size() == 2;
    });
    // Write permission is given back before the QVERIFY, which would return early on failure, so
    // QTemporaryDir can always remove the folder and its files.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(asExpected);
    // Read in the parent, these show the child's saves on disk: the writable file holds the new
    // image, and the read-only one still holds its old contents.
    QCOMPARE(readAll(writable), doc.image.radioBytes());
    QCOMPARE(readAll(locked), QByteArray("old contents"));
}

void TestShellCore::saveNameCannotLeaveTheFolder() {
    QCOMPARE(FileCommands::proposedBaseName("  ../ETC/X  "), QString(".._ETC_X"));
    QCOMPARE(FileCommands::proposedBaseName("A:B*C?\"<>|\\"), QString("A_B_C______"));
    QCOMPARE(FileCommands::proposedBaseName("TALVERN COMMS  "), QString("TALVERN COMMS"));
    // The literal is split after \x7f because a hex escape takes every following hex digit, and
    // "B" would otherwise become part of it. DEL and the two C1 control characters each become
    // '_'.
    QCOMPARE(FileCommands::proposedBaseName(QString("A\x7f"
                                                    "B\u0085C\u009b")),
             QString("A_B_C_"));
}

// An empty fileName means the dialog is cancelled, and a size of -1 means no file is written. The
// type is judged by the extension before the size: a 384-byte "config.txt" and a file named just
// "L47" are both refused as the wrong type.
void TestShellCore::openRefusals_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("message");

    QTest::newRow("cancel") << QString() << 0 << QString();
    QTest::newRow("missing") << "missing.L47" << -1 << "File Not Found!";
    QTest::newRow("wrong type") << "config.txt" << 384 << "Wrong File Type!";
    QTest::newRow("no extension") << "L47" << 384 << "Wrong File Type!";
    // Sizes of 0, 100 and 383 are all too short, so 384 bytes is the least a file may hold.
    QTest::newRow("short file") << "short.L47" << 100 << "File Not Loaded!";
    QTest::newRow("empty file") << "empty.L47" << 0 << "File Not Loaded!";
    QTest::newRow("383 bytes") << "almost.L47" << 383 << "File Not Loaded!";
}

// The document is changed at offset 200 and marked unsaved, so every refusal must leave the image,
// band variables, saved flag and stored band exactly as they were.
void TestShellCore::openRefusals() {
    QFETCH(QString, fileName);
    QFETCH(int, size);
    QFETCH(QString, message);

    const ModelProfile& profile = analogKit().profile;
    Document doc(profile);
    buildStartupImage(doc, 2);
    doc.image.set(200, 9);
    doc.dataSaved = false;
    const ProgrammingImage before = doc.image;
    const BandVariables band = doc.band;
    AppSettings settings(profile);
    settings.setBand(2);

    ScriptedPrompter prompter;
    prompter.setAppTitle(analogKit().profile.appTitle);
    QString path;
    if (!fileName.isEmpty()) {
        path = env_.filePath(fileName);
        // Any file left by an earlier row is removed first, so "missing" is really missing and
        // sizes do not carry over.
        QFile::remove(path);
        if (size >= 0)
            writeFile(path, QByteArray(size, '\x11'));
        prompter.fileAnswers = {path};
    }
    // A Yes is queued in case the unsaved-data question comes before the refusal; the refusal must
    // still keep everything, and messages.last() is then the refusal.
    prompter.answers = {Answer::Yes};
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).open());

    QCOMPARE(doc.image, before);
    QVERIFY(doc.band == band);
    QVERIFY(!doc.dataSaved);
    QCOMPARE(settings.band(), 2);
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));
    if (message.isEmpty()) {
        QVERIFY(prompter.messages.isEmpty());
        return;
    }
    const MessageRequest& shown = prompter.messages.last();
    QVERIFY2(shown.text.startsWith(message), qPrintable(shown.text));
    QCOMPARE(shown.title, QString("LMD-470"));
    QCOMPARE(shown.icon, MessageIcon::None);
    // The short-file message names the actual size, for example "only 100 bytes" for the 100-byte
    // row.
    if (message == "File Not Loaded!")
        QVERIFY2(shown.text.contains(QString("only %1 bytes").arg(size)), qPrintable(shown.text));
}

// A pipe, a device or a folder named like a configuration is refused before any question about
// unsaved data, from the dialog and from a path handed over alike; before, a pipe was read as
// a configuration (or waited for a writer for ever) and a link to /dev/zero opened as zeros.
void TestShellCore::openRefusesWhatIsNoFile_data() {
    // Each row names what is made at the path and the reason the message must give after the path.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << "pipe"
                                << "is a named pipe, not a file";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "is a device, not a file";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a file";
}

// Makes the named thing at a path ending in .L47, so only its kind, not its name, can get it
// refused. The FilledPipe stays alive in the unique_ptr until the function ends.
void TestShellCore::openRefusesWhatIsNoFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = env_.filePath(kind + "-refused.L47");
    std::unique_ptr<FilledPipe> pipe;
    if (kind == "pipe") {
        pipe = std::make_unique<FilledPipe>(path);
        QVERIFY(pipe->ok());
    } else if (kind == "zero") {
        // A symbolic link is made to the device, so the check has to follow the link to see what
        // it points at.
        QVERIFY(QFile::link("/dev/zero", path));
    } else {
        QVERIFY(QDir().mkpath(path));
    }

    const ModelProfile& profile = analogKit().profile;
    Document doc(profile);
    buildStartupImage(doc, 1);
    doc.image.set(200, 9);
    doc.dataSaved = false;
    const ProgrammingImage before = doc.image;
    AppSettings settings(profile);
    // Both routes, the Open dialog and a path handed in directly, are run against the same object
    // at the path. Two Yes answers are queued, yet exactly one text is expected, so neither route
    // may ask the unsaved-data question.
    for (const bool handedOver : {false, true}) {
        ScriptedPrompter prompter;
        prompter.setAppTitle(profile.appTitle);
        prompter.fileAnswers = {path};
        prompter.answers = {Answer::Yes, Answer::Yes};
        FileCommands commands(doc, prompter, settings, env_.path());
        QVERIFY(!(handedOver ? commands.openPath(path) : commands.open()));
        QCOMPARE(prompter.texts(), QStringList{"File Not Loaded!\r\n" + path + ": " + reason});
        QCOMPARE(doc.image, before);
        QVERIFY(!doc.dataSaved);
        // A refused path is never added to the recent files.
        QVERIFY(settings.recentFiles().isEmpty());
        QCOMPARE(doc.helpTopic, QString("~ABOUT"));
    }
}

// A name that is not valid UTF-8 (a Latin-1 "caf\xe9.L47") opens as any other; it is not put on
// the recent-files list, which could not hold it.
void TestShellCore::openPathTakesNamesAsTheyAre() {
    // The file is made with POSIX open from raw bytes, so its name on disk is not valid UTF-8.
    // LocalFile::decodeName turns those bytes into the QString that openPath has to map back to
    // the same bytes; the successful open shows that this round trip holds.
    const ModelProfile& profile = analogKit().profile;
    Document source(profile);
    buildStartupImage(source, 4);
    const QByteArray native = QFile::encodeName(env_.path()) + "/caf\xe9.L47";
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray bytes = source.image.radioBytes();
    // The whole image must be written in one call, or the file would be refused as short.
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);

    Document doc(profile);
    buildStartupImage(doc, 1);
    AppSettings settings(profile);
    ScriptedPrompter prompter;
    QVERIFY(
        FileCommands(doc, prompter, settings, env_.path()).openPath(LocalFile::decodeName(native)));
    QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join('|')));
    QCOMPARE(doc.image.radioBytes(), bytes);
    QCOMPARE(doc.band.bandIndex, 4);
    // The name is not stored in the recent files, so a later start does not read back a name it
    // cannot hold.
    QVERIFY(settings.recentFiles().isEmpty());
    ::unlink(native.constData());
}

// The dialog gives an existing file, and the unsaved-data question deletes it before Yes is
// answered. The file must therefore be looked for again when it is read, and the result is exactly
// "File Not Found!" with nothing changed.
void TestShellCore::openFileVanishingAfterDialog() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    doc.dataSaved = false;
    const ProgrammingImage before = doc.image;
    AppSettings settings(analogKit().profile);
    VanishingPrompter prompter;
    prompter.victim = env_.filePath("vanish.L47");
    writeFile(prompter.victim, QByteArray(384, '\x01'));
    prompter.fileAnswers = {prompter.victim};
    prompter.answers = {Answer::Yes};
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).open());
    QCOMPARE(prompter.lastText(), QString("File Not Found!"));
    QCOMPARE(doc.image, before);
    QVERIFY(!doc.dataSaved);
}

// A lower-case extension is accepted. No to the unsaved-data question leaves the document alone;
// Yes loads the file, marks it saved and takes the file's band 0.
void TestShellCore::openUnsavedDataQuestion() {
    const ModelProfile& profile = analogKit().profile;
    Document source(profile);
    buildStartupImage(source, 0);
    const QString path = env_.filePath("lower.l47"); // lower-case extension is accepted
    writeFile(path, source.image.radioBytes());

    Document doc(profile);
    buildStartupImage(doc, 1);
    doc.dataSaved = false;
    const ProgrammingImage before = doc.image;
    AppSettings settings(profile);
    ScriptedPrompter prompter;
    prompter.fileAnswers = {path};
    prompter.answers = {Answer::No};
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).open());
    QCOMPARE(prompter.messages.size(), 1);
    const MessageRequest& q = prompter.messages.first();
    QCOMPARE(q.text, QString("Current Data Not Saved!\r\nLoad New Data Anyway?"));
    QCOMPARE(q.title, QString("Data Not Saved"));
    QCOMPARE(q.icon, MessageIcon::Exclamation);
    QCOMPARE(q.buttons, MessageButtons::YesNo);
    // Open clears the undo history: a stray Return must not throw the data away.
    QCOMPARE(q.defaultAnswer, std::optional<Answer>(Answer::No));
    QCOMPARE(doc.image, before);
    QVERIFY(!doc.dataSaved);

    prompter.fileAnswers = {path};
    prompter.answers = {Answer::Yes};
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).open());
    QCOMPARE(doc.image.radioBytes(), source.image.radioBytes());
    QVERIFY(doc.dataSaved);
    QCOMPARE(doc.band.bandIndex, 0);
}

// A file longer than the image is accepted without a message. Its byte at offset 384 lands in the
// image, and the rest is ignored.
void TestShellCore::openLongFileReadsSpareByte() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    QByteArray bytes = doc.image.radioBytes();
    bytes += QByteArray("\x42tail beyond the image");
    const QString path = env_.filePath("long.L47");
    writeFile(path, bytes);
    AppSettings settings(analogKit().profile);
    ScriptedPrompter prompter;
    prompter.fileAnswers = {path};
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).open());
    QCOMPARE(doc.image.at(384), uint8_t(0x42));
    QVERIFY(prompter.messages.isEmpty());
}

// The P25 program refuses a .L47 file as the wrong type, under its own title. The second
// FileCommands then takes the next queued answer, the .D47 file, which loads, and its band 3
// reaches the settings through keepBandOf.
void TestShellCore::openP25File() {
    const ModelProfile& profile = p25Kit().profile;
    Document source(profile);
    buildStartupImage(source, 3);
    const QString path = env_.filePath("radio.D47");
    writeFile(path, source.image.radioBytes());
    writeFile(env_.filePath("radio.L47"), source.image.radioBytes());

    Document doc(profile);
    buildStartupImage(doc, 0);
    AppSettings settings(profile);
    settings.keepBandOf(doc);
    ScriptedPrompter prompter;
    prompter.setAppTitle(profile.appTitle);
    prompter.fileAnswers = {env_.filePath("radio.L47"), path};
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).open());
    QCOMPARE(prompter.lastText(), QString("Wrong File Type!"));
    QCOMPARE(prompter.messages.last().title, QString("LMD-D470"));
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).open());
    QCOMPARE(doc.image.radioBytes(), source.image.radioBytes());
    QCOMPARE(doc.band.bandIndex, 3);
    QCOMPARE(settings.band(), 3);
}

// A program installed where the user may not write proposes the documents folder, or the home
// folder when there is none; Return in the Save dialog then saves there.
void TestShellCore::dialogFolderFallsBackToDocuments_data() {
    // Whether a Documents folder exists in the home folder made for the test.
    QTest::addColumn<bool>("documentsExists");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder: home") << false;
}

// A folder the user can write is proposed as it is. Otherwise the Documents folder of the home is
// proposed, or the home itself, and a save that takes the proposed name must land there.
void TestShellCore::dialogFolderFallsBackToDocuments() {
    QFETCH(bool, documentsExists);
    QCOMPARE(FileCommands::dialogFolder(env_.path()), env_.path());

    QTemporaryDir top;
    QVERIFY(top.isValid());
    // Others get only search rights on the top folder, enough for the user of runAsUser to reach
    // home and installed below it.
    QFile::setPermissions(top.path(), QFile::permissions(top.path()) | QFileDevice::ExeOther);
    const QString home = QDir(top.path()).filePath("home");
    const QString documents = QDir(home).filePath("Documents");
    const QString installed = QDir(top.path()).filePath("installed");
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(installed));
    if (documentsExists)
        QVERIFY(QDir().mkpath(documents));
    handToUser(home);
    if (documentsExists)
        handToUser(documents);
    // The installed folder can be read and entered by everyone but written by no one, which forces
    // the fallback.
    QFile::setPermissions(installed, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString expected = documentsExists ? documents : home;

    // Return in the Save dialog: the proposed name as it stands.
    class ReturnPrompter : public ScriptedPrompter {
    public:
        // Records the dialog through the base class, then answers with the proposed path
        // unchanged, as pressing Return would.
        QString saveFileName(const QString& title, const QString& initialPath,
                             const QString& filter, const QString& suffix) override {
            ScriptedPrompter::saveFileName(title, initialPath, filter, suffix);
            return initialPath;
        }
    };

    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    AppSettings settings(analogKit().profile);
    // Under an ordinary user the lambda runs in this process and changes its environment, so both
    // variables are saved here and put back afterwards.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const bool asExpected = runAsUser([&] {
        // HOME and the config folder point at the home made for the test, so the real user's
        // folders cannot decide what is proposed.
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home).filePath(".config")));
        const QString folder = FileCommands::dialogFolder(installed);
        ReturnPrompter prompter;
        const bool saved = FileCommands(doc, prompter, settings, folder).save();
        // The warning prints the proposed folder, the result and the last message, so a failure
        // shows why, also from a child process.
        if (folder != expected || !saved || !prompter.messages.isEmpty()) {
            qWarning("proposed %s, saved %d, %s", qPrintable(folder), saved,
                     qPrintable(prompter.lastText()));
            return false;
        }
        // The save must have produced the full 384-byte image in the expected folder, under the
        // proposed name.
        return QFileInfo(QDir(expected).filePath("TALVERN COMMS.L47")).size() == 384;
    });
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    QVERIFY(asExpected);
}

// The path a command line or a second start names goes through every check of Open.
void TestShellCore::openPathChecksAsOpen_data() {
    // messages holds prefixes of the texts expected, in order; unsaved says whether the document
    // has unsaved data when the path is handed in.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QStringList>("messages");

    const QString loadAnyway = "Current Data Not Saved!\r\nLoad New Data Anyway?";
    QTest::newRow("good file") << "good.L47" << 384 << false << QStringList{};
    QTest::newRow("good file, unsaved data")
        << "good.L47" << 384 << true << QStringList{loadAnyway};
    QTest::newRow("short file") << "short.L47" << 100 << false
                                << QStringList{"File Not Loaded!\r\n"};
    QTest::newRow("missing file") << "gone.L47" << -1 << true << QStringList{"File Not Found!"};
    QTest::newRow("wrong type") << "radio.D47" << 384 << true << QStringList{"Wrong File Type!"};
}

// The file is cut from a full image to the row's size, so "good" files are whole images and
// "short" ones are their first 100 bytes.
void TestShellCore::openPathChecksAsOpen() {
    QFETCH(QString, fileName);
    QFETCH(int, size);
    QFETCH(bool, unsaved);
    QFETCH(QStringList, messages);

    const ModelProfile& profile = analogKit().profile;
    Document source(profile);
    buildStartupImage(source, 4);
    const QString path = env_.filePath(fileName);
    QFile::remove(path);
    if (size >= 0)
        writeFile(path, source.image.radioBytes().left(size));

    Document doc(profile);
    buildStartupImage(doc, 1);
    doc.dataSaved = !unsaved;
    const ProgrammingImage before = doc.image;
    AppSettings settings(profile);
    ScriptedPrompter prompter;
    // Yes answers the unsaved-data question where it comes. The rows show it is asked only for a
    // good file, and that a missing or wrong-type file is refused first.
    prompter.answers = {Answer::Yes}; // load anyway, where it is asked
    const bool opened = FileCommands(doc, prompter, settings, env_.path()).openPath(path);

    // A handed-in path never shows a file dialog.
    QVERIFY(prompter.fileDialogs.isEmpty());
    QCOMPARE(prompter.texts().size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(prompter.texts()[i].startsWith(messages[i]), qPrintable(prompter.texts()[i]));
    QCOMPARE(opened, fileName == "good.L47");
    QCOMPARE(doc.image.radioBytes(), opened ? source.image.radioBytes() : before.radioBytes());
    // The data is saved after a successful open; a refusal leaves the saved flag as it was.
    QCOMPARE(doc.dataSaved, opened || !unsaved);
    // The recent files get the path only when the open succeeds.
    QCOMPARE(settings.recentFiles(), opened ? QStringList{path} : QStringList{});
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));
}

// Five names go in, and only the four newest stay, newest first.
void TestShellCore::recentFilesList() {
    AppSettings settings(analogKit().profile);
    QVERIFY(settings.recentFiles().isEmpty());
    for (const QString name : {"a", "b", "c", "d", "e"})
        settings.addRecentFile(env_.filePath(name + QString(".L47")));
    // Most recent first, four at most.
    QCOMPARE(settings.recentFiles(), (QStringList{env_.filePath("e.L47"), env_.filePath("d.L47"),
                                                  env_.filePath("c.L47"), env_.filePath("b.L47")}));
    // An entry already there moves to the front instead of appearing twice, whatever the spelling.
    const QString folder = QDir::currentPath();
    // A relative name is taken against the current folder at the moment it is added. It is then
    // matched with the absolute entry already there, so "./c.L47" moves c to the front instead of
    // adding a fifth entry. The current folder is put back at once.
    QDir::setCurrent(env_.path());
    settings.addRecentFile("./c.L47");
    QDir::setCurrent(folder);
    QCOMPARE(settings.recentFiles(), (QStringList{env_.filePath("c.L47"), env_.filePath("e.L47"),
                                                  env_.filePath("d.L47"), env_.filePath("b.L47")}));
    settings.removeRecentFile(env_.filePath("e.L47"));
    // Removing a name that is not on the list changes nothing.
    settings.removeRecentFile(env_.filePath("never.L47"));
    QCOMPARE(settings.recentFiles(),
             (QStringList{env_.filePath("c.L47"), env_.filePath("d.L47"), env_.filePath("b.L47")}));
    // Each program keeps its own list.
    QVERIFY(AppSettings(p25Kit().profile).recentFiles().isEmpty());

    // A hand-edited store: gaps, repeats and relative names are passed over.
    const ModelProfile& p25 = p25Kit().profile;
    // In the hand-edited store, File1 is kept, the relative File3 and the repeat in File4 are
    // dropped, and File9 lies beyond the slots that are read, so one entry remains.
    TestEnvironment::storeSetting(p25, "RecentFiles/File1", "/x/one.D47");
    TestEnvironment::storeSetting(p25, "RecentFiles/File3", "relative.D47");
    TestEnvironment::storeSetting(p25, "RecentFiles/File4", "/x/one.D47");
    TestEnvironment::storeSetting(p25, "RecentFiles/File9", "/x/nine.D47");
    QCOMPARE(AppSettings(p25).recentFiles(), QStringList{"/x/one.D47"});
}

// Three file answers are queued: the save takes the first and the open the second, the failing
// open takes the missing file, and the last save finds none left and counts as cancelled. Only the
// two commands that succeeded add entries, newest first.
void TestShellCore::recentFilesFromOpenAndSave() {
    const ModelProfile& profile = analogKit().profile;
    Document doc(profile);
    buildStartupImage(doc, 1);
    AppSettings settings(profile);
    ScriptedPrompter prompter;
    const QString saved = env_.filePath("saved.L47");
    const QString other = env_.filePath("other.L47");
    QFile::remove(saved);
    writeFile(other, doc.image.radioBytes());

    prompter.fileAnswers = {saved, other, env_.filePath("missing.L47")};
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).save());
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).open());
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).open());
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).save()); // cancelled
    QCOMPARE(settings.recentFiles(), (QStringList{other, saved}));
}

// Both files are put on the list, and then one is deleted behind it, so the list names a file that
// no longer exists.
void TestShellCore::openRecentEntry() {
    const ModelProfile& profile = analogKit().profile;
    Document source(profile);
    buildStartupImage(source, 5);
    const QString kept = env_.filePath("kept.L47");
    const QString gone = env_.filePath("gone.L47");
    writeFile(kept, source.image.radioBytes());
    writeFile(gone, source.image.radioBytes());
    AppSettings settings(profile);
    settings.addRecentFile(gone);
    settings.addRecentFile(kept);
    QFile::remove(gone);

    Document doc(profile);
    buildStartupImage(doc, 1);
    doc.dataSaved = false;
    const ProgrammingImage before = doc.image;
    ScriptedPrompter prompter;
    prompter.setAppTitle(profile.appTitle);

    // A file that is gone: no question about unsaved data, a message, and off the list.
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).openRecent(gone));
    QCOMPARE(prompter.texts(),
             QStringList{"File Not Found!\r\n" + gone +
                         "\r\nIt has been removed from the list of recent files."});
    QCOMPARE(prompter.messages[0].title, QString("LMD-470"));
    QCOMPARE(settings.recentFiles(), QStringList{kept});
    QCOMPARE(doc.image, before);

    // An entry that is there asks about unsaved data as Open does.
    prompter.clear();
    prompter.answers = {Answer::No};
    QVERIFY(!FileCommands(doc, prompter, settings, env_.path()).openRecent(kept));
    QCOMPARE(prompter.texts(), QStringList{"Current Data Not Saved!\r\nLoad New Data Anyway?"});
    QCOMPARE(doc.image, before);
    prompter.answers = {Answer::Yes};
    QVERIFY(FileCommands(doc, prompter, settings, env_.path()).openRecent(kept));
    QCOMPARE(doc.image.radioBytes(), source.image.radioBytes());
    QCOMPARE(doc.band.bandIndex, 5);
    QCOMPARE(doc.helpTopic, QString("~ABOUT"));
}

// ---------------------------------------------------------------- command line

void TestShellCore::programArguments_data() {
    using Action = ProgramArguments::Action;
    // action holds a ProgramArguments::Action as an int; file and error are what the parser must
    // set, and both are empty when the row sets none.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");

    QTest::newRow("nothing") << QStringList{} << int(Action::Run) << QString() << QString();
    QTest::newRow("a file") << QStringList{"radio.L47"} << int(Action::Run) << "radio.L47"
                            << QString();
    QTest::newRow("--version") << QStringList{"--version"} << int(Action::ShowVersion) << QString()
                               << QString();
    // A version or help request wins over anything else on the line, a file or even an unknown
    // option, and gives no file and no error.
    QTest::newRow("-v with a file")
        << QStringList{"a.L47", "-v"} << int(Action::ShowVersion) << QString() << QString();
    QTest::newRow("--help") << QStringList{"--help"} << int(Action::ShowHelp) << QString()
                            << QString();
    QTest::newRow("-h") << QStringList{"-h"} << int(Action::ShowHelp) << QString() << QString();
    QTest::newRow("version wins over a mistake")
        << QStringList{"--bogus", "--version"} << int(Action::ShowVersion) << QString()
        << QString();
    // An unknown option makes the whole line invalid even when a file is given as well.
    QTest::newRow("unknown option") << QStringList{"--bogus", "a.L47"} << int(Action::Invalid)
                                    << QString() << "unknown option '--bogus'";
    QTest::newRow("two files") << QStringList{"a.L47", "b.L47"} << int(Action::Invalid) << QString()
                               << "only one file can be opened at a time";
    QTest::newRow("empty name") << QStringList{""} << int(Action::Invalid) << QString()
                                << "the file name is empty";
    // "--" ends the options, so anything after it, even "--version" or a Qt option, is the file
    // name.
    QTest::newRow("after --, a name may start with -")
        << QStringList{"--", "-radio.L47"} << int(Action::Run) << "-radio.L47" << QString();
    QTest::newRow("after --, --version is a name")
        << QStringList{"--", "--version"} << int(Action::Run) << "--version" << QString();
    // Qt's own options are the toolkit's: with their values, in either spelling.
    QTest::newRow("Qt's options and a file")
        << QStringList{"-platform",         "offscreen",         "--style", "Fusion", "-reverse",
                       "-stylesheet=a.qss", "--qwindowgeometry", "800x600", "a.L47"}
        << int(Action::Run) << "a.L47" << QString();
    // The value after a Qt option that takes one belongs to that option and is never taken as the
    // file.
    QTest::newRow("a Qt option's value is not the file")
        << QStringList{"-display", ":1"} << int(Action::Run) << QString() << QString();
    // A Qt option that needs a value but comes last is an error, whatever came before it.
    QTest::newRow("a Qt option without its value")
        << QStringList{"a.L47", "-platform"} << int(Action::Invalid) << QString()
        << "option '-platform' needs a value";
    // The joined form "name=value" is taken for -stylesheet in the row above, but "-platform=xcb"
    // is refused as unknown.
    QTest::newRow("not a Qt option") << QStringList{"-platform=xcb"} << int(Action::Invalid)
                                     << QString() << "unknown option '-platform=xcb'";
    QTest::newRow("after --, a Qt option is a name")
        << QStringList{"--", "-reverse"} << int(Action::Run) << "-reverse" << QString();
}

// Parses the row's arguments and compares the action, file and error. The version text of both
// programs is checked on every row as well.
void TestShellCore::programArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, file);
    QFETCH(QString, error);
    const ProgramArguments parsed = ProgramArguments::parse(arguments);
    QCOMPARE(int(parsed.action), action);
    QCOMPARE(parsed.file, file);
    QCOMPARE(parsed.error, error);

    QCOMPARE(ProgramText::version(analogKit().profile), QString("LMD470CPS 1.0.11\n"));
    QCOMPARE(ProgramText::version(p25Kit().profile), QString("LMDD470CPS 1.0.9\n"));
}

// ---------------------------------------------------------------- settings

void TestShellCore::settingsFallBack() {
    // With nothing stored, the port is "1", the analog band is 1 and the P25 band is 0.
    const ModelProfile& analog = analogKit().profile;
    const ModelProfile& p25 = p25Kit().profile;
    QCOMPARE(AppSettings(analog).port(), QString("1"));
    QCOMPARE(AppSettings(analog).band(), 1);
    QCOMPARE(AppSettings(p25).band(), 0);

    // A band that is not a number falls back to the default.
    TestEnvironment::storeSetting(analog, "FreqBand/Band", "abc");
    QCOMPARE(AppSettings(analog).band(), 1);
    // An empty port entry (stored by an older version) means port 1, not a device "".
    TestEnvironment::storeSetting(analog, "ComPort/Port", "");
    // A port of blanks is treated as empty and also falls back to "1".
    QCOMPARE(AppSettings(analog).port(), QString("1"));
    TestEnvironment::storeSetting(analog, "ComPort/Port", "  ");
    QCOMPARE(AppSettings(analog).port(), QString("1"));

    // A damaged store file: unreadable lines are passed over, the defaults remain.
    const QString file = TestEnvironment::settingsFile(analog);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The explicit length makes QByteArray take bytes past the embedded NUL, which would otherwise
    // end the string, so the file really holds the damaged bytes.
    f.write(QByteArray("\xff\xfe[[[ComPort\n\x00\x01Port=\n[FreqBand\nBand==x\n", 40));
    f.close();
    QCOMPARE(AppSettings(analog).band(), 1);
    // After the damage, the port still comes back as some value and never as a null string.
    QVERIFY(!AppSettings(analog).port().isNull());
}

// The settings file as a technician edits it by hand: any usual spelling of yes or no.
void TestShellCore::backupsSwitchSpellings_data() {
    // Each row is named after the spelling it tests; an empty line means the [Backups] section has
    // no Enabled entry.
    QTest::addColumn<QByteArray>("line"); // in section [Backups]; empty: no such line
    QTest::addColumn<bool>("enabled");

    QTest::newRow("missing") << QByteArray() << true;
    // Blanks around the word are ignored and case does not count, so " false " and "FALSE" both
    // turn backups off.
    for (const char* off : {"0", "false", "False", "FALSE", "no", "No", "off", "OFF", " false "})
        QTest::newRow(off) << QByteArray("Enabled=") + off << false;
    for (const char* on : {"1", "true", "True", "yes", "YES", "on", "On"})
        QTest::newRow(on) << QByteArray("Enabled=") + on << true;
    // Neither yes nor no: keeping a backup costs less than losing one.
    QTest::newRow("empty") << QByteArray("Enabled=") << true;
    QTest::newRow("unknown word") << QByteArray("Enabled=maybe") << true;
    QTest::newRow("2") << QByteArray("Enabled=2") << true;
}

// The file is written by hand first, so the parser meets the exact spelling of the row. The
// program then writes the opposite value, and that must read back too.
void TestShellCore::backupsSwitchSpellings() {
    QFETCH(QByteArray, line);
    QFETCH(bool, enabled);
    const ModelProfile& profile = analogKit().profile;
    const QString file = TestEnvironment::settingsFile(profile);
    // The settings folder is made first, since the file is written directly and not through
    // QSettings.
    QDir().mkpath(QFileInfo(file).absolutePath());
    writeFile(file, "[ComPort]\nPort=1\n[Backups]\n" + line + "\n");
    QCOMPARE(AppSettings(profile).backupsEnabled(), enabled);

    // What the program writes reads back as written.
    AppSettings(profile).setBackupsEnabled(!enabled);
    QCOMPARE(AppSettings(profile).backupsEnabled(), !enabled);
}

// ---------------------------------------------------------------- remote support

void TestShellCore::supportLauncher_data() {
    // entered is the text typed, with no value for Cancel. A null storedCode stores nothing, so
    // the default code applies; an empty one is stored as empty. programPresent says whether the
    // support program file exists.
    QTest::addColumn<std::optional<QString>>("entered");
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<bool>("programPresent");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("wrongMessage");

    const std::optional<QString> cancel;
    // Cancel and a wrong code both end in the wrong-password message.
    QTest::newRow("cancel") << cancel << QString() << true << false << true;
    QTest::newRow("empty") << std::optional<QString>("") << QString() << true << false << true;
    // The code is compared case-sensitively.
    QTest::newRow("upper case") << std::optional<QString>("KIWI") << QString() << true << false
                                << true;
    QTest::newRow("right code") << std::optional<QString>("kiwi") << QString() << true << true
                                << false;
    // With the right code but no program file, nothing is started and no wrong-password message is
    // shown.
    QTest::newRow("right code, no program")
        << std::optional<QString>("kiwi") << QString() << false << false << false;
    // A stored code replaces the default one, which is then refused.
    QTest::newRow("changed code refuses the old one")
        << std::optional<QString>("kiwi") << "mango" << true << false << true;
    QTest::newRow("changed code") << std::optional<QString>("mango") << "mango" << true << true
                                  << false;
    // An empty stored code never matches, not even an empty entry.
    QTest::newRow("empty stored code never matches")
        << std::optional<QString>("") << "" << true << false << true;
}

void TestShellCore::supportLauncher() {
    QFETCH(std::optional<QString>, entered);
    QFETCH(QString, storedCode);
    QFETCH(bool, programPresent);
    QFETCH(bool, started);
    QFETCH(bool, wrongMessage);

    const ModelProfile& profile = analogKit().profile;
    // isNull, not isEmpty, tells "store nothing" apart from storing an empty code.
    if (!storedCode.isNull())
        TestEnvironment::storeSetting(profile, "Support/AccessCode", storedCode);
    QTemporaryDir programDir;
    if (programPresent) {
        QDir(programDir.path()).mkpath("quorvel");
        // The file needs no execute bit here, because the starter below is replaced.
        writeFile(programDir.filePath("quorvel/quorvel"), "#!/bin/sh\n");
    }

    ScriptedPrompter prompter;
    prompter.inputAnswers = {entered};
    prompter.setAppTitle(profile.appTitle);
    SupportLauncher launcher(prompter, programDir.path());
    QStringList startedPrograms;
    // The replacement starter records the path it was given and reports success, so no process is
    // run and the test sees exactly which program would start.
    launcher.setStarter([&](const QString& program) {
        startedPrograms << program;
        return true;
    });
    // The code comes from the settings, so the stored code or the default one decides each row.
    launcher.run(AppSettings(profile).supportAccessCode());

    // Exactly one masked input is asked for in every row, with the title and prompt compared as
    // they stand.
    QCOMPARE(prompter.inputs.size(), 1);
    QCOMPARE(prompter.inputs[0].title, QString("Password Required"));
    QCOMPARE(prompter.inputs[0].prompt, QString("Enter Password"));
    QVERIFY(prompter.inputs[0].secret);
    QCOMPARE(startedPrograms,
             started ? QStringList{programDir.filePath("quorvel/quorvel")} : QStringList{});
    if (wrongMessage) {
        QCOMPARE(prompter.texts(),
                 QStringList{"Wrong password. Please call technical support for assistance."});
        QCOMPARE(prompter.messages[0].title, QString("LMD-470"));
        QCOMPARE(prompter.messages[0].icon, MessageIcon::None);
    } else {
        QVERIFY(prompter.messages.isEmpty());
    }
    // The code is never part of anything the user is shown.
    for (const MessageRequest& m : prompter.messages)
        QVERIFY(!m.text.contains("kiwi") && !m.detail.contains("kiwi"));
}

// A real script is started through the default starter. It writes its working folder into the
// marker file, so the test can see both that it ran and where.
void TestShellCore::supportLauncherStartsRealProgram() {
    QTemporaryDir programDir;
    QDir(programDir.path()).mkpath("quorvel");
    const QString program = programDir.filePath("quorvel/quorvel");
    const QString marker = programDir.filePath("started");
    // The marker path is put in single quotes inside the script, so blanks in the temporary path
    // do not split it.
    writeFile(program, QString("#!/bin/sh\npwd > '%1'\n").arg(marker).toUtf8());
    // The execute bit is needed here, because this time the file is really started.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);

    ScriptedPrompter prompter;
    prompter.inputAnswers = {QString("kiwi")};
    prompter.setAppTitle(QStringLiteral("LMD-470"));
    SupportLauncher(prompter, programDir.path()).run("kiwi");
    // The start is asynchronous, so the test polls. A size above zero is required because the
    // shell's redirection creates the file before pwd writes into it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker) && QFileInfo(marker).size() > 0, 5000);
    // Started in its own folder.
    QCOMPARE(readAll(marker).trimmed(),
             QFileInfo(programDir.filePath("quorvel")).canonicalFilePath().toUtf8());
    QVERIFY(prompter.messages.isEmpty());
}

// ---------------------------------------------------------------- single instance

void TestShellCore::singleInstance() {
    // While first holds the lock, a second object with the same name cannot take it; a different
    // name has its own lock. The lock file lies under the test's runtime folder.
    SingleInstance first("LMDTEST");
    QVERIFY(first.acquire());
    SingleInstance second("LMDTEST");
    QVERIFY(!second.acquire());
    SingleInstance other("LMDOTHER");
    QVERIFY(other.acquire());
    QVERIFY(SingleInstance::lockPath("LMDTEST").startsWith(env_.filePath("runtime")));

    // A lock left by a process that no longer runs does not block the next start.
    const QString stale = SingleInstance::lockPath("LMDSTALE");
    // The stale lock file holds a process number, the program name and this machine's host name.
    // The process number is taken to be one that does not run, so acquire must take the lock over
    // instead of refusing.
    writeFile(stale, "999999\nLMD470CPS\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleInstance afterCrash("LMDSTALE");
    QVERIFY(afterCrash.acquire());
}

// A QCoreApplication is enough, since none of these rules needs a display.
QTEST_GUILESS_MAIN(TestShellCore)
#include "tst_shell_core.moc"
