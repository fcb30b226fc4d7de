#include "shell/quit_guard.h"

#include "forms/prompter.h"
#include "models/document.h"
#include "shell/shell_text.h"
#include "transfer/transfer_messages.h"

QuitGuard::QuitGuard(Prompter& prompter) : prompter_(prompter) {}

// No is the default of every question here: a stray Return (after Ctrl+X pressed as "cut", for
// one) must not end the program, lose the data or cut a write to the radio short.
bool QuitGuard::askQuitAnyway() {
    return prompter_.ask(QuitText::quitAnyway(), MessageButtons::YesNo, Answer::No) == Answer::Yes;
}

bool QuitGuard::askStopTransfer(const Document& doc) {
    return prompter_.ask(TransferText::closeWhileRunning(doc.profile(), doc.dataSaved),
                         MessageButtons::YesNo, Answer::No) == Answer::Yes;
}

bool QuitGuard::confirmExit(const Document& doc, bool transferRunning) {
    if (transferRunning) {
        quitConfirmed_ = askStopTransfer(doc);
        return quitConfirmed_;
    }
    if (doc.dataSaved)
        return true;
    if (!askQuitAnyway())
        return false;
    quitConfirmed_ = true;
    return true;
}

bool QuitGuard::allowClose(const Document& doc, bool transferRunning) {
    if (quitConfirmed_)
        return true;
    if (transferRunning)
        return askStopTransfer(doc);
    if (doc.dataSaved) {
        return prompter_.ask(QuitText::areYouSure(), MessageButtons::YesNo, Answer::No) ==
               Answer::Yes;
    }
    return askQuitAnyway();
}
