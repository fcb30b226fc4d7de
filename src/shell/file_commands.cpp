#include "shell/file_commands.h"

#include "forms/prompter.h"
#include "image/config_file.h"
#include "image/local_file.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "shell/shell_text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString AboutTopic = QStringLiteral("~ABOUT");

// Whatever path a command takes, the help topic is "~ABOUT" again when it ends.
class HelpTopicScope {
public:
    HelpTopicScope(Document& doc, const QString& topic) : doc_(doc) { doc_.helpTopic = topic; }
    ~HelpTopicScope() { doc_.helpTopic = AboutTopic; }

private:
    Document& doc_;
};
} // namespace

FileCommands::FileCommands(Document& doc, Prompter& prompter, AppSettings& settings,
                           const QString& dialogFolder)
    : doc_(doc), prompter_(prompter), settings_(settings), folder_(dialogFolder) {}

QString FileCommands::dialogFolder(const QString& programDir) {
    const QFileInfo info(programDir);
    if (info.isDir() && info.isWritable())
        return programDir;
    // The documents folder is named whether it exists or not; a proposed name in a folder that
    // is missing could not be saved.
    const QFileInfo documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!documents.filePath().isEmpty() && documents.isDir() && documents.isWritable())
        return documents.filePath();
    return QDir::homePath();
}

QString FileCommands::proposedBaseName(const QString& radioName) {
    return ConfigFile::safeBaseName(radioName);
}

QString FileCommands::filter(const QString& description) const {
    const QString ext = doc_.profile().fileExtension;
    // Both spellings, so lower-case files show on case-sensitive file systems too.
    return QStringLiteral("%1 (*.%2 *.%3)").arg(description, ext.toUpper(), ext.toLower());
}

bool FileCommands::open() {
    HelpTopicScope topic(doc_, QStringLiteral("~LOAD FILE"));

    const QString path = prompter_.openFileName(QStringLiteral("Open"), folder_,
                                                filter(doc_.profile().openFilterDescription));
    if (path.isEmpty())
        return false;
    return load(path);
}

bool FileCommands::openPath(const QString& path) {
    HelpTopicScope topic(doc_, QStringLiteral("~LOAD FILE"));
    return load(path);
}

bool FileCommands::openRecent(const QString& path) {
    HelpTopicScope topic(doc_, QStringLiteral("~LOAD FILE"));
    if (!LocalFile::exists(path)) {
        settings_.removeRecentFile(path);
        prompter_.ask(FileText::recentGone(LocalFile::displayName(path)));
        return false;
    }
    return load(path);
}

bool FileCommands::load(const QString& path) {
    const ModelProfile& profile = doc_.profile();
    const LocalFile::Contents kind = LocalFile::check(path);
    if (kind.status == LocalFile::Status::NotFound) {
        prompter_.ask(FileText::notFound());
        return false;
    }
    if (!ConfigFile::hasExtension(path, profile.fileExtension)) {
        prompter_.ask(FileText::wrongType());
        return false;
    }
    // A folder, a named pipe or a device is no configuration, whatever the user answers.
    if (kind.status == LocalFile::Status::NotRegular) {
        prompter_.ask(FileText::notLoaded(kind.error));
        return false;
    }
    // No is the default: Open clears the undo history, so the data would be gone for good.
    if (!doc_.dataSaved &&
        prompter_.ask(FileText::loadAnyway(), MessageButtons::YesNo, Answer::No) != Answer::Yes)
        return false;

    // A short, vanished or unreadable file leaves the image, the band and DataSaved as they were.
    if (const Result<> opened = openConfiguration(doc_, path); !opened) {
        prompter_.ask(opened.kind() == FailureKind::NotFound ? FileText::notFound()
                                                             : FileText::notLoaded(opened.error()));
        return false;
    }
    settings_.addRecentFile(path);
    return true;
}

bool FileCommands::save() {
    HelpTopicScope topic(doc_, QStringLiteral("~SAVE FILE"));
    const ModelProfile& profile = doc_.profile();
    const QString ext = profile.fileExtension;
    const QString initial = QDir(folder_).filePath(proposedBaseName(doc_.image.radioNameText()) +
                                                   QLatin1Char('.') + ext);

    QString path;
    for (;;) {
        path = prompter_.saveFileName(QStringLiteral("Save As"), initial,
                                      filter(profile.saveFilterDescription), ext);
        if (path.isEmpty())
            return false;
        if (!QFileInfo::exists(path))
            break;
        const Answer answer =
            prompter_.ask(FileText::overwrite(), MessageButtons::YesNoCancel, Answer::Cancel);
        if (answer == Answer::Yes)
            break;
        if (answer != Answer::No)
            return false;
    }

    // Written to a temporary file and renamed over the target only when complete, so a full
    // disk or a crash never leaves a damaged file and the old one survives a failed write.
    if (const Result<> written = ConfigFile::write(path, doc_.image); !written) {
        prompter_.ask(FileText::notSaved(written.error()));
        return false;
    }
    doc_.filePath = path;
    doc_.markSaved();
    settings_.addRecentFile(path);
    return true;
}
