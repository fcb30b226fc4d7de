#include "cli/cli_common.h"
#include "cli/model_parts.h"

#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "exchange/table_file.h"
#include "image/config_file.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace {
const char* const ExportUsage =
    "Usage: lmdtool export-csv [--model lmd470|lmdd470] FILE [-o OUT.csv]\n"
    "Writes the channel rows in use as comma-separated text (to standard output without -o):\n"
    "the channel form's headings, then one line per channel with the values as the form\n"
    "shows them (check boxes as Y or N). OUT may not have a configuration file's extension.\n";

const char* const ImportUsage =
    "Usage: lmdtool import-csv [--model lmd470|lmdd470] FILE CSV -o OUT\n"
    "Writes FILE with its channel table read from CSV to OUT. Every cell goes through the\n"
    "channel editor's rules; the channel count becomes the number of rows (1 to 20). Headings\n"
    "match in any case, with or without their blanks. CSV is a regular file of at most 1 MiB.\n"
    "OUT may not have the other model's extension (exit 2). Any error (one per line on\n"
    "stderr) leaves OUT unwritten and exits 1; what the editor would only warn about is\n"
    "printed as a warning.\n";

void printErr(const QString& line) {
    std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(line));
}

int runExport(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("model"), QString(), QStringLiteral("model")});
    parser.addOption(
        {{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("OUT")});
    if (!parser.parse(QStringList(QStringLiteral("lmdtool")) + args))
        return Cli::usageError(parser.errorText(), QString::fromLatin1(ExportUsage));
    if (parser.positionalArguments().size() != 1)
        return Cli::usageError(QStringLiteral("give exactly one FILE"),
                               QString::fromLatin1(ExportUsage));
    QString error;
    const auto doc = Cli::openConfiguration(parser.positionalArguments().constFirst(),
                                            parser.value(QStringLiteral("model")), &error);
    if (!doc)
        return Cli::fail(error);
    const QByteArray csv = exportChannelTable(*doc, modelParts(doc->profile()).channelTable);
    const QString out = parser.value(QStringLiteral("o"));
    if (Cli::sameFile(parser.positionalArguments().constFirst(), out))
        return Cli::fail(QStringLiteral("%1: the table would replace the configuration").arg(out));
    // The programs would open a table written under a configuration's name as one.
    if (ModelProfile::fromFileExtension(QFileInfo(out).suffix()))
        return Cli::usageError(
            QStringLiteral("%1: .%2 names a configuration file; give the table another name "
                           "(OUT.csv)")
                .arg(out, QFileInfo(out).suffix()),
            QString::fromLatin1(ExportUsage));
    if (out.isEmpty()) {
        std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
        std::fflush(stdout);
        return Cli::Ok;
    }
    const QString writeError = ConfigFile::writeBytes(out, csv);
    return writeError.isEmpty() ? Cli::Ok : Cli::fail(writeError);
}

int runImport(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("model"), QString(), QStringLiteral("model")});
    parser.addOption(
        {{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("OUT")});
    if (!parser.parse(QStringList(QStringLiteral("lmdtool")) + args))
        return Cli::usageError(parser.errorText(), QString::fromLatin1(ImportUsage));
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2)
        return Cli::usageError(QStringLiteral("give FILE and CSV"),
                               QString::fromLatin1(ImportUsage));
    const QString out = parser.value(QStringLiteral("o"));
    if (out.isEmpty())
        return Cli::usageError(QStringLiteral("no output file (-o OUT)"),
                               QString::fromLatin1(ImportUsage));
    if (Cli::sameFile(paths[1], out))
        return Cli::fail(QStringLiteral("%1: the configuration would replace the table").arg(out));
    QString error;
    const QString model = parser.value(QStringLiteral("model"));
    const ModelProfile* profile = Cli::modelFor(model, paths[0], &error);
    if (!profile)
        return Cli::fail(error);
    // The program of the other model would open and send a file under its extension.
    const QString outSuffix = QFileInfo(out).suffix();
    const ModelProfile* outModel = ModelProfile::fromFileExtension(outSuffix);
    if (outModel && outModel != profile)
        return Cli::usageError(
            QStringLiteral("%1: .%2 files hold %3 data, not %4 (use the extension .%5)")
                .arg(out, outSuffix, outModel->appTitle, profile->appTitle, profile->fileExtension),
            QString::fromLatin1(ImportUsage));
    const auto doc = Cli::openConfiguration(paths[0], model, &error);
    if (!doc)
        return Cli::fail(error);
    const TableFile::ReadResult csv = TableFile::read(paths[1]);
    if (!csv.ok())
        return Cli::fail(QStringLiteral("%1: cannot read: %2").arg(paths[1], csv.error));

    const ChannelImport result =
        importChannelTable(*doc, modelParts(doc->profile()).channelTable, csv.bytes);
    for (const ImportNote& note : result.errors)
        printErr(QStringLiteral("%1: %2").arg(paths[1], note.text()));
    for (const ImportNote& note : result.warnings)
        printErr(QStringLiteral("%1: warning: %2").arg(paths[1], note.text()));
    if (!result.ok())
        return Cli::Failure;
    const QString writeError = ConfigFile::write(out, doc->image);
    return writeError.isEmpty() ? Cli::Ok : Cli::fail(writeError);
}
} // namespace

CliCommand exportCsvCommand() {
    return {QStringLiteral("export-csv"),
            QStringLiteral("write a configuration's channel table as CSV"),
            QString::fromLatin1(ExportUsage), runExport};
}

CliCommand importCsvCommand() {
    return {QStringLiteral("import-csv"),
            QStringLiteral("read a channel table from CSV into a configuration"),
            QString::fromLatin1(ImportUsage), runImport};
}
