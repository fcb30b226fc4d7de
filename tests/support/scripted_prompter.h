#pragma once

#include "forms/prompter.h"

#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>

// A Prompter for tests: records every request and answers from scripted queues.
// An unscripted question is answered with its default (or the first button: Ok / Yes), and an
// unscripted file dialog or input box is cancelled, so a forgotten script never blocks a test.
class ScriptedPrompter : public Prompter {
public:
    struct Input {
        QString title;
        QString prompt;
        bool secret = false;
    };
    struct FileDialog {
        bool save = false;
        QString title;
        QString initialPath;
        QString filter;
        QString defaultSuffix;
    };

    QVector<MessageRequest> messages;
    QVector<Input> inputs;
    QVector<FileDialog> fileDialogs;
    QStringList notes; // status-bar notes, in order
    int printerDialogs = 0;

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;
    std::deque<bool> printerAnswers;
    // Sees the printer while the dialog is "open", for example to choose a PDF file as the
    // printer or to look at the program's state at that moment.
    std::function<void(QPrinter&)> onPrinterDialog;

    using Prompter::ask;
    Answer ask(const MessageRequest& request) override {
        messages.append(request);
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        if (request.defaultAnswer)
            return *request.defaultAnswer;
        switch (request.buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return Answer::Yes;
        default:
            return Answer::Ok;
        }
    }
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     bool secret) override {
        inputs.append({title, prompt, secret});
        if (inputAnswers.empty())
            return std::nullopt;
        auto a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
    QString openFileName(const QString& title, const QString& initialPath,
                         const QString& filter) override {
        fileDialogs.append({false, title, initialPath, filter, {}});
        return nextFile();
    }
    QString saveFileName(const QString& title, const QString& initialPath, const QString& filter,
                         const QString& defaultSuffix) override {
        fileDialogs.append({true, title, initialPath, filter, defaultSuffix});
        return nextFile();
    }
    bool printerSetup(QPrinter& printer) override {
        ++printerDialogs;
        if (onPrinterDialog)
            onPrinterDialog(printer);
        if (printerAnswers.empty())
            return false;
        const bool a = printerAnswers.front();
        printerAnswers.pop_front();
        return a;
    }

    void note(const QString& text, int ms = NoteMs) override {
        notes << text;
        Prompter::note(text, ms);
    }

    QStringList texts() const {
        QStringList t;
        for (const auto& m : messages)
            t << m.text;
        return t;
    }
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clear() {
        messages.clear();
        inputs.clear();
        fileDialogs.clear();
        notes.clear();
    }

private:
    QString nextFile() {
        if (fileAnswers.empty())
            return {};
        const QString f = fileAnswers.front();
        fileAnswers.pop_front();
        return f;
    }
};
