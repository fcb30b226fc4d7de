#pragma once

#include "forms/prompter.h"

// The Prompter of lmdtool: a question on the terminal (stderr, the answer from stdin), success
// on stdout (unless told otherwise), failures and problems on stderr, each on one line.
class TerminalPrompter : public DialoglessPrompter {
public:
    // Where success goes: stdout, or stderr where stdout holds the command's own output (the
    // lines of compare).
    enum class SuccessTo { Stdout, Stderr };
    explicit TerminalPrompter(SuccessTo successTo = SuccessTo::Stdout) : successTo_(successTo) {}

    using Prompter::ask;
    // A question reads one line: Enter gives the default answer (OK or Yes where the request
    // names none), a line starting with the other answer's key gives that one, and the end of
    // the input refuses. A message that asks nothing is reported as a local problem.
    Answer ask(const MessageRequest& request) override;
    // Success: the text on stdout. Failure: the program's message as the programs show it, its
    // lines joined with blanks and the detail in brackets. A local problem: lmdtool's own line,
    // "lmdtool: " first and the detail after a colon.
    void report(const Message& message, Report kind, const QString& detail = {}) override;

private:
    SuccessTo successTo_;
};
