#include "cli/cmd_transfer.h"
#include "cli/command_line.h"

#include "image/config_file.h"
#include "image/local_file.h"
#include "image/programming_image.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "transfer/backups.h"
#include "transfer/port_text.h"
#include "transfer/qserial_link.h"
#include "transfer/read_session.h"
#include "transfer/transfer_messages.h"
#include "transfer/write_session.h"

#include <QEventLoop>
#include <QTextStream>
#include <cstdio>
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
    "Usage: lmdtool write [--port PORT] [--yes] [--no-backup] FILE\n"
    "Sends the configuration FILE to the radio; the model follows the file's extension\n"
    "(%1). The file itself is not changed. A copy of the data\n"
    "sent goes to the backups folder, as the programs keep it (see the README).\n"
    "  --port PORT    1..8 (the n-th serial device, USB adapters first) or a device such as\n"
    "                 /dev/ttyUSB0; default: the port the program for the model uses\n"
    "  --yes          do not ask to check the programming cable\n"
    "  --no-backup    keep no copy of the data sent in the backups folder\n";

QString writeUsage() {
    return QString::fromLatin1(WriteUsage)
        .arg(Cli::listModels(
            [](const ModelProfile& p) {
                return QStringLiteral(".%1: %2").arg(p.fileExtension, p.appTitle);
            },
            QStringLiteral(", ")));
}

// The program's message, on one line: several-line messages are joined with blanks, and the
// port's reason, when there is one, follows in brackets.
int failWith(const Message& message, const QString& detail) {
    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return Cli::Failure;
}

// The cable question on the terminal: Enter is OK, anything starting with c or n cancels, and
// so does the end of the input.
bool confirmCable(const Message& prompt) {
    std::fprintf(stderr, "%s\n%s [OK: Enter, Cancel: c] ", qUtf8Printable(prompt.title),
                 qUtf8Printable(prompt.text));
    std::fflush(stderr);
    char line[64];
    const bool answered = std::fgets(line, sizeof line, stdin) != nullptr;
    // Typed answers end their own line; piped ones do not show.
    if (!isatty(STDIN_FILENO))
        std::fprintf(stderr, "\n");
    if (!answered)
        return false;
    const char c = line[0];
    return !(c == 'c' || c == 'C' || c == 'n' || c == 'N');
}

// A bar on stderr while the data moves, only for a person watching a terminal.
class ProgressBar {
public:
    explicit ProgressBar(TransferSession& session) : enabled_(isatty(STDERR_FILENO)) {
        if (!enabled_)
            return;
        QObject::connect(&session, &TransferSession::dataPhaseStarted,
                         [this](const QString& caption) {
                             caption_ = caption;
                             draw(0);
                         });
        QObject::connect(&session, &TransferSession::progress, [this](int v) {
            if (!caption_.isEmpty())
                draw(v);
        });
        QObject::connect(&session, &TransferSession::dataPhaseEnded, [this] {
            std::fprintf(stderr, "\n");
            caption_.clear();
        });
    }

private:
    void draw(int value) {
        const QString bar =
            QString(value * 2, QLatin1Char('#')) + QString((12 - value) * 2, QLatin1Char('.'));
        std::fprintf(stderr, "\r%s 0%% [%s] 100%%", qUtf8Printable(caption_), qUtf8Printable(bar));
        std::fflush(stderr);
    }

    bool enabled_;
    QString caption_;
};

// Opens the port, asks for the cable, runs the session to its end. Returns the session's
// result, or a failure result for the port (already reported: portFailed) and the cancelled
// question.
TransferResult runSession(const ModelProfile& profile, const QString& portOption, bool yes,
                          TransferDirection direction,
                          const std::function<TransferSession*(SerialLink&)>& makeSession,
                          bool* portFailed) {
    const QString port = portOption.isEmpty() ? AppSettings(profile).port() : portOption;
    QSerialLink link;
    const PortCheck check = link.open(port, profile.protocol);
    TransferResult result;
    *portFailed = !check.ok;
    if (!check.ok) {
        // lmdtool's own failure, prefixed as its others are: which device, why, and the hint.
        const PortText::PortError error = PortText::openError(profile, check);
        Cli::fail(error.detail.isEmpty()
                      ? error.message.text
                      : error.message.text + QStringLiteral(": ") + error.detail);
        result.outcome = TransferResult::Outcome::Failure;
        return result;
    }
    if (!yes && !confirmCable(TransferText::cablePrompt(profile, direction))) {
        link.close();
        result.outcome = TransferResult::Outcome::Cancelled;
        return result;
    }
    std::unique_ptr<TransferSession> session(makeSession(link));
    ProgressBar bar(*session);
    QEventLoop loop;
    QObject::connect(session.get(), &TransferSession::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    session->start();
    if (session->isRunning())
        loop.exec();
    return session->result();
}

int finish(const TransferResult& result, bool portFailed) {
    if (portFailed)
        return Cli::Failure;
    if (result.outcome == TransferResult::Outcome::Cancelled) {
        std::fprintf(stderr, "Cancelled\n");
        return Cli::Failure;
    }
    if (result.outcome != TransferResult::Outcome::Success)
        return failWith(result.message, result.detail);
    return Cli::Ok;
}

// The backup of a good transfer, as the programs keep it; empty, or why it was not written.
QString backUp(const ModelProfile& profile, TransferDirection direction, const QByteArray& bytes,
               bool wanted) {
    if (!wanted)
        return {};
    const Result<QString> saved =
        Backups::save(Backups::folder(profile), profile, direction, bytes);
    return saved ? QString() : saved.error();
}

// A backup that failed is told once, after the transfer's own message; it fails nothing.
void reportBackup(const QString& error) {
    if (!error.isEmpty())
        std::fprintf(stderr, "lmdtool: %s\n",
                     qUtf8Printable(Backups::notSaved(error).text.replace(QStringLiteral("\r\n"),
                                                                          QStringLiteral(" "))));
}

int runRead(const QStringList& args) {
    using Cli::Option;
    const Cli::Arguments line(args,
                              Cli::Syntax(readUsage(), {Option::Model, Option::Port, Option::Output,
                                                        Option::Yes, Option::NoBackup})
                                  .output(QStringLiteral("give the output file with -o FILE")));
    if (!line)
        return Cli::Usage;
    const QString output = line.output();
    const Result<const ModelProfile*> model = Cli::modelFor(line.value(Option::Model), output);
    if (!model)
        return line.usageError(model.error());
    const ModelProfile* profile = model.value();
    // Known before the radio is asked, not after the data has come.
    if (const Result<> allowed = LocalFile::checkOutput(output); !allowed)
        return Cli::fail(allowed.error());

    bool portFailed = false;
    const TransferResult result = runSession(
        *profile, line.value(Option::Port), line.isSet(Option::Yes), TransferDirection::Read,
        [profile](SerialLink& link) { return new ReadSession(link, *profile); }, &portFailed);
    if (const int status = finish(result, portFailed); status != Cli::Ok)
        return status;
    const QString backupError =
        backUp(*profile, TransferDirection::Read, result.data, !line.isSet(Option::NoBackup));
    // Only a complete read with a matching checksum reaches the file, and atomically.
    if (const Result<> written = ConfigFile::writeBytes(output, result.data); !written) {
        reportBackup(backupError);
        return Cli::fail(written.error());
    }
    Cli::printOut(result.message.text + QLatin1Char('\n'));
    reportBackup(backupError);
    return Cli::Ok;
}

int runWrite(const QStringList& args) {
    using Cli::Option;
    const Cli::Arguments line(
        args, Cli::Syntax(writeUsage(), {Option::Port, Option::Yes, Option::NoBackup})
                  .files(1, 1, QStringLiteral("give exactly one FILE")));
    if (!line)
        return Cli::Usage;
    const QString path = line.files().constFirst();
    const Result<const ModelProfile*> model = Cli::modelFor(QString(), path);
    if (!model)
        return line.usageError(model.error());
    const ModelProfile* profile = model.value();
    // The image as the program would send it just after opening the file.
    const Result<std::unique_ptr<Document>> doc = openConfiguration(*profile, path);
    if (!doc)
        return Cli::fail(doc.error());
    const WritePlan plan = prepareWrite(doc.value()->image, profile->protocol);

    bool portFailed = false;
    const TransferResult result = runSession(
        *profile, line.value(Option::Port), line.isSet(Option::Yes), TransferDirection::Write,
        [profile, &plan](SerialLink& link) { return new WriteSession(link, *profile, plan); },
        &portFailed);
    if (const int status = finish(result, portFailed); status != Cli::Ok)
        return status;
    const QString backupError =
        backUp(*profile, TransferDirection::Write, plan.data, !line.isSet(Option::NoBackup));
    Cli::printOut(result.message.text + QLatin1Char('\n'));
    reportBackup(backupError);
    return Cli::Ok;
}

} // namespace

CliCommand readCommand() {
    return {QStringLiteral("read"), QStringLiteral("read the radio into a configuration file"),
            readUsage(), runRead};
}

CliCommand writeCommand() {
    return {QStringLiteral("write"), QStringLiteral("send a configuration file to the radio"),
            writeUsage(), runWrite};
}
