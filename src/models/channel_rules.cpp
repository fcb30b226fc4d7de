/*
 * Carries the half of the channel rules that does not depend on the model: it turns a typed text
 * into the list pick, check-box set or entry store that the model's rules take, and it reports
 * what those rules did. enter() picks choose(), set() or leave() by the column's kind. When
 * checksOnLeave() asks for it, enter() then runs leave() with no entries and merges both replies.
 * storedOtherwise() compares a reply's texts with what the row showed, by numeric value.
 * listPosition() and isPlainDecimal() give the matching of text to numbers that both of these rely
 * on.
 */
#include "models/channel_rules.h"

#include "models/document.h"

namespace {

// A number as a spreadsheet writes one back: "23" for the DCS code "023", "67" for the tone
// "67.0".
bool plainNumber(const QString& text, double* value) {
    if (!isPlainDecimal(text))
        return false;
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}

// A refused reply keeps the focus on the edited control, so letsGo() is false and enter() stops
// before the leave step.
ChannelReply refusal(int column, const QString& text) {
    ChannelReply reply;
    reply.messages << Message{text, {}, MessageIcon::Critical};
    reply.refused = true;
    reply.focus = column;
    return reply;
}

} // namespace

// The first pair for the column wins; the result is a null QString when the reply gives that
// column no text.
QString ChannelReply::textOf(int column) const {
    for (const auto& [c, text] : texts) {
        if (c == column)
            return text;
    }
    return {};
}

// Lines are joined with CRLF, so a single message carries no line break.
QString ChannelReply::messageText() const {
    QStringList lines;
    for (const Message& m : messages)
        lines << m.text;
    return lines.join(QStringLiteral("\r\n"));
}

ChannelRules::ChannelRules(Document& doc, const QVector<ChannelColumn>& columns)
    : doc_(doc), columns_(columns) {}

// Every row state goes back to 0, so row(k) shows each row as opened.
void ChannelRules::open() {
    doc_.rowStates.fill(0);
}

// Repairs all RecordCount records, not only the shown rows, and ignores what repair() returns. No
// change is announced here; notifyChanged() is left to the caller.
void ChannelRules::openEditor() {
    for (int k = 0; k < ImageOffset::RecordCount; ++k)
        repair(k);
    open();
    doc_.dataSaved = false;
}

bool ChannelRules::holds(int, const QString&) const {
    return true;
}

bool ChannelRules::checksOnLeave(int column) const {
    const ChannelColumn& c = columns_[column];
    return c.kind == ShownCell::Kind::Entry || c.rowCheck;
}

QString ChannelRules::editLabel(int k, int column) const {
    return channelEditLabel(k, columns_[column]);
}

QStringList ChannelRules::storedOtherwise(int k, const RowEntries& shown,
                                          const ChannelReply& reply) const {
    QStringList notes;
    if (reply.refused)
        return notes;
    for (const auto& [c, text] : reply.texts) {
        // The focus column holds an entry that is not stored yet, and a null shown text means the
        // box showed the record, so neither has a typed value to compare.
        if (c == reply.focus || c >= shown.size() || shown[c].isNull())
            continue;
        double before = 0;
        double after = 0;
        // Only texts that are plain numbers on both sides are compared, and by value: "67" shown
        // and "67.0" stored give no note, while "460.0123" stored as "460.00000" gives one.
        if (plainNumber(shown[c], &before) && plainNumber(text, &after) && before != after)
            notes << QStringLiteral("%1: %2 stored as %3")
                         .arg(editLabel(k, c), shown[c].trimmed(), text.trimmed());
    }
    return notes;
}

ChannelReply ChannelRules::enter(int k, int column, const QString& text) {
    ChannelReply reply;
    switch (columns_[column].kind) {
    case ShownCell::Kind::Label:
        return reply;
    case ShownCell::Kind::Entry: {
        // Only the edited column carries text; every other box is null, as if it were only passed
        // through.
        RowEntries entries(columnCount());
        entries[column] = text;
        return leave(k, column, entries);
    }
    case ShownCell::Kind::List: {
        // The entries come from row(k), the row as it shows now, not as it was opened.
        const int index = listPosition(row(k)[column].entries, text);
        if (index < 0)
            return refusal(column, QStringLiteral("\"%1\" is not in the list").arg(text.trimmed()));
        reply = choose(k, column, index);
        break;
    }
    case ShownCell::Kind::Check: {
        const QString yesNo = text.trimmed();
        // Case is ignored, so "y", "YES" and "n" are all taken; anything else, an empty text
        // included, is refused.
        const bool yes = yesNo.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ||
                         yesNo.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
        const bool no = yesNo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ||
                        yesNo.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0;
        if (!yes && !no)
            return refusal(column, QStringLiteral("\"%1\" is not Y or N").arg(yesNo));
        reply = set(k, column, yes);
        break;
    }
    }
    // A refused or focus-keeping first step ends here, and a control with no leave rule needs no
    // second step.
    if (!reply.letsGo() || !checksOnLeave(column))
        return reply;
    // Entry kinds returned above, so the control here is a list or a check box, and empty entries
    // mean no box holds a typed text.
    const ChannelReply left = leave(k, column, {});
    reply.messages << left.messages;
    // Refusal, focus and flat look are the leave step's because it comes last; reshow columns are
    // merged without duplicates and texts are appended.
    reply.refused = left.refused;
    reply.focus = left.focus;
    reply.keepsFlatLook = left.keepsFlatLook;
    for (int c : left.reshow) {
        if (!reply.reshow.contains(c))
            reply.reshow << c;
    }
    reply.texts << left.texts;
    return reply;
}

int listPosition(const QStringList& entries, const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    // The second pass runs only when the text itself is a plain number: "23" finds "023" once no
    // entry matched as written.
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

// Counts digits and points in one pass. "460.0125" passes; "1.2.3" fails at its second point, "-5"
// and "1e3" fail at the sign or letter, and "." or an empty text fails for having no digit.
bool isPlainDecimal(const QString& text) {
    // One pass: a cell may be of any length.
    const QString number = text.trimmed();
    int digits = 0;
    int points = 0;
    for (const QChar c : number) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && ++points == 1)
            continue;
        else
            return false;
    }
    return digits > 0;
}
