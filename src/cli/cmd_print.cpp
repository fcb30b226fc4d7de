#include "cli/cli_common.h"
#include "cli/model_parts.h"

#include "models/document.h"
#include "models/model_profile.h"
#include "print/report_painter.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <optional>

namespace {
const char* const Usage =
    "Usage: lmdtool print [--model lmd470|lmdd470] [--page-size a4|letter] FILE -o OUT.pdf\n"
    "Writes the printout of FILE as a PDF: the common data and the channel table as the\n"
    "programs print them. Needs no display. The page size defaults to the locale's paper\n"
    "(letter in the US, else A4).\n";

std::optional<QPageSize> pageSizeFor(const QString& name) {
    if (name.isEmpty())
        return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                             ? QPageSize::Letter
                             : QPageSize::A4);
    if (name.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A4);
    if (name.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::Letter);
    return std::nullopt;
}

int runPrint(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("model"), QString(), QStringLiteral("model")});
    parser.addOption({QStringLiteral("page-size"), QString(), QStringLiteral("size")});
    parser.addOption(
        {{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("OUT")});
    if (!parser.parse(QStringList(QStringLiteral("lmdtool")) + args))
        return Cli::usageError(parser.errorText(), QString::fromLatin1(Usage));
    if (parser.positionalArguments().size() != 1)
        return Cli::usageError(QStringLiteral("give exactly one FILE"), QString::fromLatin1(Usage));
    const QString path = parser.positionalArguments().constFirst();
    const QString out = parser.value(QStringLiteral("o"));
    if (out.isEmpty())
        return Cli::usageError(QStringLiteral("no output file (-o OUT.pdf)"),
                               QString::fromLatin1(Usage));
    const std::optional<QPageSize> pageSize =
        pageSizeFor(parser.value(QStringLiteral("page-size")));
    if (!pageSize)
        return Cli::usageError(QStringLiteral("unknown page size '%1' (use a4 or letter)")
                                   .arg(parser.value(QStringLiteral("page-size"))),
                               QString::fromLatin1(Usage));

    QString error;
    if (!Cli::modelFor(parser.value(QStringLiteral("model")), path, &error))
        return Cli::fail(error);
    // A slip of the keyboard must not turn the configuration into its own printout.
    if (Cli::sameFile(path, out))
        return Cli::fail(
            QStringLiteral("%1: the output would replace the configuration file").arg(out));
    if (const QString problem = Cli::outputProblem(out); !problem.isEmpty())
        return Cli::fail(problem);

    // As the program would print it just after opening the file: the data is the file's.
    const auto doc = Cli::openConfiguration(path, parser.value(QStringLiteral("model")), &error);
    if (!doc)
        return Cli::fail(error);
    const ModelProfile* profile = &doc->profile();
    const PrintReport report = modelParts(*profile).printReport(*doc, QDateTime::currentDateTime());

    // The PDF replaces OUT only when it is complete.
    QSaveFile target(out);
    if (!target.open(QIODevice::WriteOnly))
        return Cli::fail(QStringLiteral("%1: %2").arg(out, target.errorString()));
    bool drawn = false;
    {
        QPdfWriter writer(&target);
        writer.setCreator(profile->mainCaption + QLatin1Char(' ') + profile->version);
        writer.setTitle(report.radioModel + QLatin1Char(' ') + report.radioName);
        QPageLayout layout(*pageSize, QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                           QPageLayout::Millimeter);
        layout.setOrientation(ReportPainter::preferredOrientation(report, layout));
        writer.setPageLayout(layout);
        drawn = ReportPainter::print(report, writer);
    }
    if (!drawn) {
        target.cancelWriting();
        return Cli::fail(QStringLiteral("%1: the printout could not be drawn").arg(out));
    }
    if (!target.commit())
        return Cli::fail(QStringLiteral("%1: %2").arg(out, target.errorString()));
    return Cli::Ok;
}
} // namespace

CliCommand printCommand() {
    return {QStringLiteral("print"), QStringLiteral("write the printout of a file as a PDF"),
            QString::fromLatin1(Usage), runPrint, true};
}
