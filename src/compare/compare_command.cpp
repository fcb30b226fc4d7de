/*
 * Wires Transfer > Compare with Radio. The command reads the radio through readRadioFor. When the
 * bytes arrive, it diffs the current document against them and opens a ComparisonWindow centred on
 * the main window, replacing any comparison already open. Two heading texts name the sides: the
 * file and whether it changed since saving, and the read time and port.
 */
#include "compare/compare_command.h"

#include "compare/comparison_window.h"
#include "compare/config_diff.h"
#include "models/document.h"
#include "shell/main_window.h"
#include "shell/program_parts.h"
#include "shell/transfer_commands.h"
#include "transfer/port_check.h"
#include "transfer/port_text.h"

#include <QFileInfo>
#include <QPointer>
#include <QShortcut>
#include <QTime>

namespace {

// With no path the heading says "No file" and never mentions unsaved changes.
QString currentSide(const Document& doc) {
    if (doc.filePath.isEmpty())
        return QStringLiteral("Current data: No file");
    QString side = QStringLiteral("Current data: ") + QFileInfo(doc.filePath).fileName();
    if (doc.differsFromSaved())
        side += QStringLiteral(" (changed since saved)");
    return side;
}

// The time is taken when this runs, after the read has finished.
QString radioSide(const QString& portSetting) {
    return QStringLiteral("Radio: read at %1 on %2")
        .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
             PortText::statusText(portSetting, describePort(portSetting)));
}

void showComparison(const ModelKit& kit, MainWindow& window, const QString& portSetting,
                    const QByteArray& radioBytes) {
    const Document& doc = window.document();
    // One comparison at a time: an older one shows an older read.
    if (auto* older = window.findChild<ComparisonWindow*>(QString(), Qt::FindDirectChildrenOnly))
        older->close();
    // Parenting to the main window is what lets findChild above find this window on the next
    // comparison.
    auto* shown = new ComparisonWindow(diffWithRead(kit, doc, radioBytes), currentSide(doc),
                                       radioSide(portSetting), &window);
    // Help > Help and F1, in the window too, show how a comparison reads.
    window.document().helpTopic = QStringLiteral("~TRANSFER");
    // The shortcut belongs to the comparison window, so F1 works while it has focus; it calls the
    // main window's context help, which reads the topic just set.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), shown);
    QObject::connect(help, &QShortcut::activated, &window, &MainWindow::showContextHelp);
    shown->show();
    // Over the middle of the main window, as the other windows of the program open.
    shown->move(window.geometry().center() - shown->rect().center());
    shown->raise();
    shown->activateWindow();
}

} // namespace

void addCompareCommand(ProgramParts& parts, const ModelKit& kit) {
    parts.commands[ShellCommand::CompareRadio] = [&kit](MainWindow& window) {
        // The port setting is read before the read starts, so the heading names the port in use
        // when the command began.
        const QString port = window.comPortSetting();
        // The read finishes later; if the main window is destroyed meanwhile, the QPointer turns
        // null and the callback does nothing. kit is captured by reference and must outlive the
        // command.
        QPointer<MainWindow> alive(&window);
        readRadioFor(window, [&kit, alive, port](const QByteArray& radioBytes) {
            if (alive)
                showComparison(kit, *alive, port, radioBytes);
        });
    };
}
