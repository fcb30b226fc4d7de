#include "exchange/channel_import.h"

#include "common_data/common_data_rules.h"
#include "exchange/channel_table.h"
#include "exchange/csv_text.h"
#include "image/document.h"

#include <QSet>

namespace {

constexpr int MaxChannels = ImageOffset::RecordCount;

QString messageText(const QList<Message>& messages) {
    QStringList parts;
    for (const Message& m : messages)
        parts << QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return parts.join(QLatin1Char(' '));
}

bool isBlank(const CsvText::Record& record) {
    for (const QString& f : record.fields) {
        if (!f.trimmed().isEmpty())
            return false;
    }
    return true;
}

// A plain decimal number, as a spreadsheet writes one: "23", "67", "100.0".
bool plainNumber(const QString& text, double* value) {
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive) &&
           !text.contains(QLatin1Char('x'), Qt::CaseInsensitive);
}

// The position of text in a list: the entry as written (blanks and case aside), else the entry
// with the same number, since a spreadsheet writes the code "023" back as 23 and "67.0" as 67.
int listPosition(const QStringList& entries, const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    double number = 0;
    if (!plainNumber(wanted, &number))
        return -1;
    for (int i = 0; i < entries.size(); ++i) {
        double entry = 0;
        if (plainNumber(entries[i], &entry) && entry == number)
            return i;
    }
    return -1;
}

// The rows of one import, each run through the editor's rules.
class RowImport {
public:
    RowImport(ChannelRowRules& rules, const ChannelTable& table,
              const QVector<TableColumn>& columns, ChannelImport& result)
        : rules_(rules), table_(table), columns_(columns), result_(result) {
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
        failed_.clear();

        const int lead = table_.leadControl();
        boxEntries_ = QVector<CellEntry>(rules_.row(k).size());
        if (lead >= 0 && !enter(lead))
            return false;
        // Of a list and its NAC box, the one the row now shows takes the cell.
        const QVector<ShownCell> shown = rules_.row(k);
        active_.clear();
        for (const TableColumn& column : columns_) {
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
            QString problem;
            boxEntries_[c].text = rules_.boxText(c, textOf(c), &problem);
            if (!problem.isEmpty()) {
                error(c, problem);
                ok = false;
            }
        }
        if (!ok)
            return false;

        for (int c : active_) {
            if (c != lead)
                ok = enter(c) && ok;
        }
        if (!ok)
            return false;
        // The changed controls are left in tab order, with the whole row in place.
        for (int c : orderedEntered()) {
            if (!leave(c))
                return false;
        }
        // A check may have changed another control of the row (leaving dual tone turns PL
        // encode on): such a control is entered again, as the technician would mend it.
        for (int pass = 0; pass < 2; ++pass) {
            const QVector<int> differing = differingControls();
            if (differing.isEmpty())
                return true;
            for (int c : differing) {
                bool entered = false;
                if (!enter(c, &entered) || (entered && !leave(c)))
                    return false;
            }
        }
        const QVector<int> differing = differingControls();
        for (int c : differing) {
            error(c, QStringLiteral("the editor keeps \"%1\" in this cell")
                         .arg(ChannelTable::cellText(rules_.row(k_)[c])));
        }
        return differing.isEmpty();
    }

private:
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
        case ShownCell::Kind::Entry:
            entry->text = rules_.boxText(control, text, problem);
            return problem->isEmpty();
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

    // The control's entry, when it differs from what the row shows (entered: whether the
    // editor's rule ran). A control that already has its error is not tried again.
    bool enter(int c, bool* entered = nullptr) {
        if (failed_.contains(c))
            return false;
        const ShownCell cell = rules_.row(k_)[c];
        CellEntry entry;
        QString problem;
        if (!parse(cell, c, &entry, &problem)) {
            error(c, problem);
            return false;
        }
        if (shows(cell, entry))
            return true;
        if (!entered_.contains(c))
            entered_ << c;
        if (entered)
            *entered = true;
        return take(c, rules_.enter(k_, c, entry, boxEntries_));
    }

    bool leave(int c) { return !rules_.hasLeaveCheck(c) || take(c, rules_.leave(k_, c)); }

    // An outcome of control c: an error where the editor kept or moved the focus (reported at
    // the control it sends the focus to), else its messages as warnings.
    bool take(int c, const CellOutcome& o) {
        if (!o.letsGo) {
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

    ImportNote noteAt(int control, const QString& message) const {
        const int j = columnOf_[control];
        return {line_, k_ + 1, columns_[j].heading, texts_[j], message};
    }
    void error(int control, const QString& message) {
        failed_.insert(control);
        result_.errors << noteAt(control, message);
    }

    ChannelRowRules& rules_;
    const ChannelTable& table_;
    const QVector<TableColumn>& columns_;
    ChannelImport& result_;
    QVector<int> columnOf_;
    int k_ = 0;
    int line_ = 0;
    QStringList texts_;
    QVector<int> active_;
    QVector<int> entered_;
    QVector<CellEntry> boxEntries_;
    QSet<int> failed_;
    QSet<QString> warned_;
};

ImportNote tableNote(int line, const QString& message) {
    return {line, 0, {}, {}, message};
}

} // namespace

QString ImportNote::text() const {
    if (channel > 0)
        return QStringLiteral("Ch %1, %2, \"%3\": %4").arg(channel).arg(column, value, message);
    if (line > 0)
        return QStringLiteral("line %1: %2").arg(line).arg(message);
    return message;
}

ChannelImport importChannelTable(Document& doc, const ChannelTable& table, const QByteArray& csv) {
    ChannelImport result;
    const CsvText::Table parsed = CsvText::parse(csv);
    if (!parsed.ok()) {
        result.errors << tableNote(0, parsed.error);
        return result;
    }
    QVector<CsvText::Record> records;
    for (const CsvText::Record& r : parsed.records) {
        if (!isBlank(r))
            records << r;
    }
    if (records.isEmpty()) {
        result.errors << tableNote(0, QStringLiteral("the table is empty"));
        return result;
    }

    // The headings, in any order and any case.
    const QVector<TableColumn> columns = table.columns();
    const CsvText::Record& header = records.first();
    const QVector<CsvText::Record> rows = records.mid(1);
    QVector<int> fieldOf(columns.size(), -1);
    for (int i = 0; i < header.fields.size(); ++i) {
        const QString name = header.fields[i].trimmed();
        if (name.isEmpty()) {
            // A spreadsheet may carry an empty column along; one that holds values is an error.
            const bool empty = std::all_of(rows.begin(), rows.end(), [i](const auto& r) {
                return i >= r.fields.size() || r.fields[i].trimmed().isEmpty();
            });
            if (!empty)
                result.errors << tableNote(
                    header.line, QStringLiteral("column %1 has values but no heading").arg(i + 1));
            continue;
        }
        int j = 0;
        while (j < columns.size() && columns[j].heading.compare(name, Qt::CaseInsensitive) != 0)
            ++j;
        if (j == columns.size())
            result.errors << tableNote(header.line,
                                       QStringLiteral("unknown column \"%1\"").arg(name));
        else if (fieldOf[j] >= 0)
            result.errors << tableNote(header.line,
                                       QStringLiteral("column \"%1\" appears twice").arg(name));
        else
            fieldOf[j] = i;
    }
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
    if (rows.isEmpty() || rows.size() > MaxChannels)
        result.errors << tableNote(0, QStringLiteral("%1 channel rows; the table holds 1 to %2")
                                          .arg(rows.size())
                                          .arg(MaxChannels));
    if (!result.ok())
        return result;

    // Every row goes into a copy; the document changes only when all of them went in.
    Document work = doc;
    work.formLoading = false;
    const std::unique_ptr<ChannelRowRules> rules = table.rules(work);
    rules->open();
    RowImport rowImport(*rules, table, columns, result);
    for (int k = 0; k < rows.size(); ++k) {
        QStringList texts;
        for (int j = 0; j < columns.size(); ++j)
            texts << rows[k].fields[fieldOf[j]];
        rowImport.run(k, rows[k].line, texts);
    }
    result.channels = int(rows.size());
    if (!result.ok())
        return result;
    table.commonRules(work)->chooseChannelCount(result.channels - 1);

    // A table that changes no byte changes nothing at all (the band variables that opening the
    // editor would set included).
    result.changed = work.image != doc.image;
    if (result.changed) {
        EditScope scope(doc, QStringLiteral("Channel Import"));
        doc.restore(work.state());
        doc.dataSaved = false;
    }
    return result;
}
