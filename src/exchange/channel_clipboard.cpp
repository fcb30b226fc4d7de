/*
 * Copy, paste and fill-down for the channel grid. Copy writes the chosen rows as tab-separated
 * text and as CSV. Paste parses tab-separated text, maps each cell to a grid column (from a
 * heading line or from the focused column), picks target rows and checks widths and limits.
 * Fill-down repeats one cell's text down the selected rows. Both paste and fill-down end in
 * enterRows, which applies the rows to a copy of the document and commits it as one undoable edit
 * only when no cell failed. TableCommands exposes the three through the ChannelTableCommands
 * interface.
 */
#include "exchange/channel_clipboard.h"

#include "common_data/common_data_rules.h"
#include "exchange/channel_import.h"
#include "exchange/csv_text.h"
#include "models/document.h"

#include <QHash>

namespace {

// The grid never has more rows than the image has channel records.
constexpr int MaxChannels = ImageOffset::RecordCount;

// The table column that holds control.
int tableColumnOf(const QVector<TableColumn>& columns, int control) {
    for (int j = 0; j < columns.size(); ++j) {
        if (columns[j].controls.contains(control))
            return j;
    }
    return -1;
}

// The channel-number column is recognised by its first control being a label; its cells are never
// entered.
bool isChannelNumber(const ChannelRules& rules, const TableColumn& column) {
    return rules.columns()[column.controls.first()].kind == ShownCell::Kind::Label;
}

// The rows entered into a copy of doc; doc takes the copy, as one edit named label, only when
// every cell went in. count: the channel count the rows need (0: as it is).
ChannelCommandReply enterRows(Document& doc, const ChannelTable& table, const TableRows& rows,
                              const QString& label, int count) {
    ChannelCommandReply reply;
    ChannelImport result;
    // The editor is open: the rows are entered as it shows them, without opening it again.
    Document work = doc;
    work.formLoading = false;
    const std::unique_ptr<ChannelRules> rules = table.rules(work);
    enterTableRows(*rules, table, rows, result);
    for (const ImportNote& note : result.errors)
        reply.errors << note.text();
    for (const ImportNote& note : result.warnings)
        reply.warnings << note.text();
    // Errors stop the paste before anything is committed; warnings alone do not.
    if (!reply.errors.isEmpty())
        return reply;
    reply.rows = int(rows.rows.size());
    // The count only grows, never shrinks; for rows up to channel 5, chooseChannelCount gets 4. A
    // count of 0 never passes this test.
    if (count > doc.shownRowCount())
        CommonDataRules(work, {}, {}).chooseChannelCount(count - 1);
    // When the entries change nothing, no undo step is made and dataSaved is left as it was.
    reply.changed = work.state() != doc.state();
    if (reply.changed) {
        // The scope makes the restore a single named edit in the history.
        EditScope scope(doc, label);
        doc.restore(work.state());
        doc.dataSaved = false;
    }
    return reply;
}

QString cellsText(int n) {
    return n == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(n);
}

} // namespace

ChannelCopy copyChannels(const Document& doc, const ChannelTable& table, const QVector<int>& rows) {
    const QVector<QStringList> records = channelTableRecords(doc, table, rows);
    ChannelCopy copy;
    for (const QStringList& record : records)
        copy.tabText += record.join(QLatin1Char('\t')) + QLatin1Char('\n');
    copy.csv = CsvText::write(records);
    return copy;
}

ChannelCommandReply pasteChannels(Document& doc, const ChannelTable& table,
                                  const ChannelPasteRequest& request) {
    ChannelCommandReply reply;
    // A heading line and 20 rows at most are kept; more rows are only counted.
    const CsvText::Table parsed =
        CsvText::parse(request.text.toUtf8(), 2 + MaxChannels, QLatin1Char('\t'));
    if (!parsed.ok()) {
        reply.errors << parsed.error;
        return reply;
    }
    if (parsed.records.isEmpty()) {
        reply.errors << QStringLiteral("The clipboard holds no cells.");
        return reply;
    }

    Document probe = doc;
    const std::unique_ptr<ChannelRules> probeRules = table.rules(probe);
    const QVector<TableColumn> columns = ChannelTable::columns(probeRules->columns());
    // Headings are compared through headingKey on both sides, so clipboard headings only need to
    // match after that mapping.
    QHash<QString, int> columnOfKey;
    for (int j = 0; j < columns.size(); ++j)
        columnOfKey.insert(headingKey(columns[j].heading), j);

    // A first line whose every cell is one of the form's headings names the columns.
    const CsvText::Record& first = parsed.records.first();
    // Blank cells are skipped; the first non-blank cell that is not a heading makes the line data.
    // A line of only blank cells stays unheaded.
    bool headed = false;
    for (const QString& field : first.fields) {
        if (field.trimmed().isEmpty())
            continue;
        headed = columnOfKey.contains(headingKey(field.trimmed()));
        if (!headed)
            break;
    }
    QVector<int> fieldOf(columns.size(), -1);
    int width = 0; // the cells a row must have
    if (headed) {
        // The heading line's width includes its blank cells, and every data line must match it.
        width = int(first.fields.size());
        for (int i = 0; i < first.fields.size(); ++i) {
            const QString name = first.fields[i].trimmed();
            if (name.isEmpty())
                continue;
            // headed guarantees every non-blank name is in the map. A repeated heading is
            // reported, and the later cell takes the column.
            const int j = columnOfKey.value(headingKey(name));
            if (fieldOf[j] >= 0)
                reply.errors << QStringLiteral("line %1: column \"%2\" appears twice")
                                    .arg(first.line)
                                    .arg(columns[j].heading);
            fieldOf[j] = i;
        }
    } else {
        for (const CsvText::Record& r : parsed.records)
            width = qMax(width, int(r.fields.size()));
        // Without headings, the cells start at the focused column. Three cells from the second
        // column of a six-column grid fill columns 2 to 4; from column 5 they would need 7 and are
        // refused.
        const int from = tableColumnOf(columns, request.column);
        if (from < 0 || from + width > columns.size()) {
            reply.errors << QStringLiteral("The cells are %1 wide; from %2 the grid has %3.")
                                .arg(cellsText(width))
                                .arg(from < 0 ? QStringLiteral("here")
                                              : QStringLiteral("\"%1\"").arg(columns[from].heading))
                                .arg(cellsText(from < 0 ? 0 : int(columns.size()) - from));
            return reply;
        }
        for (int i = 0; i < width; ++i)
            fieldOf[from + i] = i;
    }
    const QVector<CsvText::Record> data = parsed.records.mid(headed ? 1 : 0);
    // Uses recordCount, not data.size(), so lines beyond the kept records still count towards the
    // target rows.
    const int dataCount = parsed.recordCount - (headed ? 1 : 0);
    if (dataCount < 1) {
        reply.errors << QStringLiteral("The clipboard holds headings but no channels.");
        return reply;
    }
    for (const CsvText::Record& r : data) {
        // Errors are collected rather than returned one at a time, so every uneven line is
        // reported together.
        if (r.fields.size() != width)
            reply.errors << QStringLiteral("line %1: %2; the %3 has %4")
                                .arg(r.line)
                                .arg(cellsText(int(r.fields.size())),
                                     headed ? QStringLiteral("heading line")
                                            : QStringLiteral("widest line"),
                                     cellsText(width));
    }

    // One row of cells goes into every selected row; more rows go from the focused one down.
    QVector<int> targets;
    // One line with rows 2, 5 and 7 selected fills those three; two lines pasted at row 4 go to
    // rows 4 and 5.
    if (dataCount == 1 && request.selectedRows.size() > 1) {
        targets = request.selectedRows;
    } else {
        for (int i = 0; i < dataCount; ++i)
            targets << request.row + i;
    }
    // targets is never empty here, because dataCount is at least 1.
    const int last = *std::max_element(targets.begin(), targets.end());
    if (last >= MaxChannels) {
        reply.errors << QStringLiteral("%1 channels from channel %2 go past channel %3.")
                            .arg(dataCount)
                            .arg(request.row + 1)
                            .arg(MaxChannels);
    }
    if (!reply.errors.isEmpty())
        return reply;
    // Rows past the shown ones are not entered; the reply carries extendTo, and nothing changes
    // until a request with mayExtend set comes.
    if (last >= doc.shownRowCount() && !request.mayExtend) {
        reply.extendTo = last + 1;
        return reply;
    }

    TableRows rows;
    rows.given = QVector<bool>(columns.size(), false);
    for (int j = 0; j < columns.size(); ++j)
        rows.given[j] = fieldOf[j] >= 0 && !isChannelNumber(*probeRules, columns[j]);
    for (int i = 0; i < targets.size(); ++i) {
        // A single line is repeated into every target row.
        const CsvText::Record& r = data[dataCount == 1 ? 0 : i];
        QStringList texts;
        for (int j = 0; j < columns.size(); ++j)
            texts << (rows.given[j] ? r.fields[fieldOf[j]] : QString());
        rows.rows.append({targets[i], r.line, texts});
    }
    return enterRows(doc, table, rows, ChannelCommandLabel::Paste, last + 1);
}

ChannelCommandReply fillDownChannels(Document& doc, const ChannelTable& table, int column,
                                     const QVector<int>& rows) {
    // With fewer than two rows there is nothing to fill, and the empty reply changes nothing.
    if (rows.size() < 2)
        return {};
    Document probe = doc;
    const std::unique_ptr<ChannelRules> probeRules = table.rules(probe);
    const QVector<TableColumn> columns = ChannelTable::columns(probeRules->columns());
    const int j = tableColumnOf(columns, column);
    if (j < 0 || isChannelNumber(*probeRules, columns[j]))
        return {};
    // The source is the first row's cell as the grid shows it, entered into each later row as if
    // typed.
    const QString text = ChannelTable::cellText(probeRules->row(rows.first()), columns[j]);
    TableRows entered;
    entered.given = QVector<bool>(columns.size(), false);
    entered.given[j] = true;
    for (int i = 1; i < rows.size(); ++i) {
        QStringList texts;
        for (int c = 0; c < columns.size(); ++c)
            texts << (c == j ? text : QString());
        entered.rows.append({rows[i], 0, texts});
    }
    // A count of 0 means fill-down never changes the channel count.
    return enterRows(doc, table, entered, ChannelCommandLabel::FillDown, 0);
}

namespace {
// Holds its own copy of the ChannelTable it was built from.
class TableCommands : public ChannelTableCommands {
public:
    explicit TableCommands(const ChannelTable& table) : table_(table) {}
    ChannelCopy copy(const Document& doc, const QVector<int>& rows) const override {
        return copyChannels(doc, table_, rows);
    }
    ChannelCommandReply paste(Document& doc, const ChannelPasteRequest& request) const override {
        return pasteChannels(doc, table_, request);
    }
    ChannelCommandReply fillDown(Document& doc, int column,
                                 const QVector<int>& rows) const override {
        return fillDownChannels(doc, table_, column, rows);
    }

private:
    ChannelTable table_;
};
} // namespace

std::unique_ptr<ChannelTableCommands> channelTableCommands(const ChannelTable& table) {
    return std::make_unique<TableCommands>(table);
}
