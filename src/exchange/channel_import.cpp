#include "exchange/channel_import.h"

#include "common_data/common_data_rules.h"
#include "exchange/channel_table.h"
#include "exchange/csv_text.h"
#include "models/document.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

constexpr int MaxChannels = ImageOffset::RecordCount;

QString messageText(const QList<Message>& messages) {
    QStringList parts;
    for (const Message& m : messages)
        parts << QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return parts.join(QLatin1Char(' '));
}

// What an escape shows of a character that would break a message's line or hide in it.
QString escaped(char32_t c) {
    switch (c) {
    case '\\':
        return QStringLiteral("\\\\");
    case '"':
        return QStringLiteral("\\\"");
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    switch (QChar::category(c)) {
    case QChar::Other_Control:
        if (c < 0x100)
            return QStringLiteral("\\x") +
                   QStringLiteral("%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
        break;
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        break;
    default:
        return {};
    }
    const int width = c > 0xFFFF ? 8 : 4;
    return (width == 8 ? QStringLiteral("\\U") : QStringLiteral("\\u")) +
           QStringLiteral("%1").arg(uint(c), width, 16, QLatin1Char('0')).toUpper();
}

// A cell's text as a message quotes it: at most 40 of its characters, with line breaks,
// control and format characters escaped, so that every message is one line of sensible length
// whatever the cell holds.
QString quotedValue(const QString& value) {
    constexpr int Shown = 40;
    QString out(QLatin1Char('"'));
    int characters = 0;
    int i = 0;
    const int n = int(value.size());
    for (; i < n && characters < Shown; ++characters) {
        char32_t c = value.at(i).unicode();
        int units = 1;
        if (value.at(i).isHighSurrogate() && i + 1 < n && value.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(value.at(i), value.at(i + 1));
            units = 2;
        }
        const QString escape = escaped(c);
        if (escape.isEmpty())
            out += value.mid(i, units);
        else
            out += escape;
        i += units;
    }
    if (i < n) {
        // The rest is left out; the length says how much there was.
        for (int j = i; j < n; ++j) {
            if (!(value.at(j).isLowSurrogate() && j > 0 && value.at(j - 1).isHighSurrogate()))
                ++characters;
        }
        return out + QStringLiteral("\u2026\" (%1 characters)").arg(characters);
    }
    return out + QLatin1Char('"');
}

// The value meant for one control, read from a table cell.
struct CellEntry {
    QString text;         // frequency and NAC boxes: the text the box would hold
    int index = -1;       // lists: the position chosen
    bool checked = false; // check boxes
};

// The rows of one import, each run through the editor's rules.
class RowImport {
public:
    // given: by column, whether the rows give its cell; a cell not given is left as it is.
    RowImport(ChannelRules& rules, const ChannelTable& table, const QVector<TableColumn>& columns,
              const QVector<bool>& given, ChannelImport& result)
        : rules_(rules), table_(table), columns_(columns), given_(given), result_(result) {
        for (int j = 0; j < columns_.size(); ++j) {
            for (int c : columns_[j].controls) {
                if (c >= columnOf_.size())
                    columnOf_.resize(c + 1, -1);
                columnOf_[c] = j;
            }
        }
    }

    // Row k from the texts of its columns (in the order of columns); false when it has errors.
    bool run(int k, int line, const QStringList& texts) {
        k_ = k;
        line_ = line;
        texts_ = texts;
        entered_.clear();
        before_.clear();
        failed_.clear();

        const int lead = table_.leadControl >= 0 && table_.leadControl < columnOf_.size() &&
                                 given_.value(columnOf_[table_.leadControl])
                             ? table_.leadControl
                             : -1;
        boxEntries_ = RowEntries(rules_.columnCount());
        typed_ = RowEntries(rules_.columnCount());
        if (lead >= 0 && enter(lead) == Step::Failed)
            return false;
        // Of a list and its NAC box, the one the row now shows takes the cell.
        const QVector<ShownCell> shown = rules_.row(k);
        active_.clear();
        for (int j = 0; j < columns_.size(); ++j) {
            if (!given_.value(j))
                continue;
            const TableColumn& column = columns_[j];
            int control = column.controls.first();
            for (int c : column.controls) {
                if (shown[c].visible) {
                    control = c;
                    break;
                }
            }
            active_ << control;
        }
        // The boxes' texts first: a frequency entry reads both boxes of its row.
        bool ok = true;
        for (int c : active_) {
            if (shown[c].kind != ShownCell::Kind::Entry)
                continue;
            const BoxReading reading = table_.readBox(c, textOf(c), shown[c].text);
            boxEntries_[c] = reading.text;
            if (!reading.problem.isEmpty()) {
                error(c, reading.problem);
                ok = false;
            }
        }
        if (!ok)
            return false;

        // The cells in the form's order. A control that the row keeps disabled waits: another
        // cell may enable it (PL encode the transmit code, encryption the key), as the
        // technician checks the box before picking the code.
        QVector<int> waiting;
        for (int c : active_) {
            if (c == lead)
                continue;
            const Step step = enter(c);
            ok = step != Step::Failed && ok;
            if (step == Step::Waits)
                waiting << c;
        }
        for (bool progress = ok; progress && !waiting.isEmpty();) {
            progress = false;
            QVector<int> still;
            for (int c : waiting) {
                const Step step = enter(c);
                if (step == Step::Failed)
                    return false;
                if (step == Step::Waits)
                    still << c;
                else
                    progress = true;
            }
            waiting = still;
        }
        if (!ok)
            return false;
        // The changed controls are left in tab order, with the whole row in place.
        for (int c : orderedEntered()) {
            if (!leave(c))
                return false;
        }
        // A check may have changed another control of the row (leaving dual tone turns PL
        // encode on): such a control is entered again, as the technician would mend it. One
        // that stays disabled may be open to an entry once the editor is opened again.
        bool reopened = false;
        for (int pass = 0; pass < 4; ++pass) {
            const QVector<int> differing = differingControls();
            if (differing.isEmpty())
                break;
            bool any = false;
            for (int c : differing) {
                bool entered = false;
                const Step step = enter(c, &entered);
                if (step == Step::Failed || (entered && !leave(c)))
                    return false;
                any = any || entered;
            }
            if (!any) {
                if (reopened)
                    break;
                // The editor closed and opened again: what its rules kept beside the records
                // is as opening decides.
                rules_.document().rowStates.fill(0);
                typed_.fill(QString());
                reopened = true;
            }
        }
        return showsTheTable();
    }

private:
    enum class Step { Done, Waits, Failed };

    QString textOf(int control) const { return texts_[columnOf_[control]]; }

    // The cell's text as an entry for its control as the row shows it now; false with a
    // problem when the control cannot take it.
    bool parse(const ShownCell& cell, int control, CellEntry* entry, QString* problem) const {
        const QString text = textOf(control).trimmed();
        switch (cell.kind) {
        case ShownCell::Kind::Label: {
            bool ok = false;
            if (text.toInt(&ok) != k_ + 1 || !ok) {
                *problem =
                    QStringLiteral("this row is channel %1: the rows are the channels in order")
                        .arg(k_ + 1);
                return false;
            }
            return true;
        }
        case ShownCell::Kind::Check:
            if (text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ||
                text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0) {
                entry->checked = true;
                return true;
            }
            if (text.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ||
                text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0) {
                entry->checked = false;
                return true;
            }
            *problem = QStringLiteral("must be Y or N");
            return false;
        case ShownCell::Kind::List:
            if (text.isEmpty() && cell.index < 0)
                return true; // nothing selected, and nothing asked for
            entry->index = listPosition(cell.entries, text);
            if (entry->index < 0) {
                *problem = QStringLiteral("not in the list");
                return false;
            }
            return true;
        case ShownCell::Kind::Entry: {
            const BoxReading reading = table_.readBox(control, text, cell.text);
            entry->text = reading.text;
            *problem = reading.problem;
            return problem->isEmpty();
        }
        }
        return false;
    }

    static bool shows(const ShownCell& cell, const CellEntry& entry) {
        switch (cell.kind) {
        case ShownCell::Kind::Label:
            return true;
        case ShownCell::Kind::Check:
            return cell.checked == entry.checked;
        case ShownCell::Kind::List:
            return cell.index == entry.index;
        case ShownCell::Kind::Entry:
            return cell.text == entry.text;
        }
        return true;
    }

    // The control's entry, when it differs from what the row shows and the row lets the
    // control take it (entered: whether the editor's rule ran). A control that already has its
    // error is not tried again.
    Step enter(int c, bool* entered = nullptr) {
        if (failed_.contains(c))
            return Step::Failed;
        const ShownCell cell = rules_.row(k_)[c];
        CellEntry entry;
        QString problem;
        if (!parse(cell, c, &entry, &problem)) {
            error(c, problem);
            return Step::Failed;
        }
        if (shows(cell, entry))
            return Step::Done;
        if (!cell.enabled)
            return Step::Waits;
        if (!entered_.contains(c)) {
            entered_ << c;
            before_.insert(c, ChannelTable::cellText(cell));
        }
        if (entered)
            *entered = true;
        return take(c, enterCell(c, cell, entry)) ? Step::Done : Step::Failed;
    }

    // An entry as the technician makes it: a list pick, a click, a box typed into. A box without
    // a row check is left at once (its store reads the row's boxes as the table gives them);
    // one with a row check waits for the row to be in, unless it can never hold the text.
    ChannelReply enterCell(int c, const ShownCell& cell, const CellEntry& entry) {
        switch (cell.kind) {
        case ShownCell::Kind::List:
            return rules_.choose(k_, c, entry.index);
        case ShownCell::Kind::Check:
            return rules_.set(k_, c, entry.checked);
        case ShownCell::Kind::Label:
            return {};
        case ShownCell::Kind::Entry:
            break;
        }
        if (!rules_.columns()[c].rowCheck)
            return rules_.leave(k_, c, boxEntries_);
        if (!rules_.holds(c, entry.text)) {
            RowEntries entries = typed_;
            entries[c] = entry.text;
            return rules_.leave(k_, c, entries);
        }
        typed_[c] = entry.text;
        ChannelReply reply;
        const QString warning = table_.readBox(c, textOf(c), cell.text).warning;
        if (!warning.isEmpty())
            reply.messages << Message{warning, {}, MessageIcon::Exclamation};
        return reply;
    }

    bool leave(int c) {
        if (!rules_.columns()[c].rowCheck)
            return true;
        const ChannelReply reply = rules_.leave(k_, c, typed_);
        if (reply.letsGo() && c < typed_.size())
            typed_[c] = QString();
        return take(c, reply);
    }

    // An outcome of control c: an error where the editor kept or moved the focus (reported at
    // the control it sends the focus to), else its messages as warnings.
    bool take(int c, const ChannelReply& o) {
        if (!o.letsGo()) {
            const int at =
                o.focus >= 0 && o.focus < columnOf_.size() && columnOf_[o.focus] >= 0 ? o.focus : c;
            error(at, messageText(o.messages));
            return false;
        }
        for (const Message& m : o.messages) {
            const ImportNote note = noteAt(c, messageText({m}));
            const QString text = note.text();
            if (!warned_.contains(text)) {
                warned_.insert(text);
                result_.warnings << note;
            }
        }
        return true;
    }

    QVector<int> orderedEntered() const {
        QVector<int> out;
        for (int c : active_) {
            if (entered_.contains(c))
                out << c;
        }
        return out;
    }

    QVector<int> differingControls() const {
        QVector<int> out;
        const QVector<ShownCell> row = rules_.row(k_);
        for (int c : active_) {
            CellEntry entry;
            QString problem;
            if (parse(row[c], c, &entry, &problem) && !shows(row[c], entry))
                out << c;
        }
        return out;
    }

    // The row as the editor shows it when it opens on the records, which is what the
    // technician sees next and what an export writes: a cell that differs from it is refused,
    // whatever the rules showed on the way, so that no file takes a cell that another refuses
    // and nothing changes that the table does not say. A control that the row ends with
    // disabled keeps what it showed: a table cannot set a value behind a disabled control.
    bool showsTheTable() {
        const QVector<ShownCell> row = rules_.openedRow(k_);
        bool same = true;
        for (int c : active_) {
            CellEntry entry;
            QString problem;
            if (!parse(row[c], c, &entry, &problem)) {
                error(c, problem);
                same = false;
            } else if (!row[c].enabled && entered_.contains(c)) {
                error(c, keeps(before_.value(c), false));
                same = false;
            } else if (!shows(row[c], entry)) {
                error(c, keeps(ChannelTable::cellText(row[c]), row[c].enabled));
                same = false;
            }
        }
        return same;
    }

    static QString keeps(const QString& text, bool enabled) {
        QString message = QStringLiteral("the editor keeps \"%1\" in this cell").arg(text);
        if (!enabled)
            message += QStringLiteral(" (it is disabled in this row)");
        return message;
    }

    ImportNote noteAt(int control, const QString& message) const {
        const int j = columnOf_[control];
        return {line_, k_ + 1, columns_[j].heading, texts_[j], message};
    }
    void error(int control, const QString& message) {
        failed_.insert(control);
        result_.errors << noteAt(control, message);
    }

    ChannelRules& rules_;
    const ChannelTable& table_;
    const QVector<TableColumn>& columns_;
    QVector<bool> given_;
    ChannelImport& result_;
    QVector<int> columnOf_;
    int k_ = 0;
    int line_ = 0;
    QStringList texts_;
    QVector<int> active_;
    QVector<int> entered_;
    QHash<int, QString> before_; // what an entered control showed before its entry
    RowEntries boxEntries_;      // what the table gives every entry box of the row
    RowEntries typed_;           // boxes with a row check typed into and not left yet
    QSet<int> failed_;
    QSet<QString> warned_;
};

ImportNote tableNote(int line, const QString& message) {
    return {line, 0, {}, {}, message};
}

// Problems of one kind with the heading line: the first few by name, then how many more, so a
// line of thousands of odd headings gives a list one can read.
class HeadingProblems {
public:
    HeadingProblems(int line, QString more) : line_(line), more_(std::move(more)) {}
    void add(const QString& message) {
        if (++count_ <= Named)
            notes_ << tableNote(line_, message);
    }
    void addTo(QVector<ImportNote>& errors) const {
        errors << notes_;
        if (count_ > Named)
            errors << tableNote(line_, more_.arg(count_ - Named));
    }

private:
    static constexpr int Named = 10;
    int line_;
    QString more_;
    int count_ = 0;
    QVector<ImportNote> notes_;
};

} // namespace

QString headingKey(const QString& heading) {
    QString key;
    for (const QChar c : heading) {
        if (!c.isSpace())
            key += c;
    }
    return key.toCaseFolded();
}

void enterTableRows(ChannelRules& rules, const ChannelTable& table, const TableRows& rows,
                    ChannelImport& result) {
    const QVector<TableColumn> columns = ChannelTable::columns(rules.columns());
    RowImport rowImport(rules, table, columns, rows.given, result);
    for (const TableRows::Row& row : rows.rows)
        rowImport.run(row.k, row.line, row.texts);
}

QString ImportNote::text() const {
    if (channel > 0)
        return QStringLiteral("Ch %1, %2, %3: %4")
            .arg(channel)
            .arg(column, quotedValue(value), message);
    if (line > 0)
        return QStringLiteral("line %1: %2").arg(line).arg(message);
    return message;
}

ChannelImport importChannelTable(Document& doc, const ChannelTable& table, const QByteArray& csv) {
    ChannelImport result;
    // The heading line and the rows a table can have are kept; the rest is only counted.
    const CsvText::Table parsed = CsvText::parse(csv, 1 + MaxChannels);
    if (!parsed.ok()) {
        result.errors << tableNote(0, parsed.error);
        return result;
    }
    if (parsed.records.isEmpty()) {
        result.errors << tableNote(0, QStringLiteral("the table is empty"));
        return result;
    }
    const int rowCount = parsed.recordCount - 1;
    if (rowCount < 1 || rowCount > MaxChannels) {
        result.errors << tableNote(0, QStringLiteral("%1 channel rows; the table holds 1 to %2")
                                          .arg(rowCount)
                                          .arg(MaxChannels));
        return result;
    }

    // The headings, in any order, any case and with or without their blanks.
    Document work = doc;
    work.formLoading = false;
    const std::unique_ptr<ChannelRules> rules = table.rules(work);
    const QVector<TableColumn> columns = ChannelTable::columns(rules->columns());
    const CsvText::Record& header = parsed.records.first();
    const QVector<CsvText::Record> rows = parsed.records.mid(1);
    QHash<QString, int> columnOfKey;
    for (int j = 0; j < columns.size(); ++j)
        columnOfKey.insert(headingKey(columns[j].heading), j);
    QVector<int> fieldOf(columns.size(), -1);
    HeadingProblems unheaded(header.line, QStringLiteral("%1 more columns have values but no "
                                                         "heading"));
    HeadingProblems unknown(header.line, QStringLiteral("%1 more unknown columns"));
    HeadingProblems twice(header.line, QStringLiteral("%1 more columns appear twice"));
    for (int i = 0; i < header.fields.size(); ++i) {
        const QString name = header.fields[i].trimmed();
        if (name.isEmpty()) {
            // A spreadsheet may carry an empty column along; one that holds values is an error.
            const bool empty = std::all_of(rows.begin(), rows.end(), [i](const auto& r) {
                return i >= r.fields.size() || r.fields[i].trimmed().isEmpty();
            });
            if (!empty)
                unheaded.add(QStringLiteral("column %1 has values but no heading").arg(i + 1));
            continue;
        }
        const int j = columnOfKey.value(headingKey(name), -1);
        if (j < 0)
            unknown.add(QStringLiteral("unknown column %1").arg(quotedValue(name)));
        else if (fieldOf[j] >= 0)
            twice.add(QStringLiteral("column %1 appears twice").arg(quotedValue(name)));
        else
            fieldOf[j] = i;
    }
    unheaded.addTo(result.errors);
    unknown.addTo(result.errors);
    twice.addTo(result.errors);
    for (int j = 0; j < columns.size(); ++j) {
        if (fieldOf[j] < 0)
            result.errors << tableNote(
                header.line, QStringLiteral("missing column \"%1\"").arg(columns[j].heading));
    }
    for (const CsvText::Record& r : rows) {
        if (r.fields.size() != header.fields.size())
            result.errors << tableNote(r.line, QStringLiteral("%1 fields; the heading line has %2")
                                                   .arg(r.fields.size())
                                                   .arg(header.fields.size()));
    }
    if (!result.ok())
        return result;

    // Every row goes into the copy; the document changes only when all of them went in.
    rules->open();
    TableRows entered;
    entered.given = QVector<bool>(columns.size(), true);
    for (int k = 0; k < rows.size(); ++k) {
        QStringList texts;
        for (int j = 0; j < columns.size(); ++j)
            texts << rows[k].fields[fieldOf[j]];
        entered.rows.append({k, rows[k].line, texts});
    }
    enterTableRows(*rules, table, entered, result);
    result.channels = int(rows.size());
    if (!result.ok())
        return result;
    // The channel count is a rule both common-data forms share.
    CommonDataRules(work, {}, {}).chooseChannelCount(result.channels - 1);

    // A table that changes no byte changes nothing at all (the band variables that opening the
    // editor would set included).
    result.changed = work.image != doc.image;
    if (result.changed) {
        EditScope scope(doc, QStringLiteral("Channel Import"));
        DocumentState imported = work.state();
        imported.rowStates = doc.rowStates; // the import's own editor is closed
        doc.restore(imported);
        doc.dataSaved = false;
    }
    return result;
}
