/*
 * Turns the program's message requests and reports into terminal text. ask prints a question with
 * its two choices to stderr and reads one answer line from stdin. report sends each kind of report
 * to stdout, stderr or Cli::fail. A request with only an OK button is not asked at all but
 * reported as a local problem. Texts bound for stderr are joined onto one line first.
 */
#include "cli/terminal_prompter.h"

#include "cli/cli_common.h"

#include <cstdio>
#include <unistd.h>

namespace {
// The lines of a message on one line of a terminal.
QString oneLine(QString text) {
    // Only CR-LF pairs are joined: "Band\r\nReset" becomes "Band Reset", while a lone newline
    // stays.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

struct Choice {
    Answer answer;
    QString name;
    char key;
};
} // namespace

Answer TerminalPrompter::ask(const MessageRequest& request) {
    if (request.buttons == MessageButtons::Ok) {
        report(Message{request.text, request.title, request.icon}, Report::LocalProblem,
               request.detail);
        return Answer::Ok;
    }
    const bool okCancel = request.buttons == MessageButtons::OkCancel;
    const Choice accept = okCancel ? Choice{Answer::Ok, QStringLiteral("OK"), 'o'}
                                   : Choice{Answer::Yes, QStringLiteral("Yes"), 'y'};
    const Choice refuse = request.buttons == MessageButtons::YesNo
                              ? Choice{Answer::No, QStringLiteral("No"), 'n'}
                              : Choice{Answer::Cancel, QStringLiteral("Cancel"), 'c'};
    // Enter picks the default. The default counts as a refusal only when the request names one
    // other than accept, so a request without a default takes OK or Yes on Enter.
    const bool refuseByDefault = request.defaultAnswer && *request.defaultAnswer != accept.answer;
    const Choice& byEnter = refuseByDefault ? refuse : accept;
    const Choice& byKey = refuseByDefault ? accept : refuse;
    std::fprintf(stderr, "%s\n%s [%s: Enter, %s: %c] ", qUtf8Printable(request.title),
                 qUtf8Printable(request.text), qUtf8Printable(byEnter.name),
                 qUtf8Printable(byKey.name), byKey.key);
    std::fflush(stderr);
    char line[64];
    const bool answered = std::fgets(line, sizeof line, stdin) != nullptr;
    // Typed answers end their own line; piped ones do not show.
    if (!isatty(STDIN_FILENO))
        std::fprintf(stderr, "\n");
    if (!answered)
        return refuse.answer;
    // Enter alone leaves a newline here, which matches no key and so falls to the Enter choice
    // below. For example, with Yes/No and default No, a line "yes" returns Yes, while "" or "x"
    // returns No.
    const char first = char(QChar::fromLatin1(line[0]).toLower().toLatin1());
    // A refusal is also taken from its other spelling: c(ancel) or n(o).
    const bool refused = first == 'c' || first == 'n';
    if (refuseByDefault)
        return first == accept.key ? accept.answer : refuse.answer;
    return refused ? refuse.answer : accept.answer;
}

void TerminalPrompter::report(const Message& message, Report kind, const QString& detail) {
    switch (kind) {
    case Report::Success:
        if (successTo_ == SuccessTo::Stderr)
            std::fprintf(stderr, "%s\n", qUtf8Printable(oneLine(message.text)));
        else
            Cli::printOut(message.text + QLatin1Char('\n'));
        return;
    case Report::Failure: {
        QString line = oneLine(message.text);
        if (!detail.isEmpty())
            line += QStringLiteral(" (") + detail + QLatin1Char(')');
        std::fprintf(stderr, "%s\n", qUtf8Printable(line));
        return;
    }
    case Report::LocalProblem: {
        QString line = oneLine(message.text);
        if (!detail.isEmpty())
            line += QStringLiteral(": ") + detail;
        Cli::fail(line);
        return;
    }
    }
}
