#include "print/print_command.h"

#include "forms/prompter.h"
#include "models/document.h"
#include "print/report_painter.h"

#include <QMarginsF>
#include <QPrinter>

namespace {
// Whatever path the command takes, the help topic is "~ABOUT" again when it ends.
class HelpTopicScope {
public:
    HelpTopicScope(Document& doc, const QString& topic) : doc_(doc) { doc_.helpTopic = topic; }
    ~HelpTopicScope() { doc_.helpTopic = QStringLiteral("~ABOUT"); }

private:
    Document& doc_;
};
} // namespace

void printConfiguration(Document& doc, Prompter& prompter, const ReportBuilder& buildReport) {
    HelpTopicScope topic(doc, QStringLiteral("~PRINT"));
    PrintReport report = buildReport(doc, QDateTime::currentDateTime());

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.radioModel + QLatin1Char(' ') + report.radioName.trimmed());
    printer.setCreator(report.program);
    printer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    // The dialog opens on the orientation the channel table needs; the user may change it, and
    // the table then shrinks to fit.
    printer.setPageOrientation(ReportPainter::preferredOrientation(report, printer.pageLayout()));
    if (!prompter.printerSetup(printer))
        return;
    report.printedAt = QDateTime::currentDateTime();
    ReportPainter::print(report, printer);
}
