/*
 * Implements export-csv and import-csv, which move a configuration's channel table to and from
 * comma-separated text using the channel-table description from the model's kit. runExport opens
 * the configuration and renders the CSV. It then refuses an output that is the configuration
 * itself or that carries any model's configuration extension, and writes to stdout or to OUT.
 * runImport checks OUT against the CSV and against the model before reading anything. It then
 * opens the configuration and the CSV, passes the cells through importChannelTable and prints
 * every error and warning. The changed image is written only when there was no error.
 */
#include "cli/cli_common.h"
#include "cli/command_line.h"

#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "exchange/table_file.h"
#include "image/config_file.h"
#include "image/local_file.h"
#include "kits/model_kits.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QFileInfo>
#include <cstdio>

namespace {
const char* const ExportUsage =
    "Usage: lmdtool export-csv [--model %1] FILE [-o OUT.csv]\n"
    "Writes the channel rows in use as comma-separated text (to standard output without -o):\n"
    "the channel form's headings, then one line per channel with the values as the form\n"
    "shows them (check boxes as Y or N). OUT may not have a configuration file's extension.\n";

QString exportUsage() {
    return QString::fromLatin1(ExportUsage).arg(Cli::modelNames(QStringLiteral("|")));
}

const char* const ImportUsage =
    "Usage: lmdtool import-csv [--model %1] FILE CSV -o OUT\n"
    "Writes FILE with its channel table read from CSV to OUT. Every cell goes through the\n"
    "channel editor's rules; the channel count becomes the number of rows (1 to 20). Headings\n"
    "match in any case, with or without their blanks. CSV is a regular file of at most 1 MiB.\n"
    "OUT may not have the other model's extension (exit 2). Any error (one per line on\n"
    "stderr) leaves OUT unwritten and exits 1; what the editor would only warn about is\n"
    "printed as a warning.\n";

QString importUsage() {
    return QString::fromLatin1(ImportUsage).arg(Cli::modelNames(QStringLiteral("|")));
}

// Prints one message on stderr with the tool's prefix without ending the command; import uses it
// for each note, and the exit status is decided afterwards.
void printErr(const QString& line) {
    std::fprintf(stderr, "lmdtool: %s\n", qUtf8Printable(line));
}

int runExport(const Cli::Arguments& line) {
    using Cli::Option;
    // exportCsvCommand requires exactly one file, so the first entry always exists.
    const QString path = line.files().constFirst();
    const Result<std::unique_ptr<Document>> doc =
        Cli::openConfiguration(path, line.value(Option::Model));
    if (!doc)
        return Cli::fail(doc.error());
    // The kit's channel table decides the headings and how each value is shown.
    const QByteArray csv =
        exportChannelTable(*doc.value(), ModelKits::of(doc.value()->profile()).channelTable());
    const QString out = line.output();
    // Checked before the extension test, so writing the table over its own configuration is
    // reported as that rather than as a naming slip.
    if (LocalFile::sameFile(path, out))
        return Cli::fail(QStringLiteral("%1: the table would replace the configuration").arg(out));
    // The programs would open a table written under a configuration's name as one.
    if (Cli::profileByExtension(QFileInfo(out).suffix()))
        return line.usageError(
            QStringLiteral("%1: .%2 names a configuration file; give the table another name "
                           "(OUT.csv)")
                .arg(out, QFileInfo(out).suffix()));
    // Without -o the output is empty, and the CSV goes to standard output.
    if (out.isEmpty()) {
        std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
        std::fflush(stdout);
        return Cli::Ok;
    }
    const Result<> written = ConfigFile::writeBytes(out, csv);
    return written ? Cli::Ok : Cli::fail(written.error());
}

int runImport(const Cli::Arguments& line) {
    using Cli::Option;
    const QStringList paths = line.files();
    const QString out = line.output();
    // files(2, 2) guarantees two entries: paths[0] is the configuration and paths[1] the CSV,
    // which must not be overwritten by OUT.
    if (LocalFile::sameFile(paths[1], out))
        return Cli::fail(QStringLiteral("%1: the configuration would replace the table").arg(out));
    const QString model = line.value(Option::Model);
    // The model comes from --model or from FILE's extension; it is needed here, before opening, to
    // test OUT's extension.
    const Result<const ModelProfile*> profile = Cli::modelFor(model, paths[0]);
    if (!profile)
        return Cli::fail(profile.error());
    // The program of the other model would open and send a file under its extension.
    const QString outSuffix = QFileInfo(out).suffix();
    const ModelProfile* outModel = Cli::profileByExtension(outSuffix);
    // Only an extension that names a different model is refused. An extension of no model, or of
    // this same model, passes.
    if (outModel && outModel != profile.value())
        return line.usageError(
            QStringLiteral("%1: .%2 files hold %3 data, not %4 (use the extension .%5)")
                .arg(out, outSuffix, outModel->appTitle, profile.value()->appTitle,
                     profile.value()->fileExtension));
    const Result<std::unique_ptr<Document>> opened = Cli::openConfiguration(paths[0], model);
    if (!opened)
        return Cli::fail(opened.error());
    Document& doc = *opened.value();
    // Read errors are reported with the CSV's path in front.
    const Result<QByteArray> csv = TableFile::read(paths[1]);
    if (!csv)
        return Cli::fail(QStringLiteral("%1: cannot read: %2").arg(paths[1], csv.error()));

    // The document is passed as a mutable reference, and its image is what gets written
    // afterwards, so the imported rows reach OUT through it.
    const ChannelImport result =
        importChannelTable(doc, ModelKits::of(doc.profile()).channelTable(), csv.value());
    // All errors come first, then all warnings, each prefixed by the CSV path so a reader knows
    // which input the note concerns.
    for (const ImportNote& note : result.errors)
        printErr(QStringLiteral("%1: %2").arg(paths[1], note.text()));
    for (const ImportNote& note : result.warnings)
        printErr(QStringLiteral("%1: warning: %2").arg(paths[1], note.text()));
    // Any error ends with exit status 1 before the write, so OUT is never left half-imported.
    if (!result.ok())
        return Cli::Failure;
    const Result<> written = ConfigFile::write(out, doc.image);
    return written ? Cli::Ok : Cli::fail(written.error());
}
} // namespace

// Registers export-csv: one FILE, with -o optional.
CliCommand exportCsvCommand() {
    return {QStringLiteral("export-csv"),
            QStringLiteral("write a configuration's channel table as CSV"),
            Cli::Syntax(exportUsage(), {Cli::Option::Model, Cli::Option::Output})
                .files(1, 1, QStringLiteral("give exactly one FILE")),
            runExport};
}

// Registers import-csv: exactly FILE and CSV, and -o is required with its own message.
CliCommand importCsvCommand() {
    return {QStringLiteral("import-csv"),
            QStringLiteral("read a channel table from CSV into a configuration"),
            Cli::Syntax(importUsage(), {Cli::Option::Model, Cli::Option::Output})
                .files(2, 2, QStringLiteral("give FILE and CSV"))
                .output(QStringLiteral("no output file (-o OUT)")),
            runImport};
}
