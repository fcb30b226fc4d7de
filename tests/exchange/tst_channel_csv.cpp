// The channel table as comma-separated text: the text format, export, and the import through
// the editors' own rules (errors, warnings, the channel count, round trips).
#include "analog/analog_band_plan.h"
#include "analog/analog_channel_record.h"
#include "analog/analog_channel_rows.h"
#include "analog/analog_common_data_rules.h"
#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "exchange/csv_text.h"
#include "exchange/table_file.h"
#include "image/code_tables.h"
#include "models/band_plan.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_band_plan.h"
#include "p25/p25_channel_record.h"
#include "p25/p25_channel_rows.h"
#include "p25/p25_channel_rules.h"
#include "p25/p25_common_data_rules.h"
#include "support/fixture_files.h"
#include "support/kits.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

Document startup(const ModelProfile& profile, int band) {
    Document doc(profile);
    buildStartupImage(doc, band);
    return doc;
}

// The document as the program holds it after opening a file with these bytes.
Document opened(const ModelProfile& profile, const QByteArray& bytes) {
    Document doc = startup(profile, profile.defaultBand);
    loadImage(doc, bytes, BandRecovery::File);
    doc.dataSaved = true;
    return doc;
}

ChannelTable tableOf(const Document& doc) {
    return ModelKits::of(doc.profile()).channelTable();
}

// What row k of the channel editor shows when it opens.
ChannelRow openedRow(const Document& doc, int k) {
    Document copy = doc;
    return ModelKits::of(doc.profile()).channelRules(copy)->openedRow(k);
}

QByteArray exported(const Document& doc) {
    return exportChannelTable(doc, tableOf(doc));
}

ChannelImport import(Document& doc, const QByteArray& csv) {
    return importChannelTable(doc, tableOf(doc), csv);
}

QStringList texts(const QVector<ImportNote>& notes) {
    QStringList out;
    for (const ImportNote& n : notes)
        out << n.text();
    return out;
}

// The exported table with one cell replaced (channel from 1; the heading as exported).
QByteArray withCell(const QByteArray& csv, int channel, const QString& heading,
                    const QString& value) {
    CsvText::Table table = CsvText::parse(csv);
    const int column = int(table.records[0].fields.indexOf(heading));
    Q_ASSERT(column >= 0);
    table.records[channel].fields[column] = value;
    QVector<QStringList> records;
    for (const CsvText::Record& r : table.records)
        records << r.fields;
    return CsvText::write(records);
}

// The record bits the table speaks for: the analog transmit offset (byte 11), bytes 12 and 13
// and the bits no control owns are not in it; nor the DCS bit of a P25 row (it shows "NAC")
// or bit 6 of byte 15.
uint8_t tableBits(const Document& doc, int k, int offset) {
    if (isAnalog(doc.profile())) {
        switch (offset) {
        case 11:
        case 12:
        case 13:
            return 0;
        case 14:
            return 0x7F;
        case 15:
            return 0x07;
        default:
            return 0xFF;
        }
    }
    if (offset == 14)
        return P25ChannelRecord(doc.image, k).apco() ? 0xFB : 0xFF;
    if (offset == 15)
        return 0xBF;
    return 0xFF;
}

const QString Rx1Rx2 = QStringLiteral("RX1 and RX2 codes cannot be the same!");
const QString Rx2TxDual =
    QStringLiteral("RX2 and TX codes must be the same If Dual Tone is Enabled!");
const QString Rx2TxEmg =
    QStringLiteral("RX2 and TX codes cannot be the same If Emergency is Enabled!");

} // namespace

class TestChannelCsv : public QObject {
    Q_OBJECT
private slots:
    void readsSpreadsheetText_data();
    void readsSpreadsheetText();
    void writesWhatItReads();
    void exportShowsTheForm();
    void roundTrip_data();
    void roundTrip();
    void badCells_data();
    void badCells();
    void errorsOfAllRowsInOneList();
    void tableProblems_data();
    void tableProblems();
    void warningsLetTheImportThrough();
    void channelCountFollowsTheRows();
    void spreadsheetFileImports();
    void modeSwitchAndVhfStep();
    void oneUndoStep();
    void acceptedTablesComeBack();
    void nacCellsKeepTheirForm_data();
    void nacCellsKeepTheirForm();
    void enablingCellsGoFirst_data();
    void enablingCellsGoFirst();
    void oneRuleForEveryFile();
    void headingsMatchWithoutBlanks();
    void valuesInMessagesStayShort_data();
    void valuesInMessagesStayShort();
    void readerKeepsOnlyWhatItNeeds();
    void tableFileIsBounded();
};

void TestChannelCsv::readsSpreadsheetText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVector<QStringList>>("records");
    QTest::addColumn<QVector<int>>("lines");
    QTest::addColumn<QString>("error");
    using R = QVector<QStringList>;
    QTest::newRow("crlf") << QByteArray("a,b\r\n1,2\r\n") << R{{"a", "b"}, {"1", "2"}}
                          << QVector<int>{1, 2} << QString();
    QTest::newRow("lf, no last line end")
        << QByteArray("a,b\n1,2") << R{{"a", "b"}, {"1", "2"}} << QVector<int>{1, 2} << QString();
    QTest::newRow("cr") << QByteArray("a\r1\r") << R{{"a"}, {"1"}} << QVector<int>{1, 2}
                        << QString();
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF"
                                       "Ch #,x\r\n")
                         << R{{"Ch #", "x"}} << QVector<int>{1} << QString();
    QTest::newRow("quoted comma, quote and line break")
        << QByteArray("\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nnext,\"\"\r\n")
        << R{{"a,b", "say \"hi\"", "two\r\nlines"}, {"next", ""}} << QVector<int>{1, 3}
        << QString();
    QTest::newRow("empty fields") << QByteArray("a,,\n") << R{{"a", "", ""}} << QVector<int>{1}
                                  << QString();
    QTest::newRow("blank records left out")
        << QByteArray(",,\n\n\" \", \n1\n") << R{{"1"}} << QVector<int>{4} << QString();
    QTest::newRow("windows-1252") << QByteArray("caf\xE9,1\n") << R{{"caf\u00E9", "1"}}
                                  << QVector<int>{1} << QString();
    QTest::newRow("open quote") << QByteArray("a,b\n1,\"2\n3\n") << R{} << QVector<int>{}
                                << QStringLiteral("line 2: a quoted field is not closed");
}

void TestChannelCsv::readsSpreadsheetText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QVector<QStringList>, records);
    QFETCH(QVector<int>, lines);
    QFETCH(QString, error);
    const CsvText::Table table = CsvText::parse(bytes);
    QCOMPARE(table.error, error);
    QCOMPARE(table.records.size(), records.size());
    for (int i = 0; i < records.size(); ++i) {
        QCOMPARE(table.records[i].fields, records[i]);
        QCOMPARE(table.records[i].line, lines[i]);
    }
}

void TestChannelCsv::writesWhatItReads() {
    const QVector<QStringList> records = {{"Ch #", "Rx Frequency", "a,b", "say \"hi\"", " 1"},
                                          {"", "two\r\nlines", "plain", "x", "y"}};
    const QByteArray text = CsvText::write(records);
    QCOMPARE(text, QByteArray("Ch #,Rx Frequency,\"a,b\",\"say \"\"hi\"\"\",\" 1\"\r\n"
                              ",\"two\r\nlines\",plain,x,y\r\n"));
    const CsvText::Table back = CsvText::parse(text);
    QCOMPARE(back.records.size(), 2);
    QCOMPARE(back.records[0].fields, records[0]);
    QCOMPARE(back.records[1].fields, records[1]);
}

// The columns are the form's headings in its order; the values are the form's texts.
void TestChannelCsv::exportShowsTheForm() {
    Document analog = opened(analogKit().profile, fixtureBytes("edited.L47"));
    const QList<QByteArray> a = exported(analog).split('\n');
    QCOMPARE(a.size(), 12 + 2); // heading, 12 channels, and the end of the last line
    QCOMPARE(a[0], QByteArray("Ch #,Rx Frequency,Tx Frequency,Squelch Type,Rx Code,Emg/Dual Code,"
                              "Tx Code,Lock Tone,PL Enc,EMG,Dual Tone,NB,Courtesy Beep,Aux Rx\r"));
    QCOMPARE(a[3], QByteArray("3,460.03750,465.03750,INV DCS,754,023,306,832.5,N,N,N,Y,N,Y\r"));

    Document p25 = opened(p25Kit().profile, fixtureBytes("edited.D47"));
    const QList<QByteArray> p = exported(p25).split('\n');
    QCOMPARE(p.size(), 10 + 2);
    QCOMPARE(p[0], QByteArray("Ch #,Rx Frequency,Tx Frequency,Squelch Type,Rx Code,Emg Code,"
                              "Tx Code,Lock Tone,Encrypt Key,P25,Encry ption,PL Enc,EMG,NB,"
                              "Courtesy Beep,Tx Pwr\r"));
    // A P25 row shows its NACs, an analog row its code lists, each under the same heading; an
    // analog row selects no key.
    QCOMPARE(p[2], QByteArray("2,807.02500,852.02500,NAC,F7E,123,A1F,757,6,Y,Y,N,Y,N,Y,.50W\r"));
    QCOMPARE(p[4], QByteArray("4,853.00000,773.00000,DCS,754,031,306,847.5,,N,N,Y,N,N,Y,1.0W\r"));
}

void TestChannelCsv::roundTrip_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("freshBase");
    for (int band = 0; band < 9; ++band) {
        for (int duplex = 0; duplex < 2; ++duplex) {
            Document doc = startup(analogKit().profile, band);
            if (duplex)
                AnalogCommonDataRules(doc).chooseDuplex(1, [](const Message&) { return true; });
            QTest::addRow("LMD-470 band %d%s", band, duplex ? " duplex" : "")
                << int(Model::Lmd470) << doc.image.radioBytes() << true;
        }
    }
    for (int band = 0; band < 5; ++band) {
        QTest::addRow("LMD-D470 band %d", band)
            << int(Model::Lmdd470) << startup(p25Kit().profile, band).image.radioBytes() << true;
    }
    // Some of its rows hold codes behind disabled lists (a transmit code with PL encode off),
    // which a table cannot set: it goes back only into a file that holds them already.
    QTest::newRow("edited.L47") << int(Model::Lmd470) << fixtureBytes("edited.L47") << false;
    // Two of its rows lie outside the band (806 and 807 MHz in 764-776/850-870): no editor
    // entry makes them, so they only go back into a file that holds them already.
    QTest::newRow("edited.D47") << int(Model::Lmdd470) << fixtureBytes("edited.D47") << false;
}

// Export then import gives back the same bytes; into the start-up image of the same band the
// table gives back every record bit it speaks for.
void TestChannelCsv::roundTrip() {
    QFETCH(int, model);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, freshBase);
    const ModelProfile& profile = profileOf(Model(model));
    Document doc = opened(profile, bytes);
    const QByteArray csv = exported(doc);
    const ChannelImport same = import(doc, csv);
    QCOMPARE(texts(same.errors), QStringList());
    QCOMPARE(texts(same.warnings), QStringList());
    QVERIFY(!same.changed);
    QVERIFY(doc.dataSaved);
    QCOMPARE(doc.image.radioBytes(), bytes);

    if (!freshBase)
        return;
    Document fresh = startup(profile, doc.band.bandIndex);
    if (doc.fullDuplex)
        AnalogCommonDataRules(fresh).chooseDuplex(1, [](const Message&) { return true; });
    const ChannelImport other = import(fresh, csv);
    QCOMPARE(texts(other.errors), QStringList());
    QCOMPARE(exported(fresh), csv);
    for (int k = 0; k < doc.shownRowCount(); ++k) {
        for (int i = 0; i < 16; ++i) {
            const int at = ProgrammingImage::recordOffset(k) + i;
            const uint8_t mask = tableBits(doc, k, i);
            QVERIFY2((fresh.image.at(at) & mask) == (doc.image.at(at) & mask),
                     qPrintable(QStringLiteral("record %1 byte %2").arg(k).arg(i)));
        }
    }
}

// A bad cell gives the editor's message with its channel, heading and text, and changes
// nothing. Each case edits one row of the exported table of a fixture.
void TestChannelCsv::badCells_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("cells"); // heading, value, heading, value, ...
    QTest::addColumn<QString>("error");
    const int analog = int(Model::Lmd470);
    const int p25 = int(Model::Lmdd470);
    // edited.L47, band 3 (450-490 MHz). Channel 1: CTCSS 67.0 / 69.3 / 71.9, PL encode, no
    // emergency or dual tone. Channel 2: emergency with 043 / 065 / 073.
    QTest::newRow("out of band")
        << analog << 1 << QStringList{"Rx Frequency", "500.00000"}
        << "Ch 1, Rx Frequency, \"500.00000\": Data must be in the range of  450- 490";
    QTest::newRow("re-snapped other box out of band")
        << analog << 1 << QStringList{"Rx Frequency", "450.00000", "Tx Frequency", "449.99"}
        << "Ch 1, Tx Frequency, \"449.99\": Data must be in the range of  450- 490";
    QTest::newRow("not a number") << analog << 1 << QStringList{"Tx Frequency", "460,0125"}
                                  << "Ch 1, Tx Frequency, \"460,0125\": not a frequency in MHz";
    QTest::newRow("not a number beside a new frequency")
        << analog << 1 << QStringList{"Rx Frequency", "455", "Tx Frequency", "4,60"}
        << "Ch 1, Tx Frequency, \"4,60\": not a frequency in MHz";
    QTest::newRow("unknown code") << analog << 1 << QStringList{"Rx Code", "999.9"}
                                  << "Ch 1, Rx Code, \"999.9\": not in the list";
    QTest::newRow("DCS code in a CTCSS row") << analog << 1 << QStringList{"Rx Code", "754"}
                                             << "Ch 1, Rx Code, \"754\": not in the list";
    QTest::newRow("equal RX1 and RX2 with emergency")
        << analog << 2 << QStringList{"Emg/Dual Code", "043"}
        << "Ch 2, Emg/Dual Code, \"043\": " + Rx1Rx2;
    QTest::newRow("emergency switched on over equal codes")
        << analog << 1 << QStringList{"EMG", "Y", "Emg/Dual Code", "67.0"}
        << "Ch 1, Emg/Dual Code, \"67.0\": " + Rx1Rx2;
    QTest::newRow("equal RX2 and TX with emergency")
        << analog << 2 << QStringList{"Tx Code", "065"} << "Ch 2, Tx Code, \"065\": " + Rx2TxEmg;
    // Leaving the dual-tone box sends the focus to the second code; leaving a changed second
    // code copies it into the transmit list and sends the focus there.
    QTest::newRow("dual tone with different codes")
        << analog << 1 << QStringList{"Dual Tone", "Y"}
        << "Ch 1, Emg/Dual Code, \"69.3\": " + Rx2TxDual;
    QTest::newRow("dual tone with a different second code")
        << analog << 1 << QStringList{"Dual Tone", "Y", "Emg/Dual Code", "74.4"}
        << "Ch 1, Tx Code, \"71.9\": " + Rx2TxDual;
    QTest::newRow("narrow band is the rule of the band")
        << analog << 1 << QStringList{"NB", "N"}
        << "Ch 1, NB, \"N\": the editor keeps \"Y\" in this cell (it is disabled in this row)";
    // Checking dual tone unchecks emergency; checking emergency again then meets its own rule.
    QTest::newRow("emergency and dual tone together")
        << analog << 1 << QStringList{"EMG", "Y", "Dual Tone", "Y", "Emg/Dual Code", "71.9"}
        << "Ch 1, Emg/Dual Code, \"71.9\": " + Rx2TxEmg;
    QTest::newRow("check box") << analog << 1 << QStringList{"PL Enc", "maybe"}
                               << "Ch 1, PL Enc, \"maybe\": must be Y or N";
    QTest::newRow("channel number")
        << analog << 3 << QStringList{"Ch #", "4"}
        << "Ch 3, Ch #, \"4\": this row is channel 3: the rows are the channels in order";
    // edited.D47, band 4. Channel 2: P25 with emergency, NACs F7E / 123 / A1F. Channel 3:
    // analog CTCSS 67.0 / 71.9 / 69.3 with PL encode.
    QTest::newRow("bad NAC") << p25 << 2 << QStringList{"Rx Code", "2G3"}
                             << "Ch 2, Rx Code, \"2G3\": Illegal NAC Code...Must be 0-9,A-F   ";
    QTest::newRow("NAC too long")
        << p25 << 2 << QStringList{"Tx Code", "A1F0"}
        << "Ch 2, Tx Code, \"A1F0\": Illegal NAC Code...Must be 0-9,A-F   ";
    QTest::newRow("equal RX1 and EMG NAC")
        << p25 << 2 << QStringList{"Emg Code", "F7E"} << "Ch 2, Emg Code, \"F7E\": " + Rx1Rx2;
    QTest::newRow("equal EMG and TX NAC with emergency")
        << p25 << 2 << QStringList{"Tx Code", "123"} << "Ch 2, Tx Code, \"123\": " + Rx2TxEmg;
    QTest::newRow("P25 band gap")
        << p25 << 3 << QStringList{"Tx Frequency", "800"}
        << "Ch 3, Tx Frequency, \"800\": Data must be in the range of 764-776MHz or 850-870MHz";
    QTest::newRow("NAC squelch in an analog row") << p25 << 3 << QStringList{"Squelch Type", "NAC"}
                                                  << "Ch 3, Squelch Type, \"NAC\": not in the list";
    QTest::newRow("PL encode in a P25 row")
        << p25 << 2 << QStringList{"PL Enc", "Y"}
        << "Ch 2, PL Enc, \"Y\": the editor keeps \"N\" in this cell (it is disabled in this row)";
    QTest::newRow("power") << p25 << 3 << QStringList{"Tx Pwr", "5W"}
                           << "Ch 3, Tx Pwr, \"5W\": not in the list";
    // A control the row keeps disabled takes no other value than the one it shows.
    const QString disabled = QStringLiteral(" in this cell (it is disabled in this row)");
    QTest::newRow("emergency code of an analog row")
        << p25 << 3 << QStringList{"Emg Code", "74.4"}
        << "Ch 3, Emg Code, \"74.4\": the editor keeps \"71.9\"" + disabled;
    QTest::newRow("key of an analog row")
        << p25 << 3 << QStringList{"Encrypt Key", "5"}
        << "Ch 3, Encrypt Key, \"5\": the editor keeps \"\"" + disabled;
    QTest::newRow("emergency in an analog row")
        << p25 << 3 << QStringList{"EMG", "Y"}
        << "Ch 3, EMG, \"Y\": the editor keeps \"N\"" + disabled;
    QTest::newRow("key without encryption")
        << p25 << 1 << QStringList{"Encrypt Key", "5"}
        << "Ch 1, Encrypt Key, \"5\": the editor keeps \"1\"" + disabled;
    QTest::newRow("EMG NAC without emergency")
        << p25 << 1 << QStringList{"Emg Code", "777"}
        << "Ch 1, Emg Code, \"777\": the editor keeps \"505\"" + disabled;
    QTest::newRow("second code without emergency or dual tone")
        << analog << 1 << QStringList{"Emg/Dual Code", "74.4"}
        << "Ch 1, Emg/Dual Code, \"74.4\": the editor keeps \"69.3\"" + disabled;
    QTest::newRow("transmit code without PL encode")
        << analog << 3 << QStringList{"Tx Code", "311"}
        << "Ch 3, Tx Code, \"311\": the editor keeps \"306\"" + disabled;
}

void TestChannelCsv::badCells() {
    QFETCH(int, model);
    QFETCH(int, channel);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    const QString fixture = model == int(Model::Lmd470) ? "edited.L47" : "edited.D47";
    Document doc = opened(profileOf(Model(model)), fixtureBytes(fixture));
    QByteArray csv = exported(doc);
    for (int i = 0; i < cells.size(); i += 2)
        csv = withCell(csv, channel, cells[i], cells[i + 1]);
    const DocumentState before = doc.state();
    const ChannelImport result = import(doc, csv);
    QCOMPARE(texts(result.errors), QStringList{error});
    QVERIFY(doc.state() == before);
    QVERIFY(doc.dataSaved);
}

// Every row is tried: the errors of all rows come in one list, in row order.
void TestChannelCsv::errorsOfAllRowsInOneList() {
    Document doc = opened(analogKit().profile, fixtureBytes("edited.L47"));
    QByteArray csv = exported(doc);
    csv = withCell(csv, 2, "Rx Code", "1.0");
    csv = withCell(csv, 2, "Tx Frequency", "10");
    csv = withCell(csv, 7, "Courtesy Beep", "");
    const ChannelImport result = import(doc, csv);
    QCOMPARE(texts(result.errors),
             (QStringList{"Ch 2, Tx Frequency, \"10\": Data must be in the range of  450- 490",
                          "Ch 2, Rx Code, \"1.0\": not in the list",
                          "Ch 7, Courtesy Beep, \"\": must be Y or N"}));
    QCOMPARE(result.errors[0].line, 3);
}

void TestChannelCsv::tableProblems_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("errors");
    const QByteArray heading = "Ch #,Rx Frequency,Tx Frequency,Squelch Type,Rx Code,Emg/Dual Code,"
                               "Tx Code,Lock Tone,PL Enc,EMG,Dual Tone,NB,Courtesy Beep,Aux Rx\n";
    const QByteArray row = "1,460.01250,465.01250,CTCSS,67.0,69.3,71.9,682.5,Y,N,N,Y,N,N\n";
    QTest::newRow("empty") << QByteArray("\n\n") << QStringList{"the table is empty"};
    QTest::newRow("no rows") << heading << QStringList{"0 channel rows; the table holds 1 to 20"};
    QByteArray many = heading;
    for (int k = 1; k <= 21; ++k)
        many += QByteArray::number(k) + row.mid(1);
    QTest::newRow("21 rows") << many << QStringList{"21 channel rows; the table holds 1 to 20"};
    QTest::newRow("unknown and missing column")
        << QByteArray(heading).replace("Lock Tone", "Lock") + row
        << QStringList{"line 1: unknown column \"Lock\"", "line 1: missing column \"Lock Tone\""};
    QTest::newRow("twice") << QByteArray(heading).replace("Aux Rx", "ch #") + row
                           << QStringList{"line 1: column \"ch #\" appears twice",
                                          "line 1: missing column \"Aux Rx\""};
    QTest::newRow("short row") << heading + "1,460.01250\n"
                               << QStringList{"line 2: 2 fields; the heading line has 14"};
    QTest::newRow("values without heading")
        << QByteArray(heading).replace("Aux Rx\n", "Aux Rx,\n") +
               QByteArray(row).replace("N\n", "N,x\n")
        << QStringList{"line 1: column 15 has values but no heading"};
    QTest::newRow("open quote") << heading + "1,\"460\n"
                                << QStringList{"line 2: a quoted field is not closed"};
}

void TestChannelCsv::tableProblems() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, errors);
    Document doc = opened(analogKit().profile, fixtureBytes("edited.L47"));
    const QByteArray before = doc.image.radioBytes();
    QCOMPARE(texts(import(doc, csv).errors), errors);
    QCOMPARE(doc.image.radioBytes(), before);
}

// What the editor only warns about is listed, and the rows go in.
void TestChannelCsv::warningsLetTheImportThrough() {
    Document doc = opened(analogKit().profile, fixtureBytes("edited.L47"));
    QByteArray csv = withCell(exported(doc), 1, "Tx Code", "67.0");
    const ChannelImport result = import(doc, csv);
    QCOMPARE(texts(result.errors), QStringList());
    QCOMPARE(texts(result.warnings),
             QStringList{"Ch 1, Tx Code, \"67.0\": TX and RX1 codes should not be the same!"});
    QVERIFY(result.changed);
    QVERIFY(!doc.dataSaved);
    QCOMPARE(AnalogChannelRecord(doc.image, 0).txCode(), 0);

    // A full-duplex radio is told when both frequencies of a channel are the same.
    Document duplex = startup(analogKit().profile, 8);
    AnalogCommonDataRules(duplex).chooseDuplex(1, [](const Message&) { return true; });
    const ChannelImport same =
        import(duplex, withCell(exported(duplex), 1, "Tx Frequency", "899.6125"));
    QCOMPARE(texts(same.errors), QStringList());
    QCOMPARE(texts(same.warnings),
             QStringList{"Ch 1, Tx Frequency, \"899.6125\": Tx and Rx Freq should not be the same "
                         "when Full Duplex operation is selected!"});
}

// The channel count becomes the number of rows, through the common-data rule (the home channel
// falls back to 1); the records beyond keep their bytes.
void TestChannelCsv::channelCountFollowsTheRows() {
    Document doc = opened(analogKit().profile, fixtureBytes("edited.L47"));
    const QByteArray before = doc.image.radioBytes();
    const QList<QByteArray> lines = exported(doc).split('\n');
    QByteArray three;
    for (int i = 0; i < 4; ++i)
        three += lines[i] + '\n';
    three = withCell(three, 2, "Rx Frequency", "460.1"); // channel 2 is record 1
    const ChannelImport result = import(doc, three);
    QCOMPARE(texts(result.errors), QStringList());
    QCOMPARE(result.channels, 3);
    QCOMPARE(doc.channelCount, 3);
    QCOMPARE(doc.image.at(ImageOffset::NumChannels), 3);
    QCOMPARE(doc.image.at(ImageOffset::HomeChannel), 1); // it was 5
    QCOMPARE(doc.image.at(ImageOffset::Checksum), doc.image.checksum());
    const int tail = ProgrammingImage::recordOffset(3);
    QCOMPARE(doc.image.radioBytes().mid(tail, 352 - tail), before.mid(tail, 352 - tail));
    for (int k : {0, 2}) {
        const int at = ProgrammingImage::recordOffset(k);
        QCOMPARE(doc.image.radioBytes().mid(at, 16), before.mid(at, 16));
    }
    QCOMPARE(AnalogChannelRecord(doc.image, 1).rxMHz(doc.band.ifOffsetMHz), 460.1);

    // More rows than channels: the new rows take the table's values.
    Document small = startup(analogKit().profile, 3);
    QCOMPARE(small.channelCount, 1);
    Document twelve = startup(analogKit().profile, 3);
    AnalogCommonDataRules(twelve).chooseChannelCount(11);
    QByteArray csv = exported(twelve);
    for (int channel = 2; channel <= 12; ++channel)
        csv = withCell(csv, channel, "Tx Frequency", QString::number(460 + channel * 0.5, 'f', 5));
    csv = withCell(csv, 7, "Courtesy Beep", "Y");
    QCOMPARE(texts(import(small, csv).errors), QStringList());
    QCOMPARE(small.channelCount, 12);
    QCOMPARE(exported(small), csv);
}

// A table as a spreadsheet saves it: byte-order mark, CR LF, every field quoted, headings in
// other case and order, numbers without their leading or trailing zeros.
void TestChannelCsv::spreadsheetFileImports() {
    Document analog = startup(analogKit().profile, 3);
    const QByteArray sheet = "\xEF\xBB\xBF"
                             "\"ch #\",\"RX FREQUENCY\",\"tx frequency\",\"Squelch type\","
                             "\"Rx code\",\"emg/dual code\",\"TX CODE\",\"lock tone\",\"pl enc\","
                             "\"emg\",\"dual tone\",\"nb\",\"courtesy beep\",\"aux rx\"\r\n"
                             "\"1\",\"460.0125\",\"465\",\"DCS\",\"23\",\"65\",\"65\",\"757.5\","
                             "\"y\",\"n\",\"Yes\",\"Y\",\"N\",\"N\"\r\n"
                             "\"2\",\" 451.25 \",\"456.25\",\"CTCSS\",\"100\",\"67\",\"67\","
                             "\"682.5\",\"Y\",\"N\",\"Y\",\"Y\",\"N\",\"N\"\r\n";
    ChannelImport result = import(analog, sheet);
    QCOMPARE(texts(result.errors), QStringList());
    QCOMPARE(analog.channelCount, 2);
    QCOMPARE(texts(result.warnings), QStringList());
    const QList<QByteArray> lines = exported(analog).split('\n');
    QCOMPARE(lines[1], QByteArray("1,460.01250,465.00000,DCS,023,065,065,757.5,Y,N,Y,Y,N,N\r"));
    QCOMPARE(lines[2],
             QByteArray("2,451.25000,456.25000,CTCSS,100.0,67.0,67.0,682.5,Y,N,Y,Y,N,N\r"));

    // NACs come with letters in either case (a NAC that lost its form is refused: see
    // nacCellsKeepTheirForm).
    Document p25 = startup(p25Kit().profile, 4);
    const QByteArray p25Sheet =
        "Tx Pwr,Courtesy Beep,NB,EMG,PL Enc,Encry ption,P25,Encrypt Key,Lock Tone,Tx Code,"
        "Emg Code,Rx Code,Squelch Type,Tx Frequency,Rx Frequency,Ch #\n"
        "1.0W,N,N,Y,N,Y,Y,16,757,005,a9f,293,NAC,851.0125,851.0125,1\n";
    result = import(p25, p25Sheet);
    QCOMPARE(texts(result.errors), QStringList());
    const P25ChannelRecord rec(p25.image, 0);
    QVERIFY(rec.apco() && rec.emergency() && rec.encrypt());
    QCOMPARE(rec.nac(P25ChannelRecord::TxCode), QStringLiteral("005"));
    QCOMPARE(rec.nac(P25ChannelRecord::Rx2Code), QStringLiteral("A9F"));
    QCOMPARE(rec.key(), 15);
    QCOMPARE(rec.txFreqBcd(), (BcdFrequency{0x85, 0x10, 0x12, 0x50}));
}

// Switching the mode of a P25 row, and the 136-174 MHz step that each entry chooses.
void TestChannelCsv::modeSwitchAndVhfStep() {
    Document p25 = opened(p25Kit().profile, fixtureBytes("edited.D47"));
    QByteArray csv = exported(p25);
    // Channel 3 (analog) becomes a P25 row with its own NACs, and shows the key its record
    // kept; channel 1 (P25) an analog row, which selects no key.
    for (const auto& [heading, value] : QList<QPair<QString, QString>>{{"P25", "Y"},
                                                                       {"Squelch Type", "NAC"},
                                                                       {"Rx Code", "111"},
                                                                       {"Emg Code", "222"},
                                                                       {"Tx Code", "333"},
                                                                       {"Lock Tone", "832"},
                                                                       {"EMG", "Y"},
                                                                       {"Encrypt Key", "1"},
                                                                       {"PL Enc", "N"},
                                                                       {"NB", "N"}})
        csv = withCell(csv, 3, heading, value);
    for (const auto& [heading, value] :
         QList<QPair<QString, QString>>{{"P25", "N"},
                                        {"Encrypt Key", ""},
                                        {"Squelch Type", "DCS"},
                                        {"Rx Code", "754"},
                                        {"Emg Code", "026"},
                                        {"Tx Code", "023"},
                                        {"PL Enc", "Y"},
                                        {"Lock Tone", "682.5"},
                                        {"Rx Frequency", "851.0125"}})
        csv = withCell(csv, 1, heading, value);
    const ChannelImport result = import(p25, csv);
    QCOMPARE(texts(result.errors), QStringList());
    QCOMPARE(exported(p25), csv.replace("851.0125,", "851.01250,"));
    QCOMPARE(P25ChannelRecord(p25.image, 2).nac(P25ChannelRecord::Rx1Code), QStringLiteral("111"));
    QCOMPARE(P25ChannelRecord(p25.image, 0).codeIndex(P25ChannelRecord::Rx1Code), 82);

    // 136-174 MHz: a frequency on the 6.25 kHz grid takes divider 2048, any other 2560; the
    // other frequency of the row is re-snapped to the chosen step.
    Document vhf = startup(analogKit().profile, 1);
    QByteArray table = exported(vhf);
    table = withCell(table, 1, "Rx Frequency", "155.00625");
    table = withCell(table, 1, "Tx Frequency", "155.00625");
    QCOMPARE(texts(import(vhf, table).errors), QStringList());
    QCOMPARE(AnalogChannelRecord(vhf.image, 0).refDivider(), 2048);
    table = withCell(table, 1, "Rx Frequency", "155.005");
    table = withCell(table, 1, "Tx Frequency", "155.000");
    QCOMPARE(texts(import(vhf, table).errors), QStringList());
    QCOMPARE(AnalogChannelRecord(vhf.image, 0).refDivider(), 2560);
    QCOMPARE(AnalogChannelRecord(vhf.image, 0).txCount(), 31000);
    // A pair that no one step holds: the last entry wins and the table cannot be kept.
    table = withCell(table, 1, "Tx Frequency", "155.00625");
    const ChannelImport mixed = import(vhf, table);
    QCOMPARE(mixed.errors.size(), 1);
    QVERIFY(mixed.errors[0].text().contains("the editor keeps"));
}

// The whole import is one edit of the document, named for the undo history; a failed one is
// none.
void TestChannelCsv::oneUndoStep() {
    struct Journal : EditJournal {
        QStringList labels;
        QVector<DocumentState> befores;
        void recorded(const QString& label, const DocumentState& before) override {
            labels << label;
            befores << before;
        }
        void cleared() override {}
    } journal;
    Document doc = opened(analogKit().profile, fixtureBytes("edited.L47"));
    doc.setJournal(&journal);
    const DocumentState before = doc.state();
    QByteArray csv = exported(doc);
    QVERIFY(!import(doc, withCell(csv, 4, "Rx Code", "not a code")).ok());
    QVERIFY(journal.labels.isEmpty());
    csv = withCell(csv, 4, "Rx Code", "110.9");
    csv = withCell(csv, 9, "Courtesy Beep", "Y");
    QVERIFY(import(doc, csv).ok());
    QCOMPARE(journal.labels, QStringList{"Channel Import"});
    QVERIFY(journal.befores[0] == before);
    // The same table again changes nothing, and records nothing.
    QVERIFY(import(doc, csv).ok());
    QCOMPARE(journal.labels.size(), 1);
}

namespace {
// A random table row as a technician might fill it in: values from the row's own lists and
// frequencies on the band's grid, but with no regard for the rules between them. A control the
// row will keep disabled shows what the start-up row holds there (a table cannot set a value
// behind a disabled control).
QStringList randomRow(QRandomGenerator& random, const Document& doc, int k) {
    auto pick = [&](const QStringList& list) {
        return list[int(random.bounded(list.size()))].trimmed();
    };
    auto yes = [&](int inThree) { return int(random.bounded(3)) < inThree; };
    auto yn = [](bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); };
    const BandVariables& band = doc.band;
    const QVector<ShownCell> fresh = openedRow(doc, k);
    // A disabled code list: the start-up row's code in the list of the chosen squelch type (a
    // DCS code has no CTCSS counterpart and falls back to the given default).
    auto kept = [&](int control, const QStringList& codes, int fallback) {
        const int index = fresh[control].index;
        return codes[index < codes.size() ? index : fallback].trimmed();
    };
    // Frequencies: the analog radio's channel step (either step in 136-174 MHz), 10 Hz for P25.
    auto frequency = [&](double stepKHz) {
        double low = band.bandLowMHz, high = band.bandHighMHz;
        const P25BandPlan::Band* p25Band = P25BandPlan::band(band.bandIndex);
        if (!isAnalog(doc.profile()) && p25Band->gapHighMHz > 0) {
            const bool upper = random.bounded(2);
            low = upper ? p25Band->gapHighMHz : low;
            high = upper ? high : p25Band->gapLowMHz;
        }
        const qint64 first = qint64(std::ceil(low * 1000 / stepKHz));
        const qint64 last = qint64(std::floor(high * 1000 / stepKHz));
        return QString::number(double(first + qint64(random.bounded(quint64(last - first + 1)))) *
                                   stepKHz / 1000,
                               'f', 5);
    };
    QStringList f{QString::number(k + 1)};
    if (isAnalog(doc.profile())) {
        using namespace AnalogColumn;
        double step = 12800.0 / AnalogBandPlan::bands()[size_t(band.bandIndex)].divider;
        if (AnalogBandPlan::band(band.bandIndex)->dividerByEntry)
            step = random.bounded(2) ? 5.0 : 6.25;
        const int squelch = int(random.bounded(3));
        const QStringList& codes = squelch == 0 ? CodeTables::ctcss() : CodeTables::dcs();
        const bool pl = yes(2), emg = yes(1), dual = yes(1);
        f << frequency(step) << frequency(step) << CodeTables::squelchTypesAnalog()[squelch]
          << pick(codes) << (emg || dual ? pick(codes) : kept(Rx2Code, codes, 0))
          << (pl ? pick(codes) : kept(TxCode, codes, 0)) << pick(CodeTables::lockTonesAnalog())
          << yn(pl) << yn(emg) << yn(dual) << yn(analogNarrowBandFixed(band.bandIndex) || yes(1))
          << yn(yes(1))
          << (fresh[AuxRx].enabled ? yn(yes(1)) : ChannelTable::cellText(fresh[AuxRx]));
        return f;
    }
    using namespace P25Column;
    const bool p25 = random.bounded(2);
    const bool dcs = random.bounded(2);
    const QStringList& codes = dcs ? CodeTables::dcs() : CodeTables::ctcss();
    auto nac = [&] {
        return QStringLiteral("%1").arg(random.bounded(4096), 3, 16, QLatin1Char('0')).toUpper();
    };
    const QString tx = frequency(0.01);
    const bool narrowFixed = p25NarrowBandFixed(band.bandIndex, tx.toDouble());
    const bool pl = !p25 && yes(2), emg = p25 && yes(1), encrypt = p25 && yes(1);
    f << frequency(0.01) << tx << (p25 ? "NAC" : (dcs ? "DCS" : "CTCSS"));
    if (p25)
        f << nac() << (emg ? nac() : QStringLiteral("505")) << nac();
    else
        f << pick(codes) << kept(Rx2Code, codes, 2) << (pl ? pick(codes) : kept(TxCode, codes, 1));
    f << pick(p25 ? CodeTables::lockTonesP25() : CodeTables::lockTonesAnalog())
      << (encrypt ? pick(CodeTables::encryptionKeys()) : ChannelTable::cellText(fresh[Key]))
      << yn(p25) << yn(encrypt) << yn(pl) << yn(emg)
      << yn(narrowFixed || (!p25 && yes(1))) // a P25 row shows it disabled, cleared by the switch
      << yn(yes(1)) << pick(CodeTables::powerLevels(P25BandPlan::band(band.bandIndex)->lowPower));
    return f;
}
} // namespace

// Random tables: whatever an import takes comes back through export unchanged, and the same
// table into a start-up image of the band gives the same table again.
void TestChannelCsv::acceptedTablesComeBack() {
    QRandomGenerator random(1347);
    int accepted = 0;
    for (int round = 0; round < 300; ++round) {
        const ModelProfile& profile = round % 2 ? p25Kit().profile : analogKit().profile;
        const int band = int(random.bounded(profile.bandPlan->bandCount()));
        Document doc = startup(profile, band);
        QVector<QStringList> records = {CsvText::parse(exported(doc)).records[0].fields};
        const int rows = 1 + int(random.bounded(3));
        for (int k = 0; k < rows; ++k)
            records << randomRow(random, doc, k);
        const QByteArray csv = CsvText::write(records);
        if (!import(doc, csv).ok())
            continue;
        ++accepted;
        const QByteArray table = exported(doc);
        const QByteArray bytes = doc.image.radioBytes();
        QVERIFY(import(doc, table).ok());
        QCOMPARE(doc.image.radioBytes(), bytes);
        // What the import took is what the editor shows: the table itself goes in again
        // without a word and changes nothing.
        const ChannelImport again0 = import(doc, csv);
        QVERIFY2(again0.ok(), qPrintable(texts(again0.errors).join('\n') + "\n" + csv));
        QVERIFY(!again0.changed);
        Document again = startup(profile, band);
        const ChannelImport second = import(again, table);
        QVERIFY2(second.ok(), qPrintable(texts(second.errors).join('\n')));
        QCOMPARE(exported(again), table);
    }
    QVERIFY2(accepted > 60, qPrintable(QString::number(accepted)));
}

namespace {
const QString AsText = QStringLiteral("(open the table with the code columns as text)");
} // namespace

// A NAC cell is three hex characters. A spreadsheet that reads a NAC as a number drops its
// leading zeros (005 -> 5) or reads it as a power of ten (5E0 -> 5, 1E2 -> 100): a cell that is
// a number of another form is refused, and so is one that is the row's own NAC read that way.
void TestChannelCsv::nacCellsKeepTheirForm_data() {
    QTest::addColumn<QString>("before"); // channel 2's transmit NAC before the import
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("after");
    const QString asNumber =
        "not a NAC: a spreadsheet may have read the code as a number " + AsText;
    auto row = [](const char* name, const QString& before, const QString& cell,
                  const QString& error, const QString& warning, const QString& after) {
        QTest::newRow(name) << before << cell << error << warning << after;
    };
    row("leading zeros lost", "A1F", "5", asNumber, "", "A1F");
    row("one zero lost", "A1F", "05", asNumber, "", "A1F");
    row("zero", "A1F", "0", asNumber, "", "A1F");
    row("exponent form", "A1F", "1.00E+02", asNumber, "", "A1F");
    row("four digits", "A1F", "1000", asNumber, "", "A1F");
    row("decimals", "A1F", "5.0", asNumber, "", "A1F");
    row("a NAC with an E", "A1F", "1E2", "", "", "1E2");
    row("lower case, blanks", "A1F", " a9f ", "", "", "A9F");
    row("the row's NAC read as a number", "1E2", "100",
        "a spreadsheet may have read the NAC 1E2 as the number 100 " + AsText, "", "1E2");
    row("the row's NAC read as a number, 9E2", "9E2", "900",
        "a spreadsheet may have read the NAC 9E2 as the number 900 " + AsText, "", "9E2");
    row("hundreds that could be a number", "A1F", "900", "",
        "a spreadsheet reads the NAC 9E2 as the number 900: check that 900 is the NAC meant",
        "900");
    row("hundreds as they are", "100", "100", "", "", "100");
    row("not hex", "A1F", "2G3", "Illegal NAC Code...Must be 0-9,A-F   ", "", "A1F");
}

void TestChannelCsv::nacCellsKeepTheirForm() {
    QFETCH(QString, before);
    QFETCH(QString, cell);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    QFETCH(QString, after);
    Document doc = opened(p25Kit().profile, fixtureBytes("edited.D47"));
    QVERIFY(!P25ChannelRules(doc).enter(1, P25Column::TxNac, before).refused);
    const QString note = "Ch 2, Tx Code, \"" + cell + "\": ";
    const ChannelImport result = import(doc, withCell(exported(doc), 2, "Tx Code", cell));
    QCOMPARE(texts(result.errors), error.isEmpty() ? QStringList() : QStringList{note + error});
    QCOMPARE(texts(result.warnings),
             warning.isEmpty() ? QStringList() : QStringList{note + warning});
    QCOMPARE(P25ChannelRecord(doc.image, 1).nac(P25ChannelRecord::TxCode), after);
}

// A cell of a control that another cell of the row enables goes in once that cell has enabled
// it, as a technician checks the box before picking the code; the NAC boxes are checked against
// each other's new texts, so two of them can swap.
void TestChannelCsv::enablingCellsGoFirst_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("cells"); // heading, value, heading, value, ...
    const int analog = int(Model::Lmd470);
    const int p25 = int(Model::Lmdd470);
    QTest::newRow("transmit code and PL encode")
        << analog << 3 << QStringList{"Tx Code", "311", "PL Enc", "Y"};
    QTest::newRow("second code and emergency")
        << analog << 1 << QStringList{"Emg/Dual Code", "74.4", "EMG", "Y"};
    QTest::newRow("EMG NAC and emergency")
        << p25 << 1 << QStringList{"Emg Code", "777", "EMG", "Y"};
    QTest::newRow("key and encryption")
        << p25 << 1 << QStringList{"Encrypt Key", "5", "Encry ption", "Y"};
    QTest::newRow("RX1 and EMG NACs swapped")
        << p25 << 2 << QStringList{"Rx Code", "123", "Emg Code", "F7E"};
}

void TestChannelCsv::enablingCellsGoFirst() {
    QFETCH(int, model);
    QFETCH(int, channel);
    QFETCH(QStringList, cells);
    const QString fixture = model == int(Model::Lmd470) ? "edited.L47" : "edited.D47";
    Document doc = opened(profileOf(Model(model)), fixtureBytes(fixture));
    QByteArray csv = exported(doc);
    for (int i = 0; i < cells.size(); i += 2)
        csv = withCell(csv, channel, cells[i], cells[i + 1]);
    const ChannelImport result = import(doc, csv);
    QCOMPARE(texts(result.errors), QStringList());
    QCOMPARE(exported(doc), csv);
}

// The same table gives the same answer in every file: a cell is taken when it is what the
// editor shows once the row is in, and refused otherwise. In band 0 the LMD-D470 editor opens
// every row at or below 470 MHz with narrow band checked and fixed; a row that the table
// switches from P25 to analog must not come out with narrow band on where the table says off.
void TestChannelCsv::oneRuleForEveryFile() {
    Document analogRows = startup(p25Kit().profile, 0);
    P25CommonDataRules(analogRows).chooseChannelCount(3);
    const QByteArray table = exported(analogRows);
    // The same file with channel 4 in P25 mode, as the editor leaves it after the switch.
    Document switched = analogRows;
    QVERIFY(!P25ChannelRules(switched).set(3, P25Column::Apco, true).refused);
    QVERIFY(P25ChannelRecord(switched.image, 3).apco());

    const QByteArray narrowOff = withCell(table, 4, "NB", "N");
    const QString refusal = "Ch 4, NB, \"N\": the editor keeps \"Y\" in this cell (it is "
                            "disabled in this row)";
    for (const Document& base : {analogRows, switched}) {
        Document doc = opened(p25Kit().profile, base.image.radioBytes());
        QCOMPARE(texts(import(doc, narrowOff).errors), QStringList{refusal});
        const ChannelImport taken = import(doc, table);
        QCOMPARE(texts(taken.errors), QStringList());
        QCOMPARE(exported(doc), table);
    }
}

// Headings match whatever their case and blanks: the form's wrapped "Encry ption" is
// "Encryption" to a technician.
void TestChannelCsv::headingsMatchWithoutBlanks() {
    Document doc = opened(p25Kit().profile, fixtureBytes("edited.D47"));
    const QByteArray csv = exported(doc);
    QByteArray sheet = csv;
    sheet.replace("Encry ption", "Encryption")
        .replace("Ch #,", "ch#,")
        .replace("Rx Frequency", "RXFREQUENCY")
        .replace("Tx Pwr", "\" Tx \tPwr\xC2\xA0\"");
    const ChannelImport result = import(doc, sheet);
    QCOMPARE(texts(result.errors), QStringList());
    QVERIFY(!result.changed);
    QCOMPARE(texts(import(doc, QByteArray(csv).replace("Encry ption", "Encrypt ion X")).errors),
             (QStringList{"line 1: unknown column \"Encrypt ion X\"",
                          "line 1: missing column \"Encry ption\""}));
}

// A value is quoted in a message with at most 40 of its characters, and line breaks and
// control characters escaped: every message is one line.
void TestChannelCsv::valuesInMessagesStayShort_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quoted");
    auto row = [](const char* name, const QString& value, const QString& quoted) {
        QTest::newRow(name) << value << quoted;
    };
    row("plain", "67.5", "\"67.5\"");
    row("line breaks", "two\r\nlines", "\"two\\r\\nlines\"");
    row("tab", "a\tb", "\"a\\tb\"");
    row("NUL", QString::fromUtf16(u"a\0b", 3), "\"a\\x00b\"");
    row("DEL and C1", QString::fromUtf16(u"\x7F\x85"), "\"\\x7F\\x85\"");
    row("line separator, bidi", QString::fromUtf16(u"\u2028\u202E"), "\"\\u2028\\u202E\"");
    row("quotes, backslash", "say \"hi\" \\", "\"say \\\"hi\\\" \\\\\"");
    row("long", QString(1000000, 'x'), "\"" + QString(40, 'x') + "\u2026\" (1000000 characters)");
    row("41", QString(41, 'y'), "\"" + QString(40, 'y') + "\u2026\" (41 characters)");
    row("40", QString(40, 'z'), "\"" + QString(40, 'z') + "\"");
}

void TestChannelCsv::valuesInMessagesStayShort() {
    QFETCH(QString, value);
    QFETCH(QString, quoted);
    QCOMPARE((ImportNote{2, 3, "Rx Code", value, "not in the list"}.text()),
             "Ch 3, Rx Code, " + quoted + ": not in the list");

    // Through a whole import: each error is one short line, also of a heading.
    Document doc = opened(analogKit().profile, fixtureBytes("edited.L47"));
    QByteArray csv = withCell(exported(doc), 2, "Rx Code", value);
    csv.replace("Aux Rx", CsvText::line({"Aux Rx" + value}).toUtf8());
    const ChannelImport result = import(doc, csv);
    QVERIFY(!result.ok());
    for (const QString& t : texts(result.errors)) {
        QVERIFY2(!t.contains('\n') && !t.contains('\r') && !t.contains(QChar(0)), qPrintable(t));
        QVERIFY2(t.size() < 160, qPrintable(t));
    }
}

// The reader keeps the records a table can have and only counts the rest; blank lines are
// left out, and the lines of the others stay right.
void TestChannelCsv::readerKeepsOnlyWhatItNeeds() {
    QByteArray text = "a,b\r\n\r\n , \r\n";
    for (int i = 0; i < 1000; ++i)
        text += "1,2\n\n";
    const CsvText::Table table = CsvText::parse(text, 3);
    QVERIFY(table.ok());
    QCOMPARE(table.recordCount, 1001);
    QCOMPARE(table.records.size(), 3);
    QCOMPARE(table.records[1].line, 4);
    QCOMPARE(table.records[2].fields, (QStringList{"1", "2"}));
    QCOMPARE(table.records[2].line, 6);

    Document doc = opened(analogKit().profile, fixtureBytes("edited.L47"));
    QByteArray many = exported(doc);
    const QByteArray row = many.split('\n')[1] + '\n';
    for (int i = 0; i < 5000; ++i)
        many += row;
    QCOMPARE(texts(import(doc, many).errors),
             QStringList{"5012 channel rows; the table holds 1 to 20"});
}

// A table file is a regular file of at most 1 MiB; nothing else is opened or read to its end.
void TestChannelCsv::tableFileIsBounded() {
#ifndef Q_OS_UNIX
    QSKIP("pipes and devices are a POSIX matter");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("table.csv", "Ch #\r\n1\r\n");
    Result<QByteArray> r = TableFile::read(dir.filePath("table.csv"));
    QVERIFY(r.ok());
    QCOMPARE(r.value(), QByteArray("Ch #\r\n1\r\n"));

    write("full.csv", QByteArray(int(TableFile::MaxBytes), '\n'));
    r = TableFile::read(dir.filePath("full.csv"));
    QVERIFY(r.ok());
    QCOMPARE(r.value().size(), TableFile::MaxBytes);
    write("over.csv", QByteArray(int(TableFile::MaxBytes + 1), '\n'));
    QCOMPARE(TableFile::read(dir.filePath("over.csv")).error(),
             QStringLiteral("larger than 1 MiB, which no channel table is"));

    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.csv")).constData(), 0600) == 0);
    QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.csv")));
    QVERIFY(QDir(dir.path()).mkdir("folder.csv"));
    for (const char* name : {"pipe.csv", "zero.csv", "folder.csv"}) {
        r = TableFile::read(dir.filePath(QLatin1String(name)));
        QCOMPARE(r.error(), QStringLiteral("not a regular file"));
        QVERIFY(r.value().isEmpty());
    }
    QCOMPARE(TableFile::read(dir.filePath("none.csv")).error(),
             QStringLiteral("No such file or directory"));
#endif
}

QTEST_APPLESS_MAIN(TestChannelCsv)
#include "tst_channel_csv.moc"
