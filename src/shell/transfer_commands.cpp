#include "shell/transfer_commands.h"

#include "models/model_profile.h"
#include "shell/main_window.h"
#include "transfer/transfer_controller.h"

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
    window.setTransferStopper([controller] { controller->cancel(); });
    return *controller;
}
} // namespace

void addTransferCommands(ProgramParts& parts) {
    parts.commands[ShellCommand::WriteRadio] = [](MainWindow& window) {
        controllerFor(window).startWrite(window.comPortSetting());
    };
    parts.commands[ShellCommand::ReadRadio] = [](MainWindow& window) {
        controllerFor(window).startRead(window.comPortSetting());
    };
}
