/*
 * Implements read, write and compare, which move a configuration between a radio and a file over a
 * serial link by running TransferJob. runJob is the shared path: it picks the port, builds the
 * job's Steps from --yes and --no-backup, and creates the job with QSerialLink::openLink. It then
 * attaches a ProgressBar, lets the caller's callback start a read or a write, and runs a
 * QEventLoop until the job finishes. runRead writes the file only from the job's image callback.
 * runWrite checks the file first and refuses to send one with errors unless --force is given.
 * runCompare reads without writing any file and diffs the result against the opened file, sending
 * its prompter's success messages to stderr.
 */
#include "cli/cmd_transfer.h"
#include "cli/command_line.h"

#include "cli/terminal_prompter.h"
#include "kits/model_kits.h"

#include "check/config_check.h"
#include "compare/config_diff.h"
#include "image/config_file.h"
#include "image/local_file.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "transfer/qserial_link.h"
#include "transfer/transfer_job.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

const char* const ReadUsage =
    "Usage: lmdtool read --model MODEL [--port PORT] -o FILE [--yes] [--no-backup]\n"
    "Reads the radio's configuration and saves it to FILE (written only after a good read).\n"
    "A copy goes to the backups folder, as the programs keep it (see the README).\n"
    "  --model MODEL  %1; may be left out when FILE ends in %2,\n"
    "                 and must match that extension when it does\n"
    "  --port PORT    1..8 (the n-th serial device, USB adapters first) or a device such as\n"
    "                 /dev/ttyUSB0; default: the port the program for MODEL uses\n"
    "  -o FILE        the configuration file to write\n"
    "  --yes          do not ask to check the programming cable\n"
    "  --no-backup    keep no copy of the data read in the backups folder\n";

QString readUsage() {
    return QString::fromLatin1(ReadUsage).arg(Cli::spokenModelNames(), Cli::spokenExtensions());
}

const char* const WriteUsage =
    "Usage: lmdtool write [--port PORT] [--yes] [--no-backup] [--force] FILE\n"
    "Sends the configuration FILE to the radio; the model follows the file's extension\n"
    "(%1). The file itself is not changed. A copy of the data\n"
    "sent goes to the backups folder, as the programs keep it (see the README).\n"
    "FILE is checked first, as 'lmdtool check' does: a file with an error is not sent\n"
    "(exit status 1, the problems on stderr) unless --force is given; warnings are\n"
    "listed on stderr and the file is sent.\n"
    "  --port PORT    1..8 (the n-th serial device, USB adapters first) or a device such as\n"
    "                 /dev/ttyUSB0; default: the port the program for the model uses\n"
    "  --yes          do not ask to check the programming cable\n"
    "  --no-backup    keep no copy of the data sent in the backups folder\n"
    "  --force        send FILE even when the check finds errors in it\n";

QString writeUsage() {
    return QString::fromLatin1(WriteUsage)
        .arg(Cli::listModels(
            [](const ModelProfile& p) {
                return QStringLiteral(".%1: %2").arg(p.fileExtension, p.appTitle);
            },
            QStringLiteral(", ")));
}

const char* const CompareUsage =
    "Usage: lmdtool compare [--json] [--port PORT] [--yes] [--no-backup]\n"
    "                       [--model %1] FILE\n"
    "Reads the radio as 'lmdtool read' does (the same question and messages, a copy in the\n"
    "backups folder) and shows how its configuration differs from FILE, in the lines of\n"
    "'lmdtool diff' with FILE as A and the radio as B: ch3.rx: 460.03750 -> 460.05000 says\n"
    "that FILE has 460.03750 and the radio 460.05000. FILE counts as 'lmdtool write' would\n"
    "send it: a checksum byte left stale is no difference. Neither FILE nor the radio is\n"
    "changed.\n"
    "The read's messages go to stderr, so stdout holds only the lines (--json: diff's object,\n"
    "\"a\" being FILE and \"b\" \"radio on PORT\").\n"
    "  --port PORT    1..8 (the n-th serial device, USB adapters first) or a device such as\n"
    "                 /dev/ttyUSB0; default: the port the program for the model uses\n"
    "  --yes          do not ask to check the programming cable\n"
    "  --no-backup    keep no copy of the data read in the backups folder\n"
    "  --model MODEL  the model of a FILE whose extension names none\n"
    "Exit status: 0 equal, 1 different, 2 trouble (unreadable file, usage, a read that\n"
    "failed or was cancelled).\n";

QString compareUsage() {
    return QString::fromLatin1(CompareUsage).arg(Cli::modelNames(QStringLiteral("|")));
}

// A bar on stderr while the data moves, only for a person watching a terminal.
class ProgressBar {
public:
    // Enabled only when stderr is a terminal. Otherwise no signal is connected, so redirected
    // output gets no bar at all.
    explicit ProgressBar(TransferJob& job) : enabled_(isatty(STDERR_FILENO)) {
        if (!enabled_)
            return;
        // A data phase starts with its caption and an empty bar, progress is drawn only while a
        // caption is set, and the phase's end closes the line and clears the caption.
        QObject::connect(&job, &TransferJob::dataPhaseStarted, [this](const QString& caption) {
            caption_ = caption;
            draw(0);
        });
        QObject::connect(&job, &TransferJob::progress, [this](int v) {
            if (!caption_.isEmpty())
                draw(v);
        });
        QObject::connect(&job, &TransferJob::dataPhaseEnded, [this] {
            std::fprintf(stderr, "\n");
            caption_.clear();
        });
    }

private:
    void draw(int value) {
        // Sized for values 0 to 12, giving 24 characters. For example, 5 draws 10 '#' then 14 '.'.
        const QString bar =
            QString(value * 2, QLatin1Char('#')) + QString((12 - value) * 2, QLatin1Char('.'));
        // The leading carriage return redraws over the previous bar on the same line.
        std::fprintf(stderr, "\r%s 0%% [%s] 100%%", qUtf8Printable(caption_), qUtf8Printable(bar));
        std::fflush(stderr);
    }

    // Set once from isatty; when false the bar never draws.
    bool enabled_;
    // Non-empty only between dataPhaseStarted and dataPhaseEnded.
    QString caption_;
};

// The port is the program's unless --port names one.
QString portOf(const ModelProfile& profile, const Cli::Arguments& line) {
    // Without --port, the port stored in the settings of the program for this model is used.
    return line.value(Cli::Option::Port).isEmpty() ? AppSettings(profile).port()
                                                   : line.value(Cli::Option::Port);
}

// Runs the programs' transfer job to its end, with the messages and the cable question through
// prompter. --yes leaves the question out and --no-backup the backup. The job's result: the
// bytes read or sent, or a failure already told ("Cancelled" for a cancel).
Result<QByteArray> runJob(
    const ModelProfile& profile, const Cli::Arguments& line, Prompter& prompter,
    const std::function<void(TransferJob&, const QString& port, const TransferJob::Steps&)>&
        start) {
    const QString port = portOf(profile, line);
    TransferJob::Steps steps;
    // The cable question is asked unless --yes was given.
    steps.askCable = !line.isSet(Cli::Option::Yes);
    const bool keepBackup = !line.isSet(Cli::Option::NoBackup);
    // The job asks for the backup decision through a callable, which here always returns the flag
    // fixed from --no-backup.
    steps.keepBackup = [keepBackup] { return keepBackup; };

    TransferJob job(profile, prompter, &QSerialLink::openLink);
    ProgressBar bar(job);
    QEventLoop loop;
    // Queued, so quit is handled by the loop as an event rather than called directly from within
    // the job's signal.
    QObject::connect(&job, &TransferJob::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    start(job, port, steps);
    // The loop runs only if the job is still running once start returns; a job that has already
    // ended returns its result at once.
    if (job.isRunning())
        loop.exec();
    // Only a cancel is announced here; other failures are left to the job and the prompter.
    if (!job.result() && job.result().kind() == FailureKind::Cancelled)
        std::fprintf(stderr, "Cancelled\n");
    return job.result();
}

// The plain commands use a terminal prompter and reduce the result to status 0 or 1.
int runJob(const ModelProfile& profile, const Cli::Arguments& line,
           const std::function<void(TransferJob&, const QString& port, const TransferJob::Steps&)>&
               start) {
    TerminalPrompter prompter;
    return runJob(profile, line, prompter, start) ? Cli::Ok : Cli::Failure;
}

int runRead(const Cli::Arguments& line) {
    using Cli::Option;
    const QString output = line.output();
    // Any failure to settle the model, whether missing or contradicting the extension, is a usage
    // error here.
    const Result<const ModelProfile*> model = Cli::modelFor(line.value(Option::Model), output);
    if (!model)
        return line.usageError(model.error());
    // Known before the radio is asked, not after the data has come.
    if (const Result<> allowed = LocalFile::checkOutput(output); !allowed)
        return Cli::fail(allowed.error());
    return runJob(
        *model.value(), line,
        [&output](TransferJob& job, const QString& port, const TransferJob::Steps& steps) {
            // Only a complete read with a matching checksum reaches the file, and
            // atomically.
            job.read(port, steps, [&output](const QByteArray& image) {
                // The job hands over the image, and the write's result is passed back to it.
                return ConfigFile::writeBytes(output, image);
            });
        });
}

int runWrite(const Cli::Arguments& line) {
    using Cli::Option;
    const QString path = line.files().constFirst();
    // write has no --model option, so the model comes from FILE's extension alone.
    const Result<const ModelProfile*> model = Cli::modelFor(QString(), path);
    if (!model)
        return line.usageError(model.error());
    // The image as the program would send it just after opening the file; the file itself is
    // not changed.
    const Result<std::unique_ptr<Document>> doc = openConfiguration(*model.value(), path);
    if (!doc)
        return Cli::fail(doc.error());
    // What the editors would refuse never reaches a radio by accident.
    const ConfigCheck check = ModelKits::of(*model.value()).check(*doc.value());
    // Every problem goes to stderr before the decision, so warnings are shown even when the file
    // is sent.
    for (const ConfigProblem& p : check.problems)
        std::fprintf(stderr, "%s\n", qUtf8Printable(p.line()));
    if (check.hasErrors()) {
        // Without --force, an error stops the command with the counts and a hint, before any port
        // is opened.
        if (!line.isSet(Option::Force))
            return Cli::fail(QStringLiteral("%1: %2; not sent (--force sends it anyway)")
                                 .arg(path, check.counts()));
        std::fprintf(stderr, "%s: %s; sent anyway (--force)\n", qUtf8Printable(path),
                     qUtf8Printable(check.counts()));
    }
    return runJob(*model.value(), line,
                  [&doc](TransferJob& job, const QString& port, const TransferJob::Steps& steps) {
                      // The image as opened is sent, and the file on disk is not rewritten.
                      job.write(port, steps, doc.value()->image);
                  });
}

// Status for an unreadable file or a failed or cancelled read, kept apart from 1, which means
// "different".
constexpr int Trouble = 2;

// Compare with Radio of the programs on the terminal: FILE as the program holds it after Open,
// the radio as Receive Download would put it in its place.
int runCompare(const Cli::Arguments& line) {
    using Cli::Option;
    const QString path = line.files().constFirst();
    const Result<std::unique_ptr<Document>> opened =
        Cli::openConfiguration(path, line.value(Option::Model));
    // An open failure is reported here with the tool's prefix and gives 2 instead of Cli::fail's
    // status.
    if (!opened) {
        std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(opened.error()));
        return Trouble;
    }
    const Document& current = *opened.value();
    const ModelProfile& profile = current.profile();
    // Success messages go to stderr, so stdout carries only the diff.
    TerminalPrompter prompter(TerminalPrompter::SuccessTo::Stderr);
    const Result<QByteArray> read =
        runJob(profile, line, prompter,
               [](TransferJob& job, const QString& port, const TransferJob::Steps& steps) {
                   // A null image callback: the data read is not written to any configuration
                   // file.
                   job.read(port, steps, nullptr);
               });
    // A failed or cancelled read gives 2; its message has already been given.
    if (!read)
        return Trouble;

    // The opened document is compared with the bytes read.
    const ConfigDiff diff = diffWithRead(ModelKits::of(profile), current, read.value());
    if (line.isSet(Option::Json)) {
        QJsonObject json = diffJson(diff);
        json[QStringLiteral("a")] = path;
        // The radio is labelled with the same port that runJob used, since both come from portOf.
        json[QStringLiteral("b")] = QStringLiteral("radio on %1").arg(portOf(profile, line));
        Cli::printOut(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    } else {
        Cli::printOut(diffText(diff));
    }
    return diff.equal() ? Cli::Ok : Cli::Failure;
}

} // namespace

// Registers read: -o is required, and --model is optional here because modelFor may take it from
// the extension.
CliCommand readCommand() {
    return {QStringLiteral("read"), QStringLiteral("read the radio into a configuration file"),
            Cli::Syntax(readUsage(), {Cli::Option::Model, Cli::Option::Port, Cli::Option::Output,
                                      Cli::Option::Yes, Cli::Option::NoBackup})
                .output(QStringLiteral("give the output file with -o FILE")),
            runRead};
}

// Registers write: exactly one FILE, with no --model or -o option.
CliCommand writeCommand() {
    return {QStringLiteral("write"), QStringLiteral("send a configuration file to the radio"),
            Cli::Syntax(writeUsage(), {Cli::Option::Port, Cli::Option::Yes, Cli::Option::NoBackup,
                                       Cli::Option::Force})
                .files(1, 1, QStringLiteral("give exactly one FILE")),
            runWrite};
}

// Registers compare: exactly one FILE, with --json and --model for files whose extension names no
// model.
CliCommand compareCommand() {
    return {QStringLiteral("compare"),
            QStringLiteral("read the radio and compare it with a configuration file"),
            Cli::Syntax(compareUsage(), {Cli::Option::Json, Cli::Option::Port, Cli::Option::Yes,
                                         Cli::Option::NoBackup, Cli::Option::Model})
                .files(1, 1, QStringLiteral("give exactly one FILE")),
            runCompare};
}
