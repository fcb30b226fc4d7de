#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

class QIODevice;

// The program's help text: topics introduced by key lines that start with "~". The file is
// opened once at start-up and stays open; each lookup rewinds it.
class HelpFile {
public:
    // False when the file is missing or cannot be read; errorString() then says why.
    bool open(const QString& path);
    // Opens name from the first of folders that holds it: the program's own folder before an
    // installation's data folder. Empty folder names are passed over.
    bool openIn(const QStringList& folders, const QString& name);
    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }
    QString errorString() const { return error_; }

    // The lines of the topic whose key line starts with key (exact, case included; the first
    // such line in the file wins), up to the next "~" line or the end. Empty when not found.
    QStringList topicLines(const QString& key);
    static QStringList topicLines(QIODevice& device, const QString& key);

private:
    QFile file_;
    QString error_;
};
