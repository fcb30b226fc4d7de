#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <limits>

// Comma-separated tables as spreadsheets read and write them (RFC 4180): fields with a comma, a
// quote, a line break or a blank at either end are quoted, quotes inside doubled.
namespace CsvText {

struct Record {
    int line = 0; // the line of the text the record starts on, from 1
    QStringList fields;
};

struct Table {
    QVector<Record> records;
    int recordCount = 0; // the records read, also those past the kept ones
    QString error;       // empty when the text could be read
    bool ok() const { return error.isEmpty(); }
};

// Reads a table: UTF-8 with or without a byte-order mark (text that is not UTF-8 is taken as
// Windows-1252, as older spreadsheets save it), lines ended by CR LF, LF or CR. A record whose
// fields are all blank (an empty line, a spreadsheet's row of empty cells) carries nothing and
// is left out. The first maxRecords records are kept; the rest are only counted, so a text of
// any length costs no more memory than those. A quote left open at the end is an error naming
// the line it opened on.
// A spreadsheet's copy of cells is the same text with tabs for commas (separator '\t').
Table parse(const QByteArray& bytes, int maxRecords = std::numeric_limits<int>::max(),
            QChar separator = QLatin1Char(','));

// One record as a line, without its line end.
QString line(const QStringList& fields);
// Records as UTF-8, each ended by CR LF.
QByteArray write(const QVector<QStringList>& records);

} // namespace CsvText
