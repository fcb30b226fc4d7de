#include "cli/cli_common.h"
#include "cli/cmd_transfer.h"

#include "image/local_file.h"
#include "models/model_profile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QVector>
#include <cstdio>
#include <memory>

namespace {
QVector<CliCommand> allCommands() {
    return {newCommand(),   showCommand(),      hexdumpCommand(),   printCommand(), readCommand(),
            writeCommand(), exportCsvCommand(), importCsvCommand(), diffCommand(), checkCommand(),
            compareCommand()};
}

QString toolUsage() {
    QString text = QStringLiteral("Usage: lmdtool COMMAND [OPTIONS]\n"
                                  "Programming tool for %1 configurations.\n\n"
                                  "Commands:\n")
                       .arg(Cli::listModels(
                           [](const ModelProfile& p) {
                               return QStringLiteral("%1 (.%2)").arg(p.appTitle, p.fileExtension);
                           },
                           QStringLiteral(" and ")));
    for (const CliCommand& c : allCommands())
        text += QStringLiteral("  %1  %2\n").arg(c.name, -10).arg(c.summary);
    text += QStringLiteral(
        "\n'lmdtool COMMAND --help' shows a command's options;\n"
        "'lmdtool --version' shows the version.\n"
        "Exit status: 0 success, 1 failure, 2 usage error ('diff' and 'compare': 0 equal,\n"
        "1 different, 2 trouble; 'check': 0 no errors, 1 errors, 2 trouble).\n");
    return text;
}

// Qt's own notes about the offscreen platform (no runtime folder, no window manager) mean
// nothing to the user of a command line tool, whose stderr holds one line per failure.
void keepOnlyCriticalMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(text));
}

bool drawsPages(const char* name) {
    for (const CliCommand& c : allCommands()) {
        if (c.name == QLatin1String(name))
            return c.drawsPages;
    }
    return false;
}
} // namespace

int main(int argc, char* argv[]) {
    // Drawing pages needs a GUI application, but never a display: without a platform of the
    // user's choosing it runs offscreen.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && drawsPages(argv[1])) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(keepOnlyCriticalMessages);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // As the file system has the names (the application has taken out its own options by now).
    QStringList args = LocalFile::arguments(argc, argv);
    if (args.isEmpty())
        return Cli::usageError(QStringLiteral("no command given"), toolUsage());
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        Cli::printOut(toolUsage());
        return Cli::Ok;
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        Cli::printOut(QStringLiteral("lmdtool %1\n").arg(QStringLiteral(LMD_PROJECT_VERSION)));
        return Cli::Ok;
    }
    for (const CliCommand& c : allCommands()) {
        if (c.name == name) {
            if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
                Cli::printOut(c.syntax.usage);
                return Cli::Ok;
            }
            const Cli::Arguments line(args, c.syntax);
            return line ? c.run(line) : int(Cli::Usage);
        }
    }
    return Cli::usageError(QStringLiteral("unknown command '%1'").arg(name), toolUsage());
}
