#pragma once

#include <QString>

class AppSettings;
class Document;
class Prompter;

// File > Open and File > Save: the dialogs, questions and messages around a configuration file.
// The caller closes the child windows first. Both name their help topic while they run and
// return it to "~ABOUT" on every path. A file opened or saved goes to the front of the
// recent-files list.
class FileCommands {
public:
    FileCommands(Document& doc, Prompter& prompter, AppSettings& settings,
                 const QString& dialogFolder);

    // True when the image was replaced by the file's contents.
    bool open();
    // Open without the dialog, for a file named on the command line or handed over by a second
    // start: the same checks, questions and messages as open().
    bool openPath(const QString& path);
    // Open of a recent-files entry. A file that is gone is taken off the list, with a message.
    bool openRecent(const QString& path);
    // True when the image was written to a file.
    bool save();

    // The folder the dialogs start in: the program's own, unless the program is installed
    // where the user may not write; then the user's documents folder, or the home folder when
    // there is no documents folder the user may write.
    static QString dialogFolder(const QString& programDir);
    // The file name Save proposes for a radio name: the name trimmed, with the characters
    // that cannot appear in a file name (or would lead into another folder) replaced by "_".
    static QString proposedBaseName(const QString& radioName);

private:
    bool load(const QString& path);
    QString filter(const QString& description) const;

    Document& doc_;
    Prompter& prompter_;
    AppSettings& settings_;
    QString folder_;
};
