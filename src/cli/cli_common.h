#pragma once

#include "cli/command_line.h"
#include "image/result.h"

#include <QString>
#include <QStringList>
#include <functional>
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

// The models as lmdtool's texts name them, from the list of models: their lmdtool names as
// --model takes them ("lmd470|lmdd470", "lmd470 or lmdd470"), their extensions (".L47 or
// .D47"), and each model by what describe() makes of it, listed as a sentence does ("a, b and
// c" with last " and ").
QString modelNames(const QString& separator);
QString spokenModelNames();
QString spokenExtensions();
QString listModels(const std::function<QString(const ModelProfile&)>& describe,
                   const QString& last);

// The model whose files have the extension (without its dot, any case); null: none.
const ModelProfile* profileByExtension(const QString& extension);

// "unknown model 'NAME' (use lmd470 or lmdd470)"
QString unknownModel(const QString& name);

// The model named by --model, else the one the file's extension names. A failure with a
// one-line reason when neither tells, or (FailureKind::Contradiction) when --model contradicts
// the extension.
Result<const ModelProfile*> modelFor(const QString& modelOption, const QString& path);

// The configuration in path as the program holds it after opening the file (started with no
// stored settings): the image and every variable derived from it. A failure, with a one-line
// reason, when the model cannot be told or the file cannot be read.
Result<std::unique_ptr<Document>> openConfiguration(const QString& path,
                                                    const QString& modelOption);

} // namespace Cli

// The commands. main() parses each command's arguments against its syntax (a usage error ends
// there) and hands them to run, which returns the exit status.
struct CliCommand {
    QString name;
    QString summary;
    Cli::Syntax syntax;
    int (*run)(const Cli::Arguments& line);
    bool drawsPages = false; // needs QtGui (fonts, PDF): runs with a GUI application
};

CliCommand newCommand();
CliCommand showCommand();
CliCommand hexdumpCommand();
CliCommand printCommand();
CliCommand exportCsvCommand();
CliCommand importCsvCommand();
CliCommand diffCommand();
CliCommand checkCommand();
