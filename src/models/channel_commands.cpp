/*
 * Inserts, deletes and swaps whole channel records in the document's image, each as one undoable
 * edit opened by an EditScope that carries the Edit menu's label. Records are copied out whole
 * with recordBytes and written back with putRecord, which skips the bytes all records share. The
 * rules' RowStates entries move with their records. The home channel is read as a record index
 * before the records move and written back afterwards, so it keeps naming the same channel. Insert
 * and delete also set the channel count and call markImageChanged, while a move only clears
 * dataSaved.
 */
#include "models/channel_commands.h"

#include "models/band_plan.h"
#include "models/channel_rules.h"
#include "models/document.h"
#include "models/model_profile.h"

namespace {

constexpr int AllRecords = ImageOffset::RecordCount;
constexpr int Size = ImageOffset::RecordSize;

// Copies record k out of the image so it can be held while later puts overwrite that record in
// place.
QByteArray recordBytes(const ProgrammingImage& image, int k) {
    QByteArray bytes(Size, '\0');
    for (int i = 0; i < Size; ++i)
        bytes[i] = char(image.at(ProgrammingImage::recordOffset(k) + i));
    return bytes;
}

// Puts bytes into record k, except the bytes every record shares, which stay as they are.
void putRecord(const ChannelRules& rules, ProgrammingImage& image, int k, const QByteArray& bytes) {
    const QVector<int> shared = rules.sharedRecordBytes();
    for (int i = 0; i < Size; ++i) {
        if (!shared.contains(i))
            image.set(ProgrammingImage::recordOffset(k) + i, uint8_t(bytes[i]));
    }
}

// The channel count that the rows shown stand for, and the home channel as a record index
// (-1: it names no shown channel).
int homeRecord(const Document& doc, int count) {
    // The image stores the home channel 1-based: with 5 rows a stored 3 gives record 2, and a
    // stored 0 or 6 gives -1.
    const int home = doc.image.at(ImageOffset::HomeChannel);
    return home >= 1 && home <= count ? home - 1 : -1;
}

// A homeK of -1 leaves the stored home channel as it was.
void setCountAndHome(Document& doc, int count, int homeK) {
    doc.image.set(ImageOffset::NumChannels, uint8_t(count));
    doc.channelCount = count;
    if (homeK >= 0)
        doc.image.set(ImageOffset::HomeChannel, uint8_t(homeK + 1));
}

} // namespace

namespace ChannelMoves {

QByteArray newRecord(const ChannelRules& rules, int k) {
    // A band reset on a copy whose records were empty: what the reset leaves alone stays 0, as
    // in a new configuration.
    Document scratch = rules.document();
    // Zeroing the copy's whole channel table makes every byte the reset leaves alone come out 0.
    for (int i = 0; i < AllRecords * Size; ++i)
        scratch.image.set(ImageOffset::ChannelTable + i, 0);
    if (const BandPlan* plan = scratch.profile().bandPlan)
        plan->resetChannels(scratch);
    QByteArray bytes = recordBytes(scratch.image, k);
    // The shared bytes come from the real document's record k, so the new record agrees with all
    // the others.
    for (int i : rules.sharedRecordBytes())
        bytes[i] = char(rules.document().image.at(ProgrammingImage::recordOffset(k) + i));
    return bytes;
}

ChannelMove insertChannel(ChannelRules& rules, int k) {
    Document& doc = rules.document();
    const int count = doc.shownRowCount();
    ChannelMove move;
    if (k < 0 || k >= count)
        return move;
    if (count >= AllRecords) {
        move.refusal = QStringLiteral("All %1 channels are in use: delete one before inserting "
                                      "another.")
                           .arg(AllRecords);
        return move;
    }
    EditScope scope(doc, ChannelCommandLabel::Insert);
    const int home = homeRecord(doc, count);
    const QByteArray fresh = newRecord(rules, k);
    // Walking down from the last record reads each one before it is overwritten; the old last
    // record, beyond the shown rows, is lost.
    for (int j = AllRecords - 1; j > k; --j) {
        putRecord(rules, doc.image, j, recordBytes(doc.image, j - 1));
        doc.rowStates[size_t(j)] = doc.rowStates[size_t(j - 1)];
    }
    putRecord(rules, doc.image, k, fresh);
    doc.rowStates[size_t(k)] = 0;
    rules.repair(k);
    // The home channel follows its channel: with home 4 and an insert at 2 it becomes 5, and a
    // home at k itself moves down to k+1 too.
    setCountAndHome(doc, count + 1, home >= k ? home + 1 : home);
    doc.markImageChanged();
    move.done = true;
    move.row = k;
    return move;
}

ChannelMove deleteChannel(ChannelRules& rules, int k) {
    Document& doc = rules.document();
    const int count = doc.shownRowCount();
    ChannelMove move;
    if (k < 0 || k >= count)
        return move;
    if (count <= 1) {
        move.refusal = QStringLiteral("The only channel cannot be deleted: a radio keeps at "
                                      "least one.");
        return move;
    }
    EditScope scope(doc, ChannelCommandLabel::Delete);
    int home = homeRecord(doc, count);
    // With 5 rows, deleting the home at row 1 leaves home 1, now the next channel; deleting the
    // home at the last row 4 gives min(4, 3) = 3, the new last row.
    if (home > k)
        --home;
    else if (home == k)
        home = qMin(k, count - 2);
    // Walking upward reads each record before it is overwritten.
    for (int j = k; j < AllRecords - 1; ++j) {
        putRecord(rules, doc.image, j, recordBytes(doc.image, j + 1));
        doc.rowStates[size_t(j)] = doc.rowStates[size_t(j + 1)];
    }
    putRecord(rules, doc.image, AllRecords - 1, newRecord(rules, AllRecords - 1));
    doc.rowStates[size_t(AllRecords - 1)] = 0;
    rules.repair(AllRecords - 1);
    setCountAndHome(doc, count - 1, home);
    doc.markImageChanged();
    move.done = true;
    // The focus goes to the row now holding the next channel, or to the new last row when the last
    // one was deleted.
    move.row = qMin(k, count - 2);
    return move;
}

ChannelMove moveChannel(ChannelRules& rules, int k, int step) {
    Document& doc = rules.document();
    const int count = doc.shownRowCount();
    const int j = k + step;
    ChannelMove move;
    if (k < 0 || k >= count || j < 0 || j >= count || j == k)
        return move;
    EditScope scope(doc, step < 0 ? ChannelCommandLabel::MoveUp : ChannelCommandLabel::MoveDown);
    const int home = homeRecord(doc, count);
    const QByteArray a = recordBytes(doc.image, k);
    const QByteArray b = recordBytes(doc.image, j);
    putRecord(rules, doc.image, k, b);
    putRecord(rules, doc.image, j, a);
    std::swap(doc.rowStates[size_t(k)], doc.rowStates[size_t(j)]);
    // The swap exchanges the home mark between the two rows, so it stays with its channel.
    if (home == k)
        doc.image.set(ImageOffset::HomeChannel, uint8_t(j + 1));
    else if (home == j)
        doc.image.set(ImageOffset::HomeChannel, uint8_t(k + 1));
    // A channel edit as any other: the data changed; the checksum follows at the next write.
    doc.dataSaved = false;
    move.done = true;
    move.row = j;
    return move;
}

} // namespace ChannelMoves
