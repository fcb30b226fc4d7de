#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Document;
struct ModelProfile;

namespace Cli {

enum Exit { Ok = 0, Failure = 1, Usage = 2 };

// One line on stderr; the failure exit status.
int fail(const QString& message);
// The problem and the command's usage on stderr; the usage exit status.
int usageError(const QString& problem, const QString& usage);
void printOut(const QString& text);

// The model named by --model, else the one the file's extension names. Empty result and a
// one-line reason when neither tells, or when --model contradicts the extension.
const ModelProfile* modelFor(const QString& modelOption, const QString& path, QString* error);

// True when both paths name one existing file.
bool sameFile(const QString& a, const QString& b);
// Why OUT must not be written (a folder, pipe or device of that name), or an empty text. Asked
// before the work, so a refused output costs no transfer and no drawing.
QString outputProblem(const QString& path);

// The configuration in path as the program holds it after opening the file (started with no
// stored settings): the image and every variable derived from it. Null, with a one-line reason,
// when the model cannot be told or the file cannot be read.
std::unique_ptr<Document> openConfiguration(const QString& path, const QString& modelOption,
                                            QString* error);

} // namespace Cli

// The commands. Each takes the arguments after its name and returns the exit status.
struct CliCommand {
    QString name;
    QString summary;
    QString usage;
    int (*run)(const QStringList& args);
    bool drawsPages = false; // needs QtGui (fonts, PDF): runs with a GUI application
};

CliCommand newCommand();
CliCommand showCommand();
CliCommand hexdumpCommand();
CliCommand printCommand();
CliCommand exportCsvCommand();
CliCommand importCsvCommand();
CliCommand diffCommand();
