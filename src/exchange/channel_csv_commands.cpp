/*
 * Runs the two file commands of the channel table. Export asks for a save path, confirming before
 * it overwrites a file, then writes the bytes that exportChannelTable builds. Import asks for a
 * file, reads it, passes it to importChannelTable and reports the outcome in one message box. Both
 * dialogs start in the open document's folder, or in the given folder when the document has no
 * path. Import notes go through listNotes, which shows at most ShownNotes of them and puts the
 * full list in the box's details.
 */
#include "exchange/channel_csv_commands.h"

#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "exchange/table_file.h"
#include "forms/prompter.h"
#include "image/config_file.h"
#include "models/document.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ExportTitle = QStringLiteral("Export Channels");
const QString ImportTitle = QStringLiteral("Import Channels");
const QString CsvFilter = QStringLiteral("CSV Files (*.csv *.CSV)");

// A message box holds a screenful at most; the whole list is in its details.
constexpr int ShownNotes = 12;

// A document that has never been saved has an empty filePath, so the caller's folder is used.
QString startFolder(const Document& doc, const QString& folder) {
    return doc.filePath.isEmpty() ? folder : QFileInfo(doc.filePath).absolutePath();
}

// The notes as lines under a blank one: the first ones in the text, all of them in the details
// when they are more.
void listNotes(const QVector<ImportNote>& notes, QStringList* lines, QString* detail) {
    // With no notes, not even the blank separator line is added.
    if (notes.isEmpty())
        return;
    *lines << QString();
    QStringList all;
    for (const ImportNote& n : notes)
        all << n.text();
    *lines << all.mid(0, ShownNotes);
    // Example: 15 notes show the first 12 and "… and 3 more", and detail holds all 15. Twelve or
    // fewer leave detail empty.
    if (all.size() > ShownNotes) {
        *lines
            << QStringLiteral("\u2026 and %1 more (see the details)").arg(all.size() - ShownNotes);
        *detail = all.join(QLatin1Char('\n'));
    }
}

QString joined(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

void exportChannels(Document& doc, Prompter& prompter, const ChannelTable& table,
                    const QString& folder) {
    // When the radio name gives no usable file name, the file is called "channels.csv".
    QString name = ConfigFile::safeBaseName(doc.image.radioNameText());
    if (name.isEmpty())
        name = QStringLiteral("channels");
    const QString initial = QDir(startFolder(doc, folder)).filePath(name + QStringLiteral(".csv"));
    QString path;
    // Answering No goes back to the dialog for another name. Cancel or any other answer ends
    // without writing; Cancel is the default.
    for (;;) {
        path = prompter.saveFileName(ExportTitle, initial, CsvFilter, QStringLiteral("csv"));
        if (path.isEmpty())
            return;
        if (!QFileInfo::exists(path))
            break;
        const Answer answer =
            prompter.ask(Message{QStringLiteral("File Exists...Overwrite it?"),
                                 QStringLiteral("File Warning"), MessageIcon::Question},
                         MessageButtons::YesNoCancel, Answer::Cancel);
        if (answer == Answer::Yes)
            break;
        if (answer != Answer::No)
            return;
    }
    // Only a failed write shows a message; a successful export is silent.
    const Result<> written = ConfigFile::writeBytes(path, exportChannelTable(doc, table));
    if (!written)
        prompter.ask(
            Message{joinLines({QStringLiteral("The channels were not exported:"), written.error()}),
                    ExportTitle, MessageIcon::None});
}

void importChannels(Document& doc, Prompter& prompter, const ChannelTable& table,
                    const QString& folder) {
    const QString path = prompter.openFileName(ImportTitle, startFolder(doc, folder),
                                               CsvFilter + QStringLiteral(";;All Files (*)"));
    if (path.isEmpty())
        return;
    const Result<QByteArray> file = TableFile::read(path);
    // A read failure names the path with the platform's native separators.
    if (!file) {
        prompter.ask(Message{
            joinLines({QStringLiteral("The channels were not imported:"),
                       QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.error())}),
            ImportTitle, MessageIcon::None});
        return;
    }
    const ChannelImport result = importChannelTable(doc, table, file.value());

    QStringList lines;
    QString detail;
    // Any error means importChannelTable left the document as it was, so only the errors are
    // listed, under a Critical icon.
    if (!result.ok()) {
        lines << QStringLiteral("The channels were not imported; nothing was changed.");
        listNotes(result.errors, &lines, &detail);
        prompter.ask(Message{joined(lines), ImportTitle, MessageIcon::Critical}, MessageButtons::Ok,
                     std::nullopt, detail);
        return;
    }
    lines << (result.channels == 1 ? QStringLiteral("1 channel imported.")
                                   : QStringLiteral("%1 channels imported.").arg(result.channels));
    listNotes(result.warnings, &lines, &detail);
    // The exclamation icon appears only when the editor's rules raised warnings.
    prompter.ask(Message{joined(lines), ImportTitle,
                         result.warnings.isEmpty() ? MessageIcon::None : MessageIcon::Exclamation},
                 MessageButtons::Ok, std::nullopt, detail);
}
