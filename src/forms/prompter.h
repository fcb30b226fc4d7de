#pragma once

#include "image/message.h"

#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };
// What a message that asks nothing reports: how a command ended, how it failed (as the radio or
// the link made it fail), or a problem on this computer (the port, a file, a backup).
enum class Report { Success, Failure, LocalProblem };

struct MessageRequest {
    QString title; // already resolved: never empty when shown
    QString text;  // lines joined by CR LF
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    std::optional<Answer> defaultAnswer; // none: the toolkit's default button
    QString detail;                      // optional detailed text (for example why a port failed)
};

// Every message box, question, input box, file dialog and printer dialog goes through here,
// so tests can script the answers and see exactly what the user would have been shown.
class Prompter {
public:
    virtual ~Prompter() = default;

    // "LMD-470" or "LMD-D470": the title of every message that brings none of its own.
    void setAppTitle(const QString& title) { appTitle_ = title; }
    const QString& appTitle() const { return appTitle_; }

    virtual Answer ask(const MessageRequest& request) = 0;
    // A message as the core decided it; a message without a title of its own gets the
    // application title.
    Answer ask(const Message& message, MessageButtons buttons = MessageButtons::Ok,
               std::optional<Answer> defaultAnswer = std::nullopt, const QString& detail = {}) {
        return ask(MessageRequest{message.title.isEmpty() ? appTitle_ : message.title, message.text,
                                  message.icon, buttons, defaultAnswer, detail});
    }
    // A message that asks nothing. A box shows every kind alike; lmdtool's terminal puts each
    // where its kind belongs.
    virtual void report(const Message& message, Report /*kind*/, const QString& detail = {}) {
        ask(message, MessageButtons::Ok, std::nullopt, detail);
    }
    // Cancel gives an empty optional.
    virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                             bool secret) = 0;
    // Both return an empty text when the user cancels. filter is in Qt's form: "Desc (*.L47)".
    virtual QString openFileName(const QString& title, const QString& initialPath,
                                 const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& initialPath,
                                 const QString& filter, const QString& defaultSuffix) = 0;
    virtual bool printerSetup(QPrinter& printer) = 0;

    // A short note that asks for nothing ("460.01230 stored as 460.00000"): shown for ms
    // milliseconds where the program shows such notes (the main window's status bar), never in
    // a box, so it never stops the user's typing. Nothing shows it where no one listens.
    static constexpr int NoteMs = 5000;
    virtual void note(const QString& text, int ms = NoteMs) {
        if (noteShower_)
            noteShower_(text, ms);
    }
    void setNoteShower(std::function<void(const QString&, int)> show) {
        noteShower_ = std::move(show);
    }

private:
    QString appTitle_;
    std::function<void(const QString&, int)> noteShower_;
};

// A Prompter where no dialog can be shown (a form measured offscreen, a terminal): every input
// box, file dialog and printer dialog is cancelled.
class DialoglessPrompter : public Prompter {
public:
    std::optional<QString> inputText(const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    bool printerSetup(QPrinter&) override { return false; }
};
