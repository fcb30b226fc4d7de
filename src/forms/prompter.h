#pragma once

#include "image/message.h"

#include <QString>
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

    virtual Answer ask(const MessageRequest& request) = 0;
    // Cancel gives an empty optional.
    virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                             bool secret) = 0;
    // Both return an empty text when the user cancels. filter is in Qt's form: "Desc (*.L47)".
    virtual QString openFileName(const QString& title, const QString& initialPath,
                                 const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& initialPath,
                                 const QString& filter, const QString& defaultSuffix) = 0;
    virtual bool printerSetup(QPrinter& printer) = 0;

    // Shorthand for a message with one OK button.
    void show(const Message& message, const QString& appTitle) {
        ask({message.title.isEmpty() ? appTitle : message.title,
             message.text,
             message.icon,
             MessageButtons::Ok,
             std::nullopt,
             {}});
    }
};
