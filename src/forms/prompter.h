#pragma once

#include "image/message.h"

#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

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
