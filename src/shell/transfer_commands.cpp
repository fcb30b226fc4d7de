#include "shell/transfer_commands.h"

#include "models/model_profile.h"
#include "shell/main_window.h"
#include "forms/prompter.h"
#include "transfer/transfer_controller.h"
#include "transfer/transfer_messages.h"

namespace {
// One controller per main window, made on first use and owned by the window.
TransferController& controllerFor(MainWindow& window) {
    if (auto* existing =
            window.findChild<TransferController*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto* controller =
        new TransferController(window.document(), window.prompter(), &window, &window);
    QObject::connect(controller, &TransferController::started, &window,
                     [&window] { window.setTransferActive(true); });
    QObject::connect(controller, &TransferController::finished, &window,
                     [&window] { window.setTransferActive(false); });
    window.setTransferStopper([&window, controller] {
        if (!controller->isRunning())
            return true;
        const Answer answer =
            window.prompter().ask(TransferText::closeWhileRunning(window.profile()),
                                  MessageButtons::YesNo, Answer::No);
        if (answer != Answer::Yes)
            return false;
        controller->cancel();
        return true;
    });
    return *controller;
}
} // namespace

void addTransferCommands(ProgramParts& parts) {
    parts.commands[ShellCommand::SendUpload] = [](MainWindow& window) {
        controllerFor(window).startWrite(window.comPortSetting());
    };
    parts.commands[ShellCommand::ReceiveDownload] = [](MainWindow& window) {
        controllerFor(window).startRead(window.comPortSetting());
    };
}
