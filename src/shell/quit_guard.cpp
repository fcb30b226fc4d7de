#include "shell/quit_guard.h"

#include "image/document.h"
#include "forms/prompter.h"
#include "shell/shell_text.h"

QuitGuard::QuitGuard(Prompter& prompter) : prompter_(prompter) {}

bool QuitGuard::askQuitAnyway() {
    return prompter_.ask(QuitText::quitAnyway(), MessageButtons::YesNo) == Answer::Yes;
}

bool QuitGuard::confirmExit(const Document& doc) {
    if (doc.dataSaved)
        return true;
    if (!askQuitAnyway())
        return false;
    quitConfirmed_ = true;
    return true;
}

bool QuitGuard::allowClose(const Document& doc) {
    if (quitConfirmed_)
        return true;
    if (doc.dataSaved) {
        return prompter_.ask(QuitText::areYouSure(), MessageButtons::YesNo) == Answer::Yes;
    }
    return askQuitAnyway();
}
