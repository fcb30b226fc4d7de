/*
 * Registers the write and read commands on ProgramParts and sends both, plus readRadioFor, through
 * one TransferController per window. The controller is made on first use. It tells the window when
 * a transfer starts and ends, so the window can disable commands, and it gives the window a
 * stopper that cancels it.
 */
#include "shell/transfer_commands.h"

#include "models/model_profile.h"
#include "shell/main_window.h"
#include "transfer/transfer_controller.h"

#include <memory>

namespace {
// One controller per main window, made on first use and owned by the window.
TransferController& controllerFor(MainWindow& window) {
    // Only direct children are searched, so a controller under a nested widget is never found. The
    // first call makes the controller, and later calls find it.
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
        // Write has no running check here. The callback lets the controller ask the window whether
        // to send data that has errors.
        controllerFor(window).startWrite(window.comPortSetting(),
                                         [&window] { return window.confirmSendWithErrors(); });
    };
    parts.commands[ShellCommand::ReadRadio] = [](MainWindow& window) {
        TransferController& controller = controllerFor(window);
        // A read asked for while any transfer runs does nothing. Returning here also avoids adding
        // a second one-shot connection.
        if (controller.isRunning())
            return;
        // Once the radio's data is in, the status bar says what the check finds in it.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(&controller, &TransferController::finished, &window,
                                       [&window, connection](bool success) {
                                           QObject::disconnect(*connection);
                                           if (success)
                                               window.noteCheck();
                                       });
        controller.startRead(window.comPortSetting());
    };
}

void readRadioFor(MainWindow& window, std::function<void(const QByteArray&)> read) {
    controllerFor(window).startReadFor(window.comPortSetting(), std::move(read));
}
