/*
 * Reads and writes comma-separated text. parse decodes the bytes, then walks them one character at
 * a time, keeping three flags (inside quotes, field started, record blank) and a line count, with
 * closures that end a field or a record and hold them only while under maxRecords. line and write
 * go the other way, quoting a field only when it needs it.
 */
#include "exchange/csv_text.h"

#include <QStringDecoder>

namespace CsvText {

namespace {

QString decode(const QByteArray& bytes) {
    // Stateless decoding takes the bytes in one piece; if any sequence is invalid UTF-8, the whole
    // text is decoded again below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    // Latin-1 is the fallback where Qt offers no windows-1252 decoder.
    return windows.isValid() ? QString(windows.decode(bytes)) : QString::fromLatin1(bytes);
}

bool needsQuotes(const QString& field) {
    // An empty field is written as nothing between commas, which reads back as an empty field.
    if (field.isEmpty())
        return false;
    // Blanks at either end are quoted, so a reader that trims unquoted fields keeps them.
    if (field.front().isSpace() || field.back().isSpace())
        return true;
    for (const QChar c : field) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return true;
    }
    return false;
}

} // namespace

Table parse(const QByteArray& bytes, int maxRecords, QChar separator) {
    QString text = decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    Table table;
    Record record;
    QString field;
    bool quoted = false;  // inside a quoted field
    bool started = false; // the current field has a character or a quote
    bool blank = true;    // every field of the record so far is blank
    int line = 1;
    int quoteLine = 0;
    record.line = 1;

    // Past the kept records the text is only read through: nothing of it is held.
    auto keeping = [&] { return table.records.size() < maxRecords; };
    auto add = [&](QChar c) {
        // A field of spaces leaves blank set, so a line such as " , ," is dropped like an empty
        // one.
        if (!c.isSpace())
            blank = false;
        if (keeping())
            field += c;
        started = true;
    };
    auto endField = [&] {
        if (keeping())
            record.fields << field;
        field.clear();
        started = false;
    };
    auto endRecord = [&] {
        endField();
        if (!blank) {
            ++table.recordCount;
            if (keeping())
                table.records << record;
        }
        record = Record();
        blank = true;
    };

    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes is one literal quote; i skips the second.
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    add(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A CR LF inside quotes is counted once, at its LF; a lone CR counts by itself, so
                // line matches the reader's line numbers.
                if (c == QLatin1Char('\n') ||
                    (c == QLatin1Char('\r') && !(i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))))
                    ++line;
                add(c);
            }
            continue;
        }
        // A quote opens a quoted field only at its start; started stays set after it closes, so a
        // later quote is kept as text.
        if (c == QLatin1Char('"') && !started) {
            quoted = started = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF is one line end, not two.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            record.line = ++line;
        } else {
            // A quote inside an unquoted field, or text after a closing quote, is kept as it
            // stands: spreadsheets write neither, and nothing is lost.
            add(c);
        }
    }
    if (quoted) {
        table.error = QStringLiteral("line %1: a quoted field is not closed").arg(quoteLine);
        // Nothing read so far is returned when a quote is left open.
        table.records.clear();
        table.recordCount = 0;
        return table;
    }
    // The last line may end without a line end.
    if (started || !blank)
        endRecord();
    return table;
}

QString line(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields) {
        if (needsQuotes(f)) {
            QString q = f;
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            out << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out << f;
        }
    }
    // Records are always joined by commas, whatever separator parse was given.
    return out.join(QLatin1Char(','));
}

QByteArray write(const QVector<QStringList>& records) {
    QString text;
    for (const QStringList& r : records)
        text += line(r) + QStringLiteral("\r\n");
    return text.toUtf8();
}

} // namespace CsvText
