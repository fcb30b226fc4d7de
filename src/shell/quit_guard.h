#pragma once

#include <QString>

class Document;
class Prompter;

// The two questions that stand between the user and the end of the program: File > Exit asks
// once about unsaved data, and the close check (any close of the main window) asks unless
// Exit already got a Yes.
class QuitGuard {
public:
    explicit QuitGuard(Prompter& prompter);

    // File > Exit: false when the user chose to stay.
    bool confirmExit(const Document& doc);
    // Runs on every close of the main window: true when it may close.
    bool allowClose(const Document& doc);

    void reset() { quitConfirmed_ = false; }

private:
    bool askQuitAnyway();

    Prompter& prompter_;
    bool quitConfirmed_ = false;
};
