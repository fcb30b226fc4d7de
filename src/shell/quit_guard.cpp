#include "shell/quit_guard.h"

#include "image/document.h"
#include "forms/prompter.h"

QuitGuard::QuitGuard(Prompter& prompter, const QString& appTitle)
    : prompter_(prompter), appTitle_(appTitle) {}

bool QuitGuard::askQuitAnyway() {
    const MessageRequest request{QStringLiteral("Data Not Saved"),
                                 joinLines({QStringLiteral("Current data not saved!"),
                                            QStringLiteral("Quit program anyway?")}),
                                 MessageIcon::Exclamation,
                                 MessageButtons::YesNo,
                                 std::nullopt,
                                 {}};
    return prompter_.ask(request) == Answer::Yes;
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
        const MessageRequest request{
            appTitle_,         QStringLiteral("  Are you sure you want to Quit?  "),
            MessageIcon::None, MessageButtons::YesNo,
            std::nullopt,      {}};
        return prompter_.ask(request) == Answer::Yes;
    }
    return askQuitAnyway();
}
