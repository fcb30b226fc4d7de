#pragma once

#include "models/channel_rules.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

class CommonDataRules;
class Document;

// One line of the common-data section: a control's caption and what the control shows.
struct ReportField {
    QString label; // empty: the value is a label of the form with its own caption
    QString value;
    bool enabled = true; // false: the form shows the control disabled
};

// A column of the channel table: the editor's heading over it.
struct ReportColumn {
    QString heading;
    bool check = false; // a check-box column: each cell holds the check mark or nothing
};

// What one control of a channel row shows.
struct ReportCell {
    QString text;
    bool enabled = true;
};

// The printout as data: what the two forms show of a configuration, taken from the same core
// functions the forms fill themselves from, so the paper cannot disagree with the screen.
struct PrintReport {
    // The header of every page.
    QString program;    // "LMD470  Programmer 1.0.11"
    QString radioModel; // "LMD-472" for a full-duplex LMD-470
    QString radioName;  // as the name box shows it (leading blanks too), without trailing ones
    QString fileName;   // the file's name (no folder); empty when the data is not from a file
    bool fileChanged = false; // the data differs from what that file holds
    QDateTime printedAt;

    // Section 1: the common-data form.
    QString commonTitle;
    QVector<ReportField> common;

    // Section 2: the channel form, one row per channel shown.
    QString channelTitle;
    QVector<ReportColumn> columns;
    QVector<QVector<ReportCell>> rows;

    // The text of a checked box; an unchecked one prints nothing.
    static QString checkMark() { return QStringLiteral("\u2713"); }
    // The header's file entry: the name, and whether the paper shows the file or edits since.
    QString fileText() const {
        return fileChanged ? fileName + QStringLiteral(" (changed since saved)") : fileName;
    }
    // "2026-05-04 14:07": one form for every locale, as paperwork wants it.
    QString printedText() const { return printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }
};

// A model's report: each program passes its own (see ModelKit), so shared code never asks
// which model it is. Building reads the document only: nothing the forms repair on opening is
// written back.
using ReportBuilder = std::function<PrintReport(const Document&, const QDateTime& printedAt)>;

// What the two forms show of a configuration, from the rules of the model's common-data form
// and channel editor over a copy of doc: the header, the common data, the channel rows shown
// (a list and the NAC box that takes its place share one column), under the editor's caption.
// A full-duplex build prints under its own model name.
PrintReport printReport(const Document& doc, const QDateTime& printedAt,
                        const CommonDataRules& commonRules, const ChannelRules& channelRules);
