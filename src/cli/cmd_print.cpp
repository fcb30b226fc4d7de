/*
 * Implements print, which writes a configuration's printout as a PDF with no display needed.
 * pageSizeFor turns the --page-size option into a QPageSize. runPrint validates the page size, the
 * model and the output path before opening the file. It then builds a PrintReport stamped with the
 * current time and draws it with ReportPainter into a QPdfWriter on a QSaveFile. OUT is replaced
 * only when drawing and committing both succeed.
 */
#include "cli/cli_common.h"
#include "cli/command_line.h"

#include "image/local_file.h"
#include "kits/model_kits.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "print/report_painter.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <optional>

namespace {
const char* const Usage =
    "Usage: lmdtool print [--model %1] [--page-size a4|letter] FILE -o OUT.pdf\n"
    "Writes the printout of FILE as a PDF: the common data and the channel table as the\n"
    "programs print them. Needs no display. The page size defaults to the locale's paper\n"
    "(letter in the US, else A4).\n";

QString usage() {
    return QString::fromLatin1(Usage).arg(Cli::modelNames(QStringLiteral("|")));
}

// An empty name falls back to the locale: Letter for the US measurement system, A4 otherwise. "A4"
// and "LETTER" match in any case, and any other name gives nullopt, which the caller turns into a
// usage error.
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

int runPrint(const Cli::Arguments& line) {
    using Cli::Option;
    const QString path = line.files().constFirst();
    const QString out = line.output();
    const std::optional<QPageSize> pageSize = pageSizeFor(line.value(Option::PageSize));
    if (!pageSize)
        return line.usageError(QStringLiteral("unknown page size '%1' (use a4 or letter)")
                                   .arg(line.value(Option::PageSize)));

    const QString model = line.value(Option::Model);
    // Resolving the model early makes an unknown model or extension fail before the output checks.
    // The value itself is not kept, since openConfiguration resolves it again.
    if (const Result<const ModelProfile*> known = Cli::modelFor(model, path); !known)
        return Cli::fail(known.error());
    // A slip of the keyboard must not turn the configuration into its own printout.
    if (LocalFile::sameFile(path, out))
        return Cli::fail(
            QStringLiteral("%1: the output would replace the configuration file").arg(out));
    if (const Result<> allowed = LocalFile::checkOutput(out); !allowed)
        return Cli::fail(allowed.error());

    // As the program would print it just after opening the file: the data is the file's.
    const Result<std::unique_ptr<Document>> doc = Cli::openConfiguration(path, model);
    if (!doc)
        return Cli::fail(doc.error());
    // The profile is taken from the opened document, because that is the model the data belongs
    // to.
    const ModelProfile* profile = &doc.value()->profile();
    const PrintReport report =
        ModelKits::of(*profile).printReport(*doc.value(), QDateTime::currentDateTime());

    // The PDF replaces OUT only when it is complete.
    QSaveFile target(out);
    if (!target.open(QIODevice::WriteOnly))
        return Cli::fail(QStringLiteral("%1: %2").arg(out, target.errorString()));
    bool drawn = false;
    {
        QPdfWriter writer(&target);
        writer.setCreator(profile->mainCaption + QLatin1Char(' ') + profile->version);
        writer.setTitle(report.radioModel + QLatin1Char(' ') + report.radioName);
        // 12.7 mm margins on every side; the page starts portrait and ReportPainter may turn it.
        QPageLayout layout(*pageSize, QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                           QPageLayout::Millimeter);
        layout.setOrientation(ReportPainter::preferredOrientation(report, layout));
        writer.setPageLayout(layout);
        drawn = ReportPainter::print(report, writer);
    }
    if (!drawn) {
        // Cancelling leaves any existing OUT as it was.
        target.cancelWriting();
        return Cli::fail(QStringLiteral("%1: the printout could not be drawn").arg(out));
    }
    // The commit itself can fail, for example on a full disk, and its error is reported with OUT's
    // name.
    if (!target.commit())
        return Cli::fail(QStringLiteral("%1: %2").arg(out, target.errorString()));
    return Cli::Ok;
}
} // namespace

CliCommand printCommand() {
    return {QStringLiteral("print"), QStringLiteral("write the printout of a file as a PDF"),
            Cli::Syntax(usage(), {Cli::Option::Model, Cli::Option::PageSize, Cli::Option::Output})
                .files(1, 1, QStringLiteral("give exactly one FILE"))
                .output(QStringLiteral("no output file (-o OUT.pdf)")),
            runPrint, true};
}
