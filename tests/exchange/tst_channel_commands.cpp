// The grid's commands on whole channels, without widgets: copy as a spreadsheet takes it, paste
// and fill down through the editor's rules (refusals change nothing), insert, delete and move of
// whole records, each one undo step.
#include "analog/analog_channel_rows.h"
#include "exchange/channel_clipboard.h"
#include "exchange/csv_text.h"
#include "kits/model_kits.h"
#include "models/band_plan.h"
#include "models/channel_commands.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/edit_history.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_channel_rows.h"
#include "support/kits.h"

#include <QtTest>

namespace {

// Byte 11 of an analog record. The fixture stores 246 there in every record, and the tests check
// that pasting, inserting, deleting and moving rows leave it untouched.
constexpr int AnalogOffsetByte = 11;

// A document as the open editor holds it: the start-up image of a band with count channels,
// rows 1 and 2 (channels 2 and 3) made different from the others through the rules, the
// editor opened, and an undo history listening.
struct Fixture {
    // The steps run in a fixed order. The image is built, the channel count is written, the
    // derived copies are taken, and the editor is opened. After that, rows 1 and 2 are edited
    // through the rules. The undo journal is attached last, so that the setup edits are not
    // recorded and the history starts empty.
    explicit Fixture(Model m, int count = 10) : doc(profileOf(m)) {
        const bool analog = m == Model::Lmd470;
        // Both models start from band 3. The range texts expected in
        // pasteWithARefusedCellChangesNothing (450-490 for the LMD-470, 450-530 for the LMD-D470)
        // depend on this band.
        buildStartupImage(doc, analog ? 3 : 3);
        // The count byte is written before deriveImageCopies, so the document's derived values,
        // such as channelCount, come from it.
        doc.image.set(ImageOffset::NumChannels, uint8_t(count));
        deriveImageCopies(doc);
        rules = kitOf(m).channelRules(doc);
        rules->openEditor();
        // Every record carries one transmit offset, which no row command may change.
        if (analog) {
            // All RecordCount records are set, not only the shown ones. A record that an insert or
            // delete brings into view also carries the byte, and so does freshRecord's copy.
            for (int k = 0; k < ImageOffset::RecordCount; ++k)
                doc.image.set(ProgrammingImage::recordOffset(k) + AnalogOffsetByte, 246);
            // Each cell goes through the rules as a typed entry, so the order matters. The squelch
            // type must be DCS before the DCS code 155 is in its list. PL encode must be on before
            // the transmit code can be entered. Emergency must be on before the second code.
            enter(1, AnalogColumn::RxFreq, "455.5");
            enter(1, AnalogColumn::TxFreq, "460.0125");
            enter(1, AnalogColumn::Squelch, "DCS");
            enter(1, AnalogColumn::Rx1Code, "155");
            enter(1, AnalogColumn::PlEncode, "Y");
            enter(1, AnalogColumn::TxCode, "245");
            enter(1, AnalogColumn::Courtesy, "Y");
            enter(2, AnalogColumn::RxFreq, "470.25");
            enter(2, AnalogColumn::Rx1Code, "100.0");
            enter(2, AnalogColumn::Emergency, "Y");
            enter(2, AnalogColumn::Rx2Code, "131.8");
            enter(2, AnalogColumn::LockTone, "832.5");
        } else {
            // P25 mode is switched on first so that the NAC cells take hex codes. Encrypt is
            // switched on before Key, because the key cell is disabled while encryption is off.
            enter(1, P25Column::Apco, "Y");
            enter(1, P25Column::RxFreq, "455.5");
            enter(1, P25Column::TxFreq, "460.0125");
            enter(1, P25Column::Rx1Nac, "A9F");
            enter(1, P25Column::Encrypt, "Y");
            enter(1, P25Column::Key, "12");
            enter(1, P25Column::Power, "1.0W");
            enter(2, P25Column::RxFreq, "470.25");
            enter(2, P25Column::Squelch, "DCS");
            enter(2, P25Column::Rx1Code, "155");
            enter(2, P25Column::LockTone, "832.5");
        }
        doc.setJournal(&history);
    }
    // A refusal fails the test and reports the column number with the editor's message. Because
    // QVERIFY2 returns from this helper, the constructor carries on with the next entry.
    void enter(int k, int column, const QString& text) {
        const ChannelReply reply = rules->enter(k, column, text);
        QVERIFY2(!reply.refused, qPrintable(QString::number(column) + ": " + reply.messageText()));
    }
    // The table is taken again from the document's current profile on each call.
    ChannelTable table() const { return ModelKits::of(doc.profile()).channelTable(); }
    // Returns the RecordSize bytes of record k exactly as stored, including bits that no cell
    // shows.
    QByteArray record(int k) const {
        return doc.image.radioBytes().mid(ProgrammingImage::recordOffset(k),
                                          ImageOffset::RecordSize);
    }
    // The bits of record k that the rows' cells show, and what the row shows.
    QByteArray owned(int k) const {
        QByteArray out;
        for (const ChannelColumn& c : rules->columns()) {
            for (int i = 0; i < c.bits.bytes; ++i) {
                const uint8_t mask = i == 0 ? c.bits.firstMask : 0xFF;
                out += char(doc.image.at(ProgrammingImage::recordOffset(k) + c.bits.offset + i) &
                            mask);
            }
        }
        return out;
    }
    // Column 0 is skipped because it is the channel number, which differs from row to row. Each
    // remaining cell gives its text, with "+" if checked and "/hidden" if not visible, so checked
    // and visible states count in the comparison.
    QStringList shown(int k) const {
        QStringList out;
        const ChannelRow row = rules->row(k);
        for (int c = 1; c < row.size(); ++c)
            out << row[c].text + (row[c].checked ? "+" : "") + (row[c].visible ? "" : "/hidden");
        return out;
    }
    // If no selection is given, only the focused row is the target. mayExtend allows the paste to
    // raise the channel count instead of asking first.
    ChannelCommandReply paste(const QString& text, int row, int column, QVector<int> selected = {},
                              bool mayExtend = false) {
        ChannelPasteRequest request{text, row, column,
                                    selected.isEmpty() ? QVector<int>{row} : selected, mayExtend};
        return pasteChannels(doc, table(), request);
    }

    Document doc;
    EditHistory history;
    std::unique_ptr<ChannelRules> rules;
};

// What a new row k holds: a band reset's record as the editor opens it, with the offset byte of
// the others.
QByteArray freshRecord(const Fixture& f, int k) {
    // The document is copied so that the band reset and the repair never touch the fixture's own
    // image.
    Document scratch = f.doc;
    scratch.profile().bandPlan->resetChannels(scratch);
    // repair(k) brings the reset record into the form the editor gives it on opening, which is
    // what an inserted or vacated row should hold.
    ModelKits::of(scratch.profile()).channelRules(scratch)->repair(k);
    QByteArray bytes =
        scratch.image.radioBytes().mid(ProgrammingImage::recordOffset(k), ImageOffset::RecordSize);
    // The reset record does not carry the fixture's offset byte, so it is added back for analog
    // models to match the other records.
    if (isAnalog(f.doc.profile()))
        bytes[AnalogOffsetByte] = char(246);
    return bytes;
}

// Data columns shared by the tests that run once for each model.
void addModels() {
    QTest::addColumn<Model>("model");
    QTest::newRow("LMD-470") << Model::Lmd470;
    QTest::newRow("LMD-D470") << Model::Lmdd470;
}

// The undo history holds exactly one step, named label, which restores before byte for byte.
void checkOneUndoStep(Fixture& f, const QString& label, const DocumentState& before) {
    QCOMPARE(f.history.undoCount(), 1);
    QCOMPARE(f.history.undoLabel(), label);
    // Undo must succeed. The image, the channel count and the row states must then all equal
    // before, so a step that left any of them changed is caught.
    QVERIFY(f.history.undo(f.doc));
    QCOMPARE(f.doc.image.radioBytes(), before.image.radioBytes());
    QCOMPARE(f.doc.channelCount, before.channelCount);
    QCOMPARE(f.doc.rowStates, before.rowStates);
}

} // namespace

class TestChannelCommands : public QObject {
    Q_OBJECT
private slots:
    void copyGivesHeadedTabTextAndTheExportsCsv_data() { addModels(); }
    void copyGivesHeadedTabTextAndTheExportsCsv();
    void pasteOfACopyRepeatsTheRows_data() { addModels(); }
    void pasteOfACopyRepeatsTheRows();
    void pasteWithARefusedCellChangesNothing_data() { addModels(); }
    void pasteWithARefusedCellChangesNothing();
    void pasteWithoutHeadingsFillsFromTheFocusedColumn();
    void pasteOfOneRowIntoEverySelectedRow();
    void pastePastTheShownRowsAsksFirst();
    void pasteProblemsOfTheText_data();
    void pasteProblemsOfTheText();
    void fillDownGoesThroughTheRules();
    void insertDeleteMoveKeepTheOtherRecords_data();
    void insertDeleteMoveKeepTheOtherRecords();
    void countLimitsAndTheHomeChannel();
};

void TestChannelCommands::copyGivesHeadedTabTextAndTheExportsCsv() {
    QFETCH(Model, model);
    Fixture f(model);
    // Rows 1 and 2 are channels 2 and 3, the two rows the fixture edited.
    const ChannelCopy copy = copyChannels(f.doc, f.table(), {1, 2});
    const QStringList lines = copy.tabText.split('\n', Qt::SkipEmptyParts);
    // One heading line and two data lines. SkipEmptyParts drops the empty piece after a trailing
    // line break.
    QCOMPARE(lines.size(), 3);
    QStringList headings;
    for (const TableColumn& c : ChannelTable::columns(f.rules->columns()))
        headings << c.heading;
    QCOMPARE(lines[0], headings.join('\t'));
    // Frequencies appear with five decimals, so the entered 455.5 is shown as 455.50000.
    QVERIFY(lines[1].startsWith("2\t455.50000\t460.01250\t"));
    QVERIFY(lines[2].startsWith("3\t470.25000\t"));
    // The CSV is the export's, of these rows.
    const CsvText::Table csv = CsvText::parse(copy.csv);
    QCOMPARE(csv.records.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(csv.records[i].fields, lines[i].split('\t'));
    QVERIFY(copy.csv.endsWith("\r\n"));
}

void TestChannelCommands::pasteOfACopyRepeatsTheRows() {
    QFETCH(Model, model);
    Fixture f(model);
    const QString text = copyChannels(f.doc, f.table(), {1, 2}).tabText;
    const QByteArray others = f.doc.image.radioBytes();
    const DocumentState before = f.doc.state();
    // The copied text has headings. The cells therefore go by heading: all cells of rows 4 and 5
    // match rows 1 and 2, although the focus is column 5.
    const ChannelCommandReply reply = f.paste(text, 4, 5);
    QVERIFY2(reply.ok(), qPrintable(reply.errors.join('\n')));
    QVERIFY(reply.changed);
    QCOMPARE(reply.rows, 2);
    QCOMPARE(f.owned(4), f.owned(1));
    QCOMPARE(f.owned(5), f.owned(2));
    QCOMPARE(f.shown(4), f.shown(1));
    QCOMPARE(f.shown(5), f.shown(2));
    // Nothing outside rows 5 and 6 changed; the offset byte stays in every record.
    for (int i = 0; i < ProgrammingImage::RadioBytes; ++i) {
        // The record index of radio byte i. For example, i = ChannelTable + 4 * RecordSize gives k
        // = 4. Bytes before the table are caught by the first condition whatever k works out to.
        const int k = (i - ImageOffset::ChannelTable) / ImageOffset::RecordSize;
        if (i < ImageOffset::ChannelTable || k < 4 || k > 5)
            QCOMPARE(uint8_t(f.doc.image.radioBytes()[i]), uint8_t(others[i]));
    }
    // The pasted rows take the cells but keep their own offset byte, because owned() excludes it.
    if (model == Model::Lmd470)
        QCOMPARE(f.record(4)[AnalogOffsetByte], char(246));
    checkOneUndoStep(f, "Paste Channels", before);
}

void TestChannelCommands::pasteWithARefusedCellChangesNothing() {
    QFETCH(Model, model);
    Fixture f(model);
    const DocumentState before = f.doc.state();
    // A spreadsheet's table: headings in another order, the second row out of the band.
    const QString text = "Tx Frequency\tRx Frequency\tLock Tone\n"
                         "461.5\t462.5\t757.5\n"
                         "463\t600\t757.5\n";
    // Rows 6 and 7 are channels 7 and 8. The headings are matched by name, so their order in the
    // text does not matter.
    const ChannelCommandReply reply = f.paste(text, 6, 1);
    QVERIFY(!reply.ok());
    QVERIFY(!reply.changed);
    const QString range = model == Model::Lmd470 ? "Data must be in the range of  450- 490"
                                                 : "Data must be in the range of  450- 530";
    // Only channel 8's receive frequency is out of band. Because that one cell is refused, channel
    // 7's valid cells are not written either.
    QVERIFY2(reply.errors.contains("Ch 8, Rx Frequency, \"600\": " + range),
             qPrintable(reply.errors.join('\n')));
    QCOMPARE(f.doc.image.radioBytes(), before.image.radioBytes());
    // A refused paste records no undo step.
    QCOMPARE(f.history.undoCount(), 0);
}

void TestChannelCommands::pasteWithoutHeadingsFillsFromTheFocusedColumn() {
    using namespace AnalogColumn;
    Fixture f(Model::Lmd470);
    // Two rows of two cells, from the transmit frequency on: Tx Frequency and Squelch Type.
    ChannelCommandReply reply = f.paste("461.5\tDCS\r\n462.5\tCTCSS\r\n", 6, TxFreq);
    QVERIFY2(reply.ok(), qPrintable(reply.errors.join('\n')));
    QCOMPARE(f.rules->row(6)[TxFreq].text, QString("461.50000"));
    QCOMPARE(f.rules->row(6)[Squelch].text, QString("DCS"));
    QCOMPARE(f.rules->row(7)[TxFreq].text, QString("462.50000"));
    // A column that the text leaves out keeps the row's earlier value.
    QCOMPARE(f.rules->row(7)[RxFreq].text, QString("460.61250")); // not given: as it was
    // Cells that go past the last column are refused as a whole.
    const QByteArray before = f.doc.image.radioBytes();
    // Only two columns lie from Courtesy to the last column, so three cells are refused before
    // anything is written.
    reply = f.paste("Y\tY\tY", 6, Courtesy);
    QCOMPARE(
        reply.errors,
        QStringList{"The cells are 3 cells wide; from \"Courtesy Beep\" the grid has 2 cells."});
    QCOMPARE(f.doc.image.radioBytes(), before);
}

void TestChannelCommands::pasteOfOneRowIntoEverySelectedRow() {
    using namespace AnalogColumn;
    Fixture f(Model::Lmd470);
    const QString row = copyChannels(f.doc, f.table(), {1}).tabText;
    // A single copied row is written into each selected row.
    const ChannelCommandReply reply = f.paste(row, 5, RxFreq, {5, 6, 7});
    QVERIFY2(reply.ok(), qPrintable(reply.errors.join('\n')));
    for (int k : {5, 6, 7})
        QCOMPARE(f.owned(k), f.owned(1));
    // Row 8 is outside the selection and still matches row 0, which the fixture never edited.
    QCOMPARE(f.owned(8), f.owned(0));
}

void TestChannelCommands::pastePastTheShownRowsAsksFirst() {
    using namespace AnalogColumn;
    // Only four channels are shown. Pasting three rows at row 3 fills rows 3 to 5, so six channels
    // are needed.
    Fixture f(Model::Lmd470, 4);
    const QString rows = copyChannels(f.doc, f.table(), {0, 1, 2}).tabText;
    const QByteArray before = f.doc.image.radioBytes();
    ChannelCommandReply reply = f.paste(rows, 3, RxFreq);
    // Without mayExtend the command only reports the count it would need and writes nothing.
    QCOMPARE(reply.extendTo, 6);
    QCOMPARE(f.doc.image.radioBytes(), before);
    const DocumentState state = f.doc.state();
    reply = f.paste(rows, 3, RxFreq, {}, true);
    QVERIFY2(reply.ok(), qPrintable(reply.errors.join('\n')));
    QCOMPARE(f.doc.channelCount, 6);
    QCOMPARE(f.doc.image.at(ImageOffset::NumChannels), uint8_t(6));
    QCOMPARE(f.owned(4), f.owned(1));
    // The count change and the paste together form a single undo step, and undoing it restores the
    // four-channel state.
    checkOneUndoStep(f, "Paste Channels", state);
    // Never past channel 20.
    reply = f.paste(rows, 18, RxFreq, {}, true);
    QCOMPARE(reply.errors, QStringList{"3 channels from channel 19 go past channel 20."});
    QCOMPARE(f.doc.image.radioBytes(), before);
}

void TestChannelCommands::pasteProblemsOfTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // Each row pastes its text at channel 1 with the focus on Rx Frequency. Text without headings
    // therefore lands in that column, as "460,5" does.
    QTest::newRow("nothing") << "\n\t\n"
                             << "The clipboard holds no cells.";
    QTest::newRow("headings only") << "Rx Frequency\tTx Frequency\n"
                                   << "The clipboard holds headings but no channels.";
    QTest::newRow("a column twice") << "Rx Frequency\tRx Frequency\n460\t461\n"
                                    << "line 1: column \"Rx Frequency\" appears twice";
    QTest::newRow("ragged") << "Rx Frequency\tTx Frequency\n460\n"
                            << "line 2: 1 cell; the heading line has 2 cells";
    QTest::newRow("open quote") << "\"460\t461\n"
                                << "line 1: a quoted field is not closed";
    QTest::newRow("not a frequency") << "460,5\n"
                                     << "Ch 1, Rx Frequency, \"460,5\": not a frequency in MHz";
    QTest::newRow("not in the list") << "Squelch Type\nPL\n"
                                     << "Ch 1, Squelch Type, \"PL\": not in the list";
}

void TestChannelCommands::pasteProblemsOfTheText() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    Fixture f(Model::Lmd470);
    const QByteArray before = f.doc.image.radioBytes();
    const ChannelCommandReply reply = f.paste(text, 0, AnalogColumn::RxFreq);
    // The expected error only has to appear in the list, since other errors may come with it. The
    // image must be unchanged in every case.
    QVERIFY2(reply.errors.contains(error), qPrintable(reply.errors.join('\n')));
    QCOMPARE(f.doc.image.radioBytes(), before);
}

void TestChannelCommands::fillDownGoesThroughTheRules() {
    using namespace AnalogColumn;
    Fixture f(Model::Lmd470);
    const DocumentState before = f.doc.state();
    // Channel 2's DCS code into three CTCSS rows: the code lists there hold tones only.
    ChannelCommandReply reply = fillDownChannels(f.doc, f.table(), Rx1Code, {1, 5, 6});
    QCOMPARE(reply.errors.size(), 2);
    QCOMPARE(reply.errors[0], QString("Ch 6, Rx Code, \"155\": not in the list"));
    // The first refusal names channel 6, meaning row 5.
    QCOMPARE(f.doc.image.radioBytes(), before.image.radioBytes());
    // The squelch type first, then the code.
    reply = fillDownChannels(f.doc, f.table(), Squelch, {1, 5, 6});
    QVERIFY2(reply.ok(), qPrintable(reply.errors.join('\n')));
    reply = fillDownChannels(f.doc, f.table(), Rx1Code, {1, 5, 6});
    QVERIFY2(reply.ok(), qPrintable(reply.errors.join('\n')));
    QCOMPARE(f.rules->row(6)[Rx1Code].text, QString("155"));
    QCOMPARE(f.history.undoLabel(), QString("Fill Down"));
    QCOMPARE(f.history.undoCount(), 2);
    // A cell that equals its first row changes nothing and is no step.
    reply = fillDownChannels(f.doc, f.table(), Rx1Code, {1, 5});
    QVERIFY(reply.ok() && !reply.changed);
    QCOMPARE(f.history.undoCount(), 2);
}

void TestChannelCommands::insertDeleteMoveKeepTheOtherRecords_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row");
    // Where each record of the result comes from (-1: a new record), and the count after.
    QTest::addColumn<QVector<int>>("from");
    QTest::addColumn<int>("count");
    // Entry k of a "from" vector names the original record that ends up at position k.
    QVector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    for (Model m : {Model::Lmd470, Model::Lmdd470}) {
        const char* name = m == Model::Lmd470 ? "LMD-470 " : "LMD-D470 ";
        // Insert at 2: {0,1,-1,2,…,18}. A fresh record enters at index 2, record 19 drops out of
        // the table, and the count goes from 10 to 11.
        QVector<int> insert = identity;
        insert.insert(2, -1);
        insert.removeLast();
        QTest::newRow(QByteArray(name) + "insert before channel 3")
            << m << "insert" << 2 << insert << 11;
        // Delete 1: {0,2,…,19,-1}. The records shift down, a fresh record fills slot 19, and the
        // count goes from 10 to 9.
        QVector<int> remove = identity;
        remove.remove(1);
        remove << -1;
        QTest::newRow(QByteArray(name) + "delete channel 2") << m << "delete" << 1 << remove << 9;
        QVector<int> up = identity;
        // Moving row 2 up and moving row 1 down give the same order, with records 1 and 2 swapped.
        std::swap(up[1], up[2]);
        QTest::newRow(QByteArray(name) + "move channel 3 up") << m << "up" << 2 << up << 10;
        QTest::newRow(QByteArray(name) + "move channel 2 down") << m << "down" << 1 << up << 10;
    }
}

void TestChannelCommands::insertDeleteMoveKeepTheOtherRecords() {
    QFETCH(Model, model);
    QFETCH(QString, command);
    QFETCH(int, row);
    QFETCH(QVector<int>, from);
    QFETCH(int, count);
    Fixture f(model);
    const DocumentState before = f.doc.state();
    QVector<QByteArray> records;
    for (int k = 0; k < 20; ++k)
        records << f.record(k);
    ChannelMove move;
    if (command == "insert")
        move = ChannelMoves::insertChannel(*f.rules, row);
    else if (command == "delete")
        move = ChannelMoves::deleteChannel(*f.rules, row);
    else
        move = ChannelMoves::moveChannel(*f.rules, row, command == "up" ? -1 : 1);
    QVERIFY(move.done);
    // Any completed command marks the document as unsaved.
    QVERIFY(!f.doc.dataSaved);
    for (int k = 0; k < 20; ++k) {
        // A position marked -1 must hold what freshRecord builds for that index.
        const QByteArray expected = from[k] >= 0 ? records[from[k]] : freshRecord(f, k);
        QCOMPARE(f.record(k), expected);
        if (model == Model::Lmd470)
            QCOMPARE(uint8_t(f.record(k)[AnalogOffsetByte]), uint8_t(246));
    }
    QCOMPARE(f.doc.channelCount, count);
    QCOMPARE(int(f.doc.image.at(ImageOffset::NumChannels)), count);
    // The bytes outside the channel table and its count stay.
    for (int i = 1; i < ImageOffset::ChannelTable; ++i) {
        if (i != ImageOffset::HomeChannel)
            QCOMPARE(f.doc.image.at(i), before.image.at(i));
    }
    // The checksum byte is not checked, because it follows the changed records.
    for (int i = ImageOffset::RadioName; i < ImageOffset::Checksum; ++i)
        QCOMPARE(f.doc.image.at(i), before.image.at(i));
    checkOneUndoStep(f,
                     command == "insert"   ? "Insert Channel"
                     : command == "delete" ? "Delete Channel"
                     : command == "up"     ? "Move Channel Up"
                                           : "Move Channel Down",
                     before);
}

void TestChannelCommands::countLimitsAndTheHomeChannel() {
    // Five channels, with the home channel set to channel 3.
    Fixture f(Model::Lmd470, 5);
    const auto home = [&f] { return int(f.doc.image.at(ImageOffset::HomeChannel)); };
    f.doc.image.set(ImageOffset::HomeChannel, 3);
    // The home channel follows the channel it names.
    QVERIFY(ChannelMoves::insertChannel(*f.rules, 0).done);
    QCOMPARE(home(), 4);
    QVERIFY(ChannelMoves::moveChannel(*f.rules, 3, -1).done);
    QCOMPARE(home(), 3);
    QVERIFY(ChannelMoves::deleteChannel(*f.rules, 0).done);
    QCOMPARE(home(), 2);
    // A deleted home channel hands its place on; the last channel's goes to the new last one.
    QVERIFY(ChannelMoves::deleteChannel(*f.rules, 1).done);
    QCOMPARE(home(), 2);
    f.doc.image.set(ImageOffset::HomeChannel, 4);
    // Home 4 is the last of four channels. Deleting it leaves three channels, and home falls to
    // the new last one, 3.
    QVERIFY(ChannelMoves::deleteChannel(*f.rules, 3).done);
    QCOMPARE(f.doc.channelCount, 3);
    QCOMPARE(home(), 3);
    // Moves stay among the shown rows.
    QVERIFY(!ChannelMoves::moveChannel(*f.rules, 0, -1).done);
    QVERIFY(!ChannelMoves::moveChannel(*f.rules, 2, 1).done);
    // The count stays within 1 to 20.
    while (f.doc.channelCount > 1)
        QVERIFY(ChannelMoves::deleteChannel(*f.rules, 0).done);
    // With one channel left, deleting it is refused.
    ChannelMove move = ChannelMoves::deleteChannel(*f.rules, 0);
    QVERIFY(!move.done);
    QVERIFY(move.refusal.contains("cannot be deleted"));
    // A full table of 20 channels refuses an insert and records no undo step.
    Fixture full(Model::Lmdd470, 20);
    const QByteArray before = full.doc.image.radioBytes();
    move = ChannelMoves::insertChannel(*full.rules, 4);
    QVERIFY(!move.done);
    QVERIFY(move.refusal.startsWith("All 20 channels are in use"));
    QCOMPARE(full.doc.image.radioBytes(), before);
    QCOMPARE(full.history.undoCount(), 0);
}

// Runs the tests with a core application only, with no widgets.
QTEST_GUILESS_MAIN(TestChannelCommands)
#include "tst_channel_commands.moc"
