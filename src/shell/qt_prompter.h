/*
 * Implements the Prompter interface with Qt dialogs. It holds one non-owning widget pointer that
 * parents every dialog it opens, and that pointer can be set after construction.
 */
#pragma once

#include "forms/prompter.h"

class QWidget;

// Shows real dialogs, parented to the main window.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    // The parent can be changed later, for instance once the main window exists. A null parent
    // leaves the dialogs as top-level windows.
    void setParent(QWidget* parent) { parent_ = parent; }

    using Prompter::ask;
    // The using line keeps the base class's other ask overloads, such as the message, buttons and
    // default form, from being hidden by this override.
    Answer ask(const MessageRequest& request) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     bool secret) override;
    QString openFileName(const QString& title, const QString& initialPath,
                         const QString& filter) override;
    QString saveFileName(const QString& title, const QString& initialPath, const QString& filter,
                         const QString& defaultSuffix) override;
    bool printerSetup(QPrinter& printer) override;

private:
    // Not owned.
    QWidget* parent_;
};
