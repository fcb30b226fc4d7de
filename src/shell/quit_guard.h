#pragma once

#include <QString>

class Document;
class Prompter;

// The questions that stand between the user and the end of the program. Every way out asks
// once: File > Exit asks about unsaved data, and the close check (any close of the main window)
// asks unless Exit already got a Yes. While a transfer runs, that one question is whether to
// stop it and quit; the caller stops the transfer only once the close is certain.
class QuitGuard {
public:
    explicit QuitGuard(Prompter& prompter);

    // File > Exit: false when the user chose to stay.
    bool confirmExit(const Document& doc, bool transferRunning);
    // Runs on every close of the main window: true when it may close.
    bool allowClose(const Document& doc, bool transferRunning);

    // A close that did not happen after all: the next one asks again.
    void reset() { quitConfirmed_ = false; }

private:
    bool askQuitAnyway();
    bool askStopTransfer(const Document& doc);

    Prompter& prompter_;
    bool quitConfirmed_ = false;
};
