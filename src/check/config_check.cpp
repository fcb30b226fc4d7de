#include "check/config_check.h"

#include "common_data/common_data_rules.h"
#include "models/channel_rules.h"
#include "models/document.h"

#include <QSet>

#include <algorithm>

namespace {

using Severity = ConfigProblem::Severity;

// A message on one line: the lines of a message box joined by a blank.
QString oneLine(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// A cell's value as the form shows it, in lmdtool's words for a check box.
QString valueText(const ShownCell& cell) {
    switch (cell.kind) {
    case ShownCell::Kind::Check:
        return cell.checked ? QStringLiteral("yes") : QStringLiteral("no");
    case ShownCell::Kind::List:
        return cell.text.trimmed();
    case ShownCell::Kind::Entry:
    case ShownCell::Kind::Label:
        break;
    }
    return cell.text;
}

// What a technician enters to give a cell the value it shows.
QString entryText(const ShownCell& cell) {
    if (cell.kind == ShownCell::Kind::Check)
        return cell.checked ? QStringLiteral("Y") : QStringLiteral("N");
    return cell.text;
}

bool showsAlike(const ShownCell& a, const ShownCell& b) {
    return a.text == b.text && a.index == b.index && a.checked == b.checked;
}

// The value a column's record bits hold (a list's index).
int storedValue(const ProgrammingImage& image, int k, const RecordBits& bits) {
    if (bits.bytes < 1 || bits.firstMask == 0)
        return -1;
    int shift = 0;
    while (!((bits.firstMask >> shift) & 1))
        ++shift;
    int value = (image.at(ProgrammingImage::recordOffset(k) + bits.offset) & bits.firstMask) >> shift;
    for (int i = 1; i < bits.bytes; ++i)
        value = value * 256 + image.at(ProgrammingImage::recordOffset(k) + bits.offset + i);
    return value;
}

// The checks of one channel row on the scratch document, the editor opened on it.
class RowCheck {
public:
    RowCheck(ChannelRules& rules, const DocumentState& opened, QVector<ConfigProblem>& out)
        : rules_(rules), opened_(opened), out_(out) {}

    void run(int k, const QList<RecordNote>& notes) {
        k_ = k;
        seen_.clear();
        shown_ = rules_.openedRow(k);
        for (const RecordNote& note : notes)
            add(note.error ? Severity::Error : Severity::Warning, note.column, note.text,
                Scope::Note);
        Document& work = rules_.document();
        for (int c = 0; c < shown_.size(); ++c) {
            const ShownCell& cell = shown_[c];
            // What the technician cannot reach, no rule checks.
            if (!cell.visible || !cell.enabled)
                continue;
            if (cell.kind == ShownCell::Kind::List && cell.index < 0) {
                add(Severity::Error, c, beyondList(c, cell), Scope::Note);
                continue;
            }
            if (!rules_.checksOnLeave(c))
                continue;
            const ChannelReply reply = rules_.enter(k, c, entryText(cell));
            const bool letGo = reply.letsGo();
            const int at = !letGo && reply.focus >= 0 && reply.focus < shown_.size() ? reply.focus
                                                                                      : c;
            const Scope scope =
                letGo || rules_.columns()[at].rowCheck ? Scope::Row : Scope::Cell;
            for (const Message& m : reply.messages)
                add(letGo ? Severity::Warning : Severity::Error, at, oneLine(m.text), scope);
            if (work.image == opened_.image && work.band == opened_.band &&
                work.rowStates == opened_.rowStates)
                continue;
            // The editor stored what it was given otherwise: a frequency off the step, a
            // control another rule sets. A box the entry of another re-snaps is left to its own
            // entry: typing one box of a row where each entry chooses its step may move the
            // other box to that step, though the row as it is holds nothing amiss.
            if (letGo) {
                const ChannelRow after = rules_.openedRow(k);
                for (int j = 0; j < after.size(); ++j) {
                    if (!showsAlike(after[j], shown_[j]) &&
                        (after[j].kind != ShownCell::Kind::Entry || j == c))
                        add(Severity::Warning, j, changed(c, j, after[j]), Scope::Cell);
                }
            }
            work.restore(opened_);
        }
    }

private:
    QString beyondList(int c, const ShownCell& cell) const {
        const int stored = storedValue(rules_.document().image, k_, rules_.columns()[c].bits);
        const QString index =
            stored >= 0 ? QStringLiteral("index %1").arg(stored) : QStringLiteral("the value");
        return QStringLiteral("%1 is beyond the list (0 to %2): the editor shows no entry")
            .arg(index)
            .arg(cell.entries.size() - 1);
    }

    QString changed(int left, int column, const ShownCell& now) const {
        const QString value = valueText(now);
        if (now.kind == ShownCell::Kind::Entry)
            return QStringLiteral("not on the channel step: the editor stores \"%1\"").arg(value);
        if (column == left)
            return QStringLiteral("the editor stores \"%1\" when it is left").arg(value);
        return QStringLiteral("the editor stores \"%1\" here when %2 is left")
            .arg(value, channelColumnName(rules_.columns()[left]));
    }

    // What a message is about, so that each is listed once.
    enum class Scope {
        Row,  // the row: the same message leaving any control it compares (two equal codes,
              // an option against a code, the full-duplex advice on either box) is one
        Cell, // the control: a box's own check (a frequency out of the band), whichever box
              // was left when it ran
        Note, // a note on the record: each is its own
    };

    void add(Severity severity, int column, const QString& message, Scope scope) {
        const ChannelColumn& info = rules_.columns()[column];
        if (scope != Scope::Note) {
            const QString key = scope == Scope::Row
                                    ? message
                                    : QStringLiteral("%1\n%2").arg(column).arg(message);
            if (seen_.contains(key))
                return;
            seen_.insert(key);
        }
        const QString value = valueText(shown_[column]);
        out_ << ConfigProblem{severity,
                              k_ + 1,
                              column,
                              channelColumnName(info),
                              QStringLiteral("ch%1.%2").arg(k_ + 1).arg(QLatin1String(info.key)),
                              value,
                              message,
                              QStringLiteral("%1_%2").arg(QLatin1String(info.control)).arg(k_)};
    }

    ChannelRules& rules_;
    const DocumentState& opened_;
    QVector<ConfigProblem>& out_;
    int k_ = 0;
    ChannelRow shown_;
    QSet<QString> seen_;
};

void checkCommonData(const CommonDataRules& rules, QVector<ConfigProblem>& out) {
    QSet<QString> lists{QStringLiteral("band"), QStringLiteral("timeOut"),
                        QStringLiteral("homeChannel"), QStringLiteral("interval")};
    for (const OptionGroupInfo& g : rules.optionGroups())
        lists.insert(QLatin1String(g.key));
    const Document& doc = rules.document();
    for (const CommonDataLine& line : rules.summary()) {
        auto add = [&](const QString& value, const QString& message) {
            out << ConfigProblem{Severity::Error, 0,       -1,          line.label,
                                 QStringLiteral("common.") + line.key, value, message, line.control};
        };
        if (line.key == QLatin1String("numChannels")) {
            if (rules.channelCountIndex() < 0)
                add(QString::number(doc.image.at(ImageOffset::NumChannels)),
                    QStringLiteral("the channel count must be 1 to %1: the editors show all %1 "
                                   "records")
                        .arg(ImageOffset::RecordCount));
        } else if (line.enabled && line.value.isEmpty() && lists.contains(line.key)) {
            add(QString(), QStringLiteral("the stored value is not in the list: the form shows "
                                          "no entry"));
        }
    }
}

} // namespace

QString ConfigProblem::line() const {
    return QStringLiteral("%1: %2: %3: %4")
        .arg(isError() ? QStringLiteral("error") : QStringLiteral("warning"), key,
             value.isEmpty() ? QStringLiteral("-") : value, message);
}

QString ConfigProblem::place() const {
    return channel > 0 ? QStringLiteral("Ch %1, %2").arg(channel).arg(heading) : heading;
}

int ConfigCheck::errors() const {
    return int(std::count_if(problems.begin(), problems.end(),
                             [](const ConfigProblem& p) { return p.isError(); }));
}

int ConfigCheck::warnings() const {
    return int(problems.size()) - errors();
}

QString ConfigCheck::counts() const {
    const int e = errors();
    const int w = warnings();
    QStringList parts;
    if (e > 0)
        parts << (e == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errors").arg(e));
    if (w > 0)
        parts << (w == 1 ? QStringLiteral("1 warning") : QStringLiteral("%1 warnings").arg(w));
    return parts.isEmpty() ? QStringLiteral("no problems") : parts.join(QStringLiteral(", "));
}

ConfigCheck checkConfiguration(const Document& doc, ChannelRulesFactory channelRules,
                               CommonDataRulesFactory commonDataRules) {
    ConfigCheck result;
    Document work = doc;
    work.formLoading = false;
    const std::unique_ptr<ChannelRules> rules = channelRules(work);
    const int rows = work.shownRowCount();

    // What opening the editor repairs is said of the records as they are; then the editor opens.
    QVector<QList<RecordNote>> notes(rows);
    for (int k = 0; k < rows; ++k)
        notes[k] = rules->recordNotes(k);
    for (int k = 0; k < ImageOffset::RecordCount; ++k)
        rules->repair(k);
    rules->open();
    const DocumentState opened = work.state();

    RowCheck row(*rules, opened, result.problems);
    for (int k = 0; k < rows; ++k)
        row.run(k, notes[k]);

    Document common = doc;
    checkCommonData(*commonDataRules(common), result.problems);
    return result;
}
