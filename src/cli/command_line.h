#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Cli {

// The options of lmdtool's commands; a command takes those its syntax lists.
enum class Option { Model, Output, Json, All, PageSize, Band, Port, Yes, NoBackup, Force };

// What a command takes on its command line, and the words of its usage errors. Without
// files(), the command takes no FILE argument; without output(), -o may be left out.
struct Syntax {
    Syntax(QString usageText, QVector<Option> optionList)
        : usage(std::move(usageText)), options(std::move(optionList)) {}
    // From min to max FILE arguments (max -1: no limit); problem names another count.
    Syntax& files(int min, int max, QString problem) {
        minFiles = min;
        maxFiles = max;
        wrongFileCount = std::move(problem);
        return *this;
    }
    // -o is needed; problem names it missing.
    Syntax& output(QString problem) {
        noOutput = std::move(problem);
        return *this;
    }

    QString usage; // printed after every usage error and by --help
    QVector<Option> options;
    int minFiles = 0;
    int maxFiles = 0; // 0: any argument is "unexpected"
    QString wrongFileCount;
    QString noOutput;
};

// A command's arguments, parsed against its syntax. A usage error (an unknown option, a
// missing value, the wrong number of files, no -o where one is needed) is printed with the
// usage at once; the command then returns Cli::Usage.
class Arguments {
public:
    Arguments(const QStringList& args, const Syntax& syntax);

    explicit operator bool() const { return ok_; }

    bool isSet(Option option) const;
    QString value(Option option) const;
    const QStringList& files() const { return files_; }
    QString output() const { return value(Option::Output); }

    // A usage error found after parsing: the problem and the usage on stderr; Cli::Usage.
    int usageError(const QString& problem) const;

private:
    Syntax syntax_;
    QCommandLineParser parser_;
    QStringList files_;
    bool ok_ = false;
};

} // namespace Cli
