/*
 * Black-box tests of the lmdtool command-line program: each test runs the built binary from
 * LMD_BIN_DIR as a child process and checks its exit status, its stdout and stderr, and the files
 * it leaves behind. Expected bytes and values come from the same library the program links
 * (Document, buildStartupImage, the channel and common-data rules, ConfigFile), so a byte
 * comparison pins the program to the library rather than to hand-written tables. Exit statuses
 * follow one scheme: 0 for success, 1 for a failure, a difference or a file error, and 2 for a
 * usage error. For diff, and for check when a file cannot be read, 2 marks trouble. Every test
 * writes into one QTemporaryDir shared by all tests and data rows, so fixtures that are costly or
 * impossible to recreate, such as pipes, are made once and reused.
 */
#include "analog/analog_channel_rules.h"
#include "analog/analog_common_data_rules.h"
#include "analog/tx_offset_rules.h"
#include "image/config_file.h"
#include "models/band_plan.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_channel_rules.h"
#include "p25/p25_common_data_rules.h"
#include "p25/p25_encodings.h"
#include "support/fixture_files.h"
#include "support/kits.h"
#include "support/pdf_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// Outcome of one run; exitCode stays -1 when the process timed out or did not exit normally, so a
// crash never passes as a status of 0, 1 or 2.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// A run that does not end within timeoutMs is killed and reported with exit code -1.
Run lmdtool(const QStringList& args, const QProcessEnvironment& env = {}, int timeoutMs = 30000) {
    QProcess p;
    // An empty environment means the child inherits this process's environment; only a test that
    // must strip variables, as the PDF test does, passes its own.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    // LMD_BIN_DIR must point at the build folder; unset, the path becomes "/lmdtool", and every
    // run fails to start and reports -1.
    p.start(qEnvironmentVariable("LMD_BIN_DIR") + QStringLiteral("/lmdtool"), args);
    // A hung run is killed and then waited for again, so the child is reaped before the next test
    // starts another.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        // The timeout text goes into err so that QVERIFY2(..., r.err) callers print why the status
        // is -1.
        return {-1, {}, QStringLiteral("still running after %1 ms").arg(timeoutMs)};
    }
    // A crash counts as NormalExit false and becomes -1, keeping crashes apart from the program's
    // own error statuses.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// lmdtool run by the shell in folder, so that its arguments can be bytes that are not UTF-8
// (printf escapes in script; "$LMDTOOL" is the program), under the locale given.
Run lmdtoolInShell(const QString& script, const QString& folder, const QString& locale) {
    // A QStringList argument cannot carry bytes that are not valid UTF-8, so the arguments are
    // built by /bin/sh with printf escapes, and the program is reached through the LMDTOOL
    // variable.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LMDTOOL"),
               qEnvironmentVariable("LMD_BIN_DIR") + QStringLiteral("/lmdtool"));
    // Both LC_ALL and LANG are set, because LC_ALL overrides and LANG is the fallback; together
    // they leave no inherited locale setting to change how the program decodes names.
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, QStringLiteral("still running")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A file that cannot be opened reads as an empty array, so comparing a missing output with
// expected bytes fails instead of aborting.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // QVERIFY returns from this helper only; the calling test records the failure but keeps
    // running its later steps.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs "show --json" with the extra arguments and parses stdout as one JSON object; on a nonzero
// status it logs stderr and still returns whatever parsed, usually an empty object, so the
// caller's comparisons report the failure.
QJsonObject showJson(const QStringList& args) {
    const Run r = lmdtool(QStringList{QStringLiteral("show"), QStringLiteral("--json")} + args);
    if (r.exitCode != 0)
        qWarning() << r.err;
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}
} // namespace

// Each private slot is one QtTest case; the *_data slots supply rows for the case of the same
// name, and every case shares dir with the others.
class TestLmdtool : public QObject {
    Q_OBJECT
private slots:
    // Every case writes under dir, so an invalid temporary folder stops the whole run at once.
    void initTestCase() { QVERIFY(dir.isValid()); }
    void newWritesTheStartupImage_data();
    void newWritesTheStartupImage();
    void badInputFailsCleanly_data();
    void badInputFailsCleanly();
    void usageErrors_data();
    void usageErrors();
    void newRefusesAModelItsExtensionDenies_data();
    void newRefusesAModelItsExtensionDenies();
    void help();
    void showDefaultAnalog();
    void showP25RowsAndModelOption();
    void showOddImages_data();
    void showOddImages();
    void hexdump();
    void showManyFiles();
    void printWritesAPdfWithoutADisplay();
    void printFailsCleanly_data();
    void printFailsCleanly();
    void csvRoundTrip();
    void csvImportErrorsAndWarnings();
    void csvOutputNamesMatchTheirContents_data();
    void csvOutputNamesMatchTheirContents();
    void csvImportReadsOnlyATableFile_data();
    void csvImportReadsOnlyATableFile();
    void checkFiles();
    void diffOfAFileWithItself();
    void diffSingleFieldEdits_data();
    void diffSingleFieldEdits();
    void diffTrouble_data();
    void diffTrouble();
    void pipesAndDevicesAreNoConfigurations_data();
    void pipesAndDevicesAreNoConfigurations();
    void pipesAreNoOutputs_data();
    void pipesAreNoOutputs();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();

private:
    // Joins a bare name onto the shared temporary folder; tests pass names such as "a.L47" and get
    // absolute paths that also appear in the program's messages.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Lives for the whole test object, so files from earlier cases and rows remain; cases that
    // make pipes or folders check for them before creating them.
    QTemporaryDir dir;
};

// Columns: extra arguments to "new", the output file name, the model (0 analog, 1 P25) and the
// band the library must build to match the file.
void TestLmdtool::newWritesTheStartupImage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("band");
    // Without --band the analog model defaults to band 1 and the P25 model to band 0; the rows
    // with --band and no --model show the extension alone picking the model, in either letter case
    // (".l47").
    QTest::newRow("analog default band") << QStringList{"--model", "lmd470"} << "a.L47" << 0 << 1;
    QTest::newRow("analog band 8") << QStringList{"--band", "8"} << "b.l47" << 0 << 8;
    QTest::newRow("p25 default band") << QStringList{"--model", "LMDD470"} << "c.D47" << 1 << 0;
    QTest::newRow("p25 band 4") << QStringList{"--band", "4"} << "d.D47" << 1 << 4;
}

void TestLmdtool::newWritesTheStartupImage() {
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(int, model);
    QFETCH(int, band);
    // The output is given with -o before the row's options, so option order does not matter to
    // "new".
    const Run r = lmdtool(QStringList{"new", "-o", path(file)} + args);
    QCOMPARE(r.exitCode, 0);
    // The expected image is built in-process for the same model and band, and compared byte for
    // byte with the file the program wrote.
    Document doc(profileOf(model == 0 ? Model::Lmd470 : Model::Lmdd470));
    buildStartupImage(doc, band);
    QCOMPARE(readAll(path(file)), doc.image.radioBytes());
}

// Each row gives arguments with '@' standing for the temporary folder, and a piece of the single
// stderr line the program must print.
void TestLmdtool::badInputFailsCleanly_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Band 9 is refused for the analog model and band 5 for the P25 model, while the rows of
    // newWritesTheStartupImage accept 8 and 4, which fixes the upper ends of the ranges.
    QTest::newRow("band out of range")
        << QStringList{"new", "--band", "9", "-o", "@/x.L47"} << "out of range";
    QTest::newRow("p25 band out of range")
        << QStringList{"new", "--band", "5", "-o", "@/x.D47"} << "out of range";
    // A band that is not a number gets the same "out of range" message as a number too large.
    QTest::newRow("band not a number")
        << QStringList{"new", "--band", "two", "-o", "@/x.L47"} << "out of range";
    // ".bin" tells the program nothing about the model, so the message points the user to --model.
    QTest::newRow("unknown extension") << QStringList{"new", "-o", "@/x.bin"} << "--model";
    QTest::newRow("unknown model")
        << QStringList{"new", "--model", "lmd999", "-o", "@/x.L47"} << "unknown model";
    QTest::newRow("missing file") << QStringList{"show", "@/none.L47"} << "not found";
    // A configuration is 384 bytes, as showOddImages writes; 383 is one short, and the message
    // names the size found.
    QTest::newRow("short file") << QStringList{"show", "@/short.L47"} << "383 bytes";
    QTest::newRow("short file dump") << QStringList{"hexdump", "@/short.L47"} << "383 bytes";
    QTest::newRow("unwritable output")
        << QStringList{"new", "-o", "@/no/such/dir/x.L47"} << "cannot write";
}

// Every row must end with status 1, exactly one stderr line, nothing on stdout and no x.L47 or
// x.D47 left behind by a failed "new".
void TestLmdtool::badInputFailsCleanly() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Rewritten for each row so the short file has its 383 bytes whatever an earlier row or case
    // left under that name.
    writeFile(path("short.L47"), QByteArray(383, '\0'));
    for (QString& a : args)
        a.replace(QStringLiteral("@"), dir.path());
    const Run r = lmdtool(args);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Counting newlines checks for a single message line; a usage text or a second error line
    // would raise the count.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1); // one line
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(path("x.L47")) && !QFile::exists(path("x.D47")));
}

// Each row is malformed before any file matters: the relative names such as "a.L47" do not exist,
// yet the status must be 2, so the command line is checked before files are opened.
void TestLmdtool::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("unknown option") << QStringList{"show", "--colour", "a.L47"};
    QTest::newRow("no output") << QStringList{"new", "--model", "lmd470"};
    QTest::newRow("two files") << QStringList{"hexdump", "a.L47", "b.L47"};
    QTest::newRow("show without a file") << QStringList{"show", "--json"};
    QTest::newRow("print without output") << QStringList{"print", "a.L47"};
    QTest::newRow("print two files") << QStringList{"print", "a.L47", "b.L47", "-o", "x.pdf"};
    QTest::newRow("check without a file") << QStringList{"check", "--json"};
    // An unknown --model on check is a usage error, unlike an unknown model on "new", which
    // badInputFailsCleanly expects as status 1.
    QTest::newRow("check with an unknown model")
        << QStringList{"check", "--model", "x", "a.L47"};
    QTest::newRow("print unknown page size")
        << QStringList{"print", "--page-size", "a3", "a.L47", "-o", "x.pdf"};
}

void TestLmdtool::usageErrors() {
    QFETCH(QStringList, args);
    const Run r = lmdtool(args);
    // Status 2 with the usage text on stderr marks every usage error; help output, by contrast,
    // goes to stdout with status 0.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.contains(QStringLiteral("Usage: lmdtool")));
}

// The other model's data under an extension would open as this model's data: a slip in the
// command, reported with the usage as read reports it, and nothing written.
void TestLmdtool::newRefusesAModelItsExtensionDenies_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("P25 data as .L47") << "lmdd470"
                                      << "x.L47"
                                      << ".L47 files hold LMD-470 data, not LMD-D470 (use the "
                                         "extension .D47)";
    QTest::newRow("analog data as .d47") << "LMD470"
                                         << "x.d47"
                                         << ".d47 files hold LMD-D470 data, not LMD-470 (use the "
                                            "extension .L47)";
}

// A model that contradicts the extension is a usage error: status 2, a first line naming the file,
// the usage of "new" right after it, and no file written.
void TestLmdtool::newRefusesAModelItsExtensionDenies() {
    QFETCH(QString, model);
    QFETCH(QString, file);
    QFETCH(QString, message);
    const Run r = lmdtool({"new", "--model", model, "-o", path(file)});
    QCOMPARE(r.exitCode, 2);
    // The whole prefix is compared, so the file name, the message and the start of the usage text
    // must appear in this order, separated by single newlines.
    QVERIFY2(r.err.startsWith("lmdtool: " + path(file) + ": " + message + "\nUsage: lmdtool new "),
             qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(path(file)));
}

// Each command accepts --help, and hexdump also -h; help goes to stdout with status 0, unlike a
// usage error.
void TestLmdtool::help() {
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"new", "--help"}, QStringList{"show", "--help"},
          QStringList{"hexdump", "-h"}, QStringList{"print", "--help"},
          QStringList{"export-csv", "--help"}, QStringList{"import-csv", "--help"},
          QStringList{"diff", "--help"}, QStringList{"check", "--help"}}) {
        const Run r = lmdtool(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("Usage: lmdtool")));
    }
}

// A fresh analog image on band 8 must report the band's limits, IF offset and divider, a checksum
// that matches, and one channel row with the startup values.
void TestLmdtool::showDefaultAnalog() {
    QCOMPARE(lmdtool({"new", "--model", "lmd470", "--band", "8", "-o", path("s.L47")}).exitCode, 0);
    const QJsonObject o = showJson({path("s.L47")});
    QCOMPARE(o["model"].toString(), QStringLiteral("LMD-470"));
    const QJsonObject band = o["band"].toObject();
    QCOMPARE(band["index"].toInt(), 8);
    QCOMPARE(band["low"].toDouble(), 936.0);
    QCOMPARE(band["ifOffset"].toInt(), -45);
    QCOMPARE(band["divider"].toInt(), 2048);
    // The stored checksum equals the computed one, so "new" writes a consistent image.
    QCOMPARE(o["checksum"].toObject()["stored"].toInt(),
             o["checksum"].toObject()["computed"].toInt());
    const QJsonObject common = o["common"].toObject();
    QCOMPARE(common["radioName"].toString(), QStringLiteral("TALVERN COMMS  "));
    QVERIFY(common["firmware"].isNull());
    // The analog model has no unit ID, so the key is left out entirely, while firmware is present
    // as null.
    QVERIFY(!common.contains(QStringLiteral("unitId")));
    const QJsonArray rows = o["channels"].toArray();
    // Only as many rows as the image's channel count are shown; the --all call below shows all 20
    // records.
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.at(0).toObject();
    QCOMPARE(row["rx"].toString(), QStringLiteral("938.61250"));
    QCOMPARE(row["tx"].toString(), QStringLiteral("938.61250"));
    QCOMPARE(row["squelch"].toString(), QStringLiteral("CTCSS"));
    QCOMPARE(row["rxCode"].toString(), QStringLiteral("67.0"));
    QCOMPARE(row["emgDualCode"].toString(), QStringLiteral("69.3"));
    QCOMPARE(row["txCode"].toString(), QStringLiteral("71.9"));
    QCOMPARE(row["lockTone"].toString(), QStringLiteral("682.5"));
    QCOMPARE(row["txOffsetSteps"].toInt(), 32);
    QCOMPARE(row["narrow"].toBool(), false);
    QCOMPARE(showJson({"--all", path("s.L47")})["channels"].toArray().size(), 20);

    // Without --json, show prints a text table, which must contain the same receive frequency.
    const Run table = lmdtool({"show", path("s.L47")});
    QCOMPARE(table.exitCode, 0);
    QVERIFY(table.out.contains(QStringLiteral("938.61250")));
}

void TestLmdtool::showP25RowsAndModelOption() {
    // The image is built in-process from the P25 kit on band 4 and then patched: byte 0 to 2 gives
    // two channel rows, bytes 14 and 15 give firmware "1.23".
    Document doc(p25Kit().profile);
    buildStartupImage(doc, 4);
    doc.image.set(0, 2);
    doc.image.set(14, 1);
    doc.image.set(15, 0x23);
    // Record 1: a P25 row with NACs, encryption key 5, power index 3 (shown as the last entry).
    const int b = 32 + 16;
    // Record 1 starts at 32 + 16 = 48; these flag bytes make it a P25 row with the key, power,
    // encryption and emergency values compared below.
    doc.image.set(b + 14, 0x01 | 0x10 | 0xC0);
    doc.image.set(b + 15, 0x80 | 0x30 | 0x04);
    // Record bytes 10 and 11 hold 0x02 and 0x93, which the row shows as rxCode "293".
    doc.image.set(b + 10, 0x02);
    doc.image.set(b + 11, 0x93);
    // A ".bin" name carries no model, so the --model option is what makes the program read the
    // file as P25.
    QFile f(path("p25.bin"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(doc.image.radioBytes());
    f.close();

    const QJsonObject o = showJson({"--model", "lmdd470", path("p25.bin")});
    QCOMPARE(o["model"].toString(), QStringLiteral("LMD-D470"));
    QCOMPARE(o["band"].toObject()["index"].toInt(), 4);
    // The P25 band object has no divider key, unlike the analog band in showDefaultAnalog.
    QVERIFY(!o["band"].toObject().contains(QStringLiteral("divider")));
    QCOMPARE(o["common"].toObject()["firmware"].toString(), QStringLiteral("1.23"));
    QCOMPARE(o["common"].toObject()["unitId"].toString(), QStringLiteral("0000001"));
    const QJsonArray rows = o["channels"].toArray();
    // Row 0 keeps the startup analog record and row 1 is the patched P25 record, so each mode is
    // checked in one file.
    QCOMPARE(rows.size(), 2);
    const QJsonObject analog = rows.at(0).toObject();
    QCOMPARE(analog["mode"].toString(), QStringLiteral("analog"));
    QCOMPARE(analog["power"].toString(), QStringLiteral("1.0W"));
    QCOMPARE(analog["rx"].toString(), QStringLiteral("770.61250"));
    const QJsonObject p25 = rows.at(1).toObject();
    QCOMPARE(p25["mode"].toString(), QStringLiteral("p25"));
    QCOMPARE(p25["squelch"].toString(), QStringLiteral("NAC"));
    QCOMPARE(p25["rxCode"].toString(), QStringLiteral("293"));
    QCOMPARE(p25["lockTone"].toString(), QStringLiteral("847"));
    QCOMPARE(p25["key"].toInt(), 5);
    QCOMPARE(p25["power"].toString(), QStringLiteral("1.0W"));
    QCOMPARE(p25["encrypt"].toBool(), true);
    QCOMPARE(p25["emergency"].toBool(), true);
}

// Images filled with 0xFF (erased) or zero for each model; the band column is the index show
// reports for such an image.
void TestLmdtool::showOddImages_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<char>("fill");
    QTest::addColumn<int>("band");
    QTest::newRow("analog erased") << "ff.L47" << '\xFF' << 0;
    QTest::newRow("analog empty") << "zero.L47" << '\0' << 1;
    QTest::newRow("p25 erased") << "ff.D47" << '\xFF' << 0;
    QTest::newRow("p25 empty") << "zero.D47" << '\0' << 0;
}

void TestLmdtool::showOddImages() {
    QFETCH(QString, file);
    QFETCH(char, fill);
    QFETCH(int, band);
    // 384 bytes is a full configuration, so only the contents are odd, not the size.
    writeFile(path(file), QByteArray(384, fill));
    const QJsonObject o = showJson({path(file)});
    QCOMPARE(o["band"].toObject()["index"].toInt(), band);
    const QJsonArray rows = o["channels"].toArray();
    QCOMPARE(rows.size(), 20); // a channel count outside 1..20 shows every record
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        // Whatever the bytes, rx is always formatted to nine characters, "ddd.ddddd", and tx reads
        // "000.00000" for both fills.
        QCOMPARE(row["rx"].toString().size(), 9);
        QVERIFY(row["tx"].toString() == QStringLiteral("000.00000"));
    }
    // The text form must also cope with these images and exit with 0.
    QCOMPARE(lmdtool({"show", path(file)}).exitCode, 0);
}

// A fresh image is patched at bytes 16 to 18 with 0x00, 0x7F and 0x80 to pin how the dump shows
// bytes at the edges of the printable range.
void TestLmdtool::hexdump() {
    QCOMPARE(lmdtool({"new", "--model", "lmd470", "-o", path("h.L47")}).exitCode, 0);
    QByteArray bytes = readAll(path("h.L47"));
    bytes[16] = 0;
    bytes[17] = 127;
    bytes[18] = char(128);
    writeFile(path("h.L47"), bytes);
    const Run r = lmdtool({"hexdump", path("h.L47")});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 384 bytes at 16 per row make 24 rows, plus the header line: 25 non-empty lines.
    QCOMPARE(lines.size(), 25);
    QCOMPARE(lines.at(0), QStringLiteral("     0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F"));
    // Each row begins with a four-character offset column: the hex offset right-aligned to three
    // places and a space, " 00 " for the first row.
    QCOMPARE(lines.at(1).left(4), QStringLiteral(" 00 "));
    // Row 0x10 shows 0x00 and 0x80 as dots in the text column, while 0x7F is expected unchanged;
    // the rest of the row is zero in a fresh image.
    QCOMPARE(lines.at(2).mid(4),
             QStringLiteral("00 7F 80 00 00 00 00 00 00 00 00 00 00 00 00 00 ") +
                 QStringLiteral(".\x7F..............") + QLatin1Char(' '));
    const QString last = lines.at(24);
    QCOMPARE(last.left(4), QStringLiteral("170 "));
    // Four offset characters, 16 hex fields of three characters (48), 16 text characters and a
    // trailing space: 4 + 48 + 16 + 1 = 69.
    QCOMPARE(last.size(), 4 + 65);
    QVERIFY(last.mid(4 + 48).startsWith(QStringLiteral("TALVERN COMMS  ")));
    // The last byte, 383, is the 16th hex field, at 4 + 15 * 3 = 49, and is compared with the
    // file's own byte rather than a fixed value.
    QCOMPARE(last.mid(4 + 45, 2),
             QString::number(uint8_t(bytes.at(383)), 16).toUpper().rightJustified(2, '0'));
}

// A fleet of files in one run: one JSON line each, in the order given; a file that cannot be
// shown gives its own error line and the exit status 1, the others are still shown.
void TestLmdtool::showManyFiles() {
    QVERIFY(lmdtool({"new", "--model", "lmd470", "--band", "3", "-o", path("m1.L47")}).exitCode ==
            0);
    QVERIFY(lmdtool({"new", "--model", "lmdd470", "-o", path("m2.D47")}).exitCode == 0);
    // A 100-byte file sits between two good ones to show that an unreadable file in the middle
    // does not stop the rest.
    writeFile(path("short.L47"), QByteArray(100, '\0'));
    // Order on the command line is the order of the JSON lines, so objects[1] must be the short
    // file.
    const Run r = lmdtool({"show", "--json", path("m1.L47"), path("short.L47"), path("m2.D47")});
    QCOMPARE(r.exitCode, 1);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    // Each line must parse on its own, so the multi-file form is one JSON object per line rather
    // than one array.
    QJsonObject objects[3];
    for (int i = 0; i < 3; ++i) {
        QJsonParseError error;
        objects[i] = QJsonDocument::fromJson(lines[i].toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
    }
    QCOMPARE(objects[0]["file"].toString(), path("m1.L47"));
    QCOMPARE(objects[0]["band"].toObject()["index"].toInt(), 3);
    QCOMPARE(objects[1]["file"].toString(), path("short.L47"));
    QVERIFY(objects[1]["error"].toString().contains(QStringLiteral("only 100 bytes")));
    QCOMPARE(objects[2]["model"].toString(), QStringLiteral("LMD-D470"));
    // The same file alone: the single-file form, unchanged.
    QCOMPARE(showJson({path("m1.L47")})["channels"], objects[0]["channels"]);

    // In text form, each file gets a header containing "== ", two for two files, and the run exits
    // with 0 because both are readable.
    const Run text = lmdtool({"show", path("m1.L47"), path("m2.D47")});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.out.count(QStringLiteral("== ")), 2);
    QVERIFY(text.out.contains(QStringLiteral("LMD-D470")));
}

// The same printout as the programs', as a PDF, with no display and no platform named.
void TestLmdtool::printWritesAPdfWithoutADisplay() {
    // With the display variables and the platform choice removed, a program that needed a GUI
    // platform would fail or print to stderr; the run must stay silent and succeed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    const QString out = path("site7.pdf");
    const Run r =
        lmdtool({"print", fixturePath("edited.D47"), "-o", out, "--page-size", "letter"}, env);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    // PdfText is the tests' own reader; its error must be empty before the page and text checks
    // mean anything.
    const PdfText pdf = PdfText::read(out);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    QCOMPARE(pdf.pages[0].size, QSizeF(792, 612)); // letter, landscape for the P25 table
    const QString text = pdf.flatText();
    for (const char* expected :
         {"LMDD470 Programmer 1.0.9", "Radio model: LMD-D470", "Radio name: SITE 7 P25",
          "File: edited.D47", "Radio Unit ID 1234567", "LMD-D470 Channel Data", "Page 1 of 1"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // Printed straight from the file: the data is the file's.
    QVERIFY(!text.contains(QLatin1String("changed since saved")));
}

// Each row names its input and output with '@' for the folder, and the piece of the message
// expected; old.pdf stands for an earlier printout that must survive.
void TestLmdtool::printFailsCleanly_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QStringList{"print", "@/none.L47", "-o", "@/old.pdf"}
                                  << "not found";
    QTest::newRow("short file") << QStringList{"print", "@/short.L47", "-o", "@/old.pdf"}
                                << "383 bytes";
    QTest::newRow("unknown extension")
        << QStringList{"print", "@/good.bin", "-o", "@/old.pdf"} << "--model";
    // When the output folder is missing, the message names the output, so only "x.pdf" is checked.
    QTest::newRow("output folder missing")
        << QStringList{"print", "@/good.L47", "-o", "@/no/such/dir/x.pdf"} << "x.pdf";
    // Printing onto the configuration itself must be refused, leaving good.L47 byte for byte as
    // written.
    QTest::newRow("output is the configuration")
        << QStringList{"print", "@/good.L47", "-o", "@/good.L47"} << "replace the configuration";
}

// A failure leaves every file as it was: no partial PDF, and an older one untouched.
void TestLmdtool::printFailsCleanly() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // edited.L47 is a fixture shipped with the tests; it is copied under .L47 and .bin names so
    // rows can test the extension alone.
    const QByteArray good = fixtureBytes("edited.L47");
    writeFile(path("short.L47"), QByteArray(383, '\0'));
    writeFile(path("good.L47"), good);
    writeFile(path("good.bin"), good);
    // An existing PDF with known text: after any failure it must still hold these bytes, so output
    // goes through a step that leaves old files alone on error.
    writeFile(path("old.pdf"), "an older printout");
    for (QString& a : args)
        a.replace(QStringLiteral("@"), dir.path());
    const Run r = lmdtool(args);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(readAll(path("good.L47")), good);
    QCOMPARE(readAll(path("old.pdf")), QByteArray("an older printout"));
    QVERIFY(!QFile::exists(path("no/such/dir/x.pdf")));
}

// export-csv then import-csv gives the file back byte for byte; the table goes to stdout
// without -o.
void TestLmdtool::csvRoundTrip() {
    // Each fixture is copied into the temporary folder first, so the round trip reads and writes
    // only files under dir.
    for (const char* name : {"edited.L47", "edited.D47"}) {
        const QString file = path(QLatin1String(name));
        writeFile(file, fixtureBytes(QLatin1String(name)));
        // The table is written next to its configuration, as "edited.L47.csv", and reused as the
        // import source below.
        const QString csv = file + ".csv";
        Run r = lmdtool({"export-csv", file, "-o", csv});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // Without -o the same table goes to stdout, and the two must match exactly, header
        // included.
        r = lmdtool({"export-csv", file});
        QCOMPARE(r.out.toUtf8(), readAll(csv));
        QVERIFY(r.out.startsWith("Ch #,Rx Frequency,Tx Frequency,Squelch Type,Rx Code,"));
        // "back" has no extension, so the model comes from the configuration given, and the result
        // must equal the fixture byte for byte.
        r = lmdtool({"import-csv", file, csv, "-o", path("back")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QCOMPARE(readAll(path("back")), fixtureBytes(QLatin1String(name)));
        // Removed so the next fixture's import writes a new file rather than meeting this one.
        QVERIFY(QFile::remove(path("back")));
    }
    // Neither command writes over its own input.
    const Run r = lmdtool({"export-csv", path("edited.L47"), "-o", path("edited.L47")});
    // Exporting onto the input fails with status 1, and the configuration is unchanged.
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(readAll(path("edited.L47")), fixtureBytes("edited.L47"));
}

// Errors: one per line on stderr, exit 1, no output file. Warnings: on stderr, the file is
// written.
void TestLmdtool::csvImportErrorsAndWarnings() {
    // The fixture is copied as ridge.L47 and its exported table is the base that each bad or
    // warning table is made from by string replacement.
    const QString file = path("ridge.L47");
    writeFile(file, fixtureBytes("edited.L47"));
    QByteArray table = lmdtool({"export-csv", file}).out.toUtf8();
    const QString bad = path("bad.csv");
    // Two independent errors, an out-of-band receive frequency on channel 1 and a code not in the
    // list on channel 5, check that import reports every error rather than stopping at the first.
    writeFile(bad,
              QByteArray(table)
                  .replace("1,460.01250,", "1,520.01250,")
                  .replace("5,451.25000,456.25000,CTCSS,250.3", "5,451.25000,456.25000,CTCSS,9"));
    Run r = lmdtool({"import-csv", file, bad, "-o", path("out.L47")});
    QCOMPARE(r.exitCode, 1);
    // Errors come in channel order, each on its own line prefixed with the table's path, and the
    // comparison is exact, spacing included.
    QCOMPARE(r.err, "lmdtool: " + bad +
                        ": Ch 1, Rx Frequency, \"520.01250\": Data must be in the range of  "
                        "450- 490\nlmdtool: " +
                        bad + ": Ch 5, Rx Code, \"9\": not in the list\n");
    QVERIFY(!QFile::exists(path("out.L47")));

    const QString warn = path("warn.csv");
    // Setting channel 1's TX code equal to its RX1 code, 67.0, gives a warning but not an error.
    writeFile(warn, QByteArray(table).replace("1,460.01250,465.01250,CTCSS,67.0,69.3,71.9",
                                              "1,460.01250,465.01250,CTCSS,67.0,69.3,67.0"));
    r = lmdtool({"import-csv", file, warn, "-o", path("out.L47")});
    QCOMPARE(r.exitCode, 0);
    // A warning is printed with "warning:" after the path, and the status stays 0 with the output
    // written.
    QCOMPARE(r.err, "lmdtool: " + warn +
                        ": warning: Ch 1, Tx Code, \"67.0\": TX and RX1 codes should not be "
                        "the same!\n");
    QVERIFY(QFile::exists(path("out.L47")));
    // A missing table is a plain failure, status 1, naming the table.
    r = lmdtool({"import-csv", file, path("none.csv"), "-o", path("out2.L47")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains("none.csv"));
}

// An output is never written under a name another program would open it by: import-csv's OUT
// under the other model's extension, export-csv's table under a configuration's.
void TestLmdtool::csvOutputNamesMatchTheirContents_data() {
    // Each row gives arguments with '@' for the folder path plus a slash, the output name that
    // must not appear, and the message that follows the folder path.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");
    // Importing into the analog configuration while naming the output .D47 is refused, because a
    // program opening it by its extension would take it for P25 data.
    QTest::newRow("analog into .D47")
        << QStringList{"import-csv", "@edited.L47", "@table.csv", "-o", "@wrong.D47"} << "wrong.D47"
        << "wrong.D47: .D47 files hold LMD-D470 data, not LMD-470 (use the extension .L47)";
    QTest::newRow("P25 into .l47")
        << QStringList{"import-csv", "@edited.D47", "@table.csv", "-o", "@wrong.l47"} << "wrong.l47"
        << "wrong.l47: .l47 files hold LMD-470 data, not LMD-D470 (use the extension .D47)";
    // A table written under .L47 would be opened as a configuration, so export-csv refuses it and
    // suggests a .csv name.
    QTest::newRow("table as a configuration")
        << QStringList{"export-csv", "@edited.L47", "-o", "@table.L47"} << "table.L47"
        << "table.L47: .L47 names a configuration file; give the table another name (OUT.csv)";
}

void TestLmdtool::csvOutputNamesMatchTheirContents() {
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(QString, message);
    for (const char* name : {"edited.L47", "edited.D47"})
        writeFile(path(QLatin1String(name)), fixtureBytes(QLatin1String(name)));
    // The shared table comes from the analog fixture, so only the analog configuration can take it
    // back cleanly.
    writeFile(path("table.csv"), lmdtool({"export-csv", path("edited.L47")}).out.toUtf8());
    // Here '@' becomes the folder plus a slash, because these rows write "@edited.L47" with no
    // slash of their own.
    for (QString& a : args)
        a.replace(QStringLiteral("@"), dir.path() + QLatin1Char('/'));
    const Run r = lmdtool(args);
    QCOMPARE(r.exitCode, 2);
    // The message column begins with the output's bare name, so path() turns it into the full path
    // the program prints.
    QVERIFY2(r.err.startsWith("lmdtool: " + path(message) + "\n"), qPrintable(r.err));
    QVERIFY(r.err.contains("Usage: lmdtool"));
    QVERIFY(!QFile::exists(path(output)));
    // The model's own extension, or a neutral one, is written.
    if (args[0] == "import-csv") {
        args.last() = path("right.bin");
        QCOMPARE(lmdtool(args).exitCode, args[1].endsWith("L47") ? 0 : 1);
    }
}

// Shared by the data rows and compared exactly, so the program's wording for oversized tables is
// pinned in one place.
const QString TooLarge = QStringLiteral("larger than 1 MiB, which no channel table is");

// The table is read only from a regular file of at most 1 MiB: a pipe, a device, a folder or
// a larger file is refused at once, with one line, and OUT is not written.
void TestLmdtool::csvImportReadsOnlyATableFile_data() {
    // Columns: the table's name under dir, and the reason the program must give after "cannot
    // read:".
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    const QString notRegular = "not a regular file";
    QTest::newRow("pipe") << "pipe.csv" << notRegular;
    QTest::newRow("device") << "zero.csv" << notRegular;
    QTest::newRow("folder") << "folder.csv" << notRegular;
    QTest::newRow("over 1 MiB") << "big.csv" << TooLarge;
}

void TestLmdtool::csvImportReadsOnlyATableFile() {
#ifndef Q_OS_UNIX
    // mkfifo and /dev/zero exist only on POSIX systems, so elsewhere the whole case is skipped.
    QSKIP("pipes and devices are a POSIX matter");
#else
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString file = path("ridge.L47");
    writeFile(file, fixtureBytes("edited.L47"));
    const QString csv = path(name);
    // The folder persists between rows, and a second mkfifo or link on an existing name would
    // fail, so each special file is made only if missing.
    if (!QFileInfo::exists(csv)) {
        if (name == "pipe.csv")
            QVERIFY(::mkfifo(QFile::encodeName(csv).constData(), 0600) == 0);
        else if (name == "zero.csv")
            QVERIFY(QFile::link("/dev/zero", csv));
        else if (name == "folder.csv")
            QVERIFY(QDir(dir.path()).mkdir(name));
        else // a good table behind a megabyte of blank lines
            writeFile(csv, lmdtool({"export-csv", file}).out.toUtf8() + QByteArray(1 << 20, '\n'));
    }
    // Status 1, exactly one line naming the table and the reason, and no odd.L47: the refusal
    // comes before any output is made.
    const Run r = lmdtool({"import-csv", file, csv, "-o", path("odd.L47")});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "lmdtool: " + csv + ": cannot read: " + reason + "\n");
    QVERIFY(!QFile::exists(path("odd.L47")));
#endif
}

// One line per problem and one per file; exit 0 without errors, 1 with one, 2 when a file
// cannot be read (the others are still checked).
void TestLmdtool::checkFiles() {
    // c1 is a fresh analog image on band 3 with one channel and no problems.
    QCOMPARE(lmdtool({"new", "--model", "lmd470", "--band", "3", "-o", path("c1.L47")}).exitCode,
             0);
    QByteArray bytes = readAll(path("c1.L47"));
    bytes[0] = 3; // three channels; the third transmits on 440 MHz (35200 steps of 12.5 kHz)
    // Records start at 32 and are 16 bytes long, so record index 2 (channel 3) starts at 64, and
    // tx is its bytes 3 to 5: offset 67.
    const int tx = 32 + 2 * 16 + 3;
    // 35200 is 0x8980, stored high byte first: 0x00, 0x89 (137), 0x80 (128).
    bytes[tx] = char(35200 >> 16);
    bytes[tx + 1] = char((35200 >> 8) & 0xFF);
    bytes[tx + 2] = char(35200 & 0xFF);
    writeFile(path("c2.L47"), bytes);
    // c3 is too short to read, standing for a file check cannot open.
    writeFile(path("c3.L47"), QByteArray(100, '\0'));

    const Run clean = lmdtool({"check", path("c1.L47")});
    // A clean file gives one line, its path followed by ": no problems", and status 0.
    QCOMPARE(clean.out, path("c1.L47") + QStringLiteral(": no problems\n"));
    QCOMPARE(clean.exitCode, 0);

    const Run bad = lmdtool({"check", path("c1.L47"), path("c2.L47")});
    // Problem lines come first, then the file's summary line; c1's line comes before c2's, in
    // argument order.
    QCOMPARE(bad.out, path("c1.L47") + QStringLiteral(": no problems\n") +
                          QStringLiteral("error: ch3.tx: 440.00000: Data must be in the range of  "
                                         "450- 490\n") +
                          path("c2.L47") + QStringLiteral(": 1 error\n"));
    // Problems found are results, not failures of the program, so stderr stays empty even with
    // status 1.
    QCOMPARE(bad.err, QString());
    QCOMPARE(bad.exitCode, 1);

    // With --json the unreadable file still gets its own line, and checking goes on to c2.
    const Run trouble = lmdtool({"check", "--json", path("c3.L47"), path("c2.L47")});
    // Status 2 for an unreadable file outranks status 1 for c2's error.
    QCOMPARE(trouble.exitCode, 2);
    const QStringList lines = trouble.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QJsonObject unreadable = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    QCOMPARE(unreadable["file"].toString(), path("c3.L47"));
    QVERIFY(unreadable["error"].toString().contains(QStringLiteral("only 100 bytes")));
    const QJsonObject checked = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    QCOMPARE(checked["errors"].toInt(), 1);
    QCOMPARE(checked["warnings"].toInt(), 0);
    const QJsonObject problem = checked["problems"].toArray().first().toObject();
    QCOMPARE(problem["severity"].toString(), QStringLiteral("error"));
    QCOMPARE(problem["channel"].toInt(), 3);
    QCOMPARE(problem["key"].toString(), QStringLiteral("ch3.tx"));
    QCOMPARE(problem["heading"].toString(), QStringLiteral("Tx Frequency"));
    QCOMPARE(problem["value"].toString(), QStringLiteral("440.00000"));
    QCOMPARE(problem["message"].toString(),
             QStringLiteral("Data must be in the range of  450- 490"));

    // In text form an unreadable file is reported on stderr with the "lmdtool: " prefix, and
    // stdout holds only the readable files' lines.
    const Run text = lmdtool({"check", path("c3.L47"), path("c1.L47")});
    QCOMPARE(text.exitCode, 2);
    QVERIFY2(text.err.startsWith(QStringLiteral("lmdtool: ")), qPrintable(text.err));
    QCOMPARE(text.out, path("c1.L47") + QStringLiteral(": no problems\n"));
}

// Equal files give status 0 and no output at all; erased.L47 checks that an all-erased image is
// also equal to itself.
void TestLmdtool::diffOfAFileWithItself() {
    for (const char* name : {"edited.L47", "edited.D47", "erased.L47"}) {
        const Run r =
            lmdtool({"diff", fixturePath(QLatin1String(name)), fixturePath(QLatin1String(name))});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, QString());
    }
    const Run json =
        lmdtool({"diff", "--json", fixturePath("edited.L47"), fixturePath("edited.L47")});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // The JSON form of an equal pair reports equal true and an empty fields array.
    QCOMPARE(o.value("equal").toBool(), true);
    QVERIFY(o.value("fields").toArray().isEmpty());
}

namespace {
using Edit = std::function<void(Document&)>;
}
// Registers the std::function alias with Qt's metatype system, so QTest columns can hold an edit
// and QFETCH can copy it out.
Q_DECLARE_METATYPE(Edit)

// One edit as the forms make it gives one line, in the forms' terms; a byte no form shows is
// named by its offset.
void TestLmdtool::diffSingleFieldEdits_data() {
    // Columns: the fixture to start from, an edit applied to it in-process, and the exact diff
    // output expected, one line per newline-separated entry.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("line");
    const QString analog = "edited.L47";
    const QString p25 = "edited.D47";
    // Builds analog common-data rules over the given document; each edit makes a new one, so no
    // rules object outlives its document.
    auto analogRules = [](Document& d) { return AnalogCommonDataRules(d); };
    QTest::newRow("time-out") << analog
                              << Edit([=](Document& d) { analogRules(d).chooseTimeOut(6); })
                              << "common.timeOut: 45 Sec -> 60 Sec";
    QTest::newRow("name") << analog
                          << Edit([=](Document& d) { analogRules(d).leaveName("SOUTH RIDGE 2"); })
                          << "common.name: NORTH RIDGE 2 -> SOUTH RIDGE 2";
    // Choosing index 12 for the channel count makes the count 13, so the choice index is one less
    // than the count.
    QTest::newRow("channel count")
        << analog << Edit([=](Document& d) { analogRules(d).chooseChannelCount(12); })
        << "common.numChannels: 12 -> 13";
    QTest::newRow("radio type, two bits") << analog << Edit([=](Document& d) {
        analogRules(d).selectOption(OptionGroup::RadioType, 2);
    }) << "common.radioType: Conv. -> MSV MSAT";
    QTest::newRow("COR polarity") << analog << Edit([=](Document& d) {
        analogRules(d).selectOption(OptionGroup::Cor, 1);
    }) << "common.corPolarity: High -> Low";
    QTest::newRow("local mic") << analog << Edit([=](Document& d) {
        analogRules(d).setChecked(CheckOption::LocalMicRepeat, true);
    }) << "common.localMicRepeat: No -> Yes";
    QTest::newRow("firmware") << analog << Edit([](Document& d) {
        d.image.set(ImageOffset::FirmwareMinor, 0x24);
    }) << "common.firmware: 1.23 -> 1.24";
    QTest::newRow("receive frequency") << analog << Edit([](Document& d) {
        AnalogChannelRules(d).enter(2, AnalogColumn::RxFreq, "460.05000");
    }) << "ch3.rx: 460.03750 -> 460.05000";
    QTest::newRow("squelch INV DCS to DCS") << analog << Edit([](Document& d) {
        AnalogChannelRules(d).choose(2, AnalogColumn::Squelch, 1);
    }) << "ch3.squelch: INV DCS -> DCS";
    QTest::newRow("code") << analog << Edit([](Document& d) {
        AnalogChannelRules(d).choose(11, AnalogColumn::TxCode, 30);
    }) << "ch12.txCode: 167.9 -> 186.2";
    QTest::newRow("courtesy beep") << analog << Edit([](Document& d) {
        AnalogChannelRules(d).set(0, AnalogColumn::Courtesy, true);
    }) << "ch1.courtesy: no -> yes";
    // TxOffset::choose with 56 changes the file-wide offset, which diff shows under "offset" with
    // no "common." or channel prefix.
    QTest::newRow("transmit offset") << analog << Edit([](Document& d) { TxOffset::choose(d, 56); })
                                     << "offset: -125 kHz -> +75 kHz";
    QTest::newRow("unit ID") << p25 << Edit([](Document& d) {
        storeUnitId(d.image, "7654321");
        d.markImageChanged();
    }) << "common.unitId: 1234567 -> 7654321";
    QTest::newRow("NAC") << p25 << Edit([](Document& d) {
        P25ChannelRules(d).enter(1, P25Column::TxNac, "A2F");
    }) << "ch2.txCode: A1F -> A2F";
    QTest::newRow("power") << p25 << Edit([](Document& d) {
        P25ChannelRules(d).choose(4, P25Column::Power, 2);
    }) << "ch5.power: .25W -> 1.0W";
    QTest::newRow("P25 transmit frequency")
        << p25 << Edit([](Document& d) { P25ChannelRules(d).enter(9, P25Column::TxFreq, "775"); })
        << "ch10.tx: 775.98750 -> 775.00000";
    // Byte 352 is shown by no field, so the line names only the byte offset and both values in
    // hex.
    QTest::newRow("spare byte") << analog << Edit([](Document& d) { d.image.set(352, 7); })
                                << "byte 352: 0x00 -> 0x07";
    QTest::newRow("analog record byte 12") << analog << Edit([](Document& d) {
        // recordOffset(2) is 32 + 2 * 16 = 64, so record byte 12 is byte 76, and the line also
        // names it as ch3 byte 12.
        d.image.set(ProgrammingImage::recordOffset(2) + 12, 0xA0);
    }) << "byte 76 (ch3 byte 12): 0x00 -> 0xA0";
    QTest::newRow("P25 spare bit") << p25 << Edit([](Document& d) {
        const int at = ProgrammingImage::recordOffset(3) + 15;
        // recordOffset(3) + 15 = 32 + 48 + 15 = 95; masking with 0xBF clears bit 0x40, turning
        // 0x6F into 0x2F.
        d.image.set(at, d.image.at(at) & 0xBF);
    }) << "byte 95 (ch4 byte 15): 0x6F -> 0x2F";
    // The checksum is set alone, and the diff marks the edited file's value as stale.
    QTest::newRow("checksum alone")
        << analog << Edit([](Document& d) { d.image.set(ImageOffset::Checksum, 0); })
        << "checksum: 43 -> 0 (stale)";
    // A byte that holds a shown value and bits no line shows: the bits are listed beside it.
    QTest::newRow("band and an unused band-code bit")
        << analog << Edit([](Document& d) { d.image.set(ImageOffset::BandCode, 0x12); })
        << "common.band: UHF: 450-470 MHz -> VHF: 150-174 MHz\n"
           "common.ifFreq: IF Freq:-45 MHz -> IF Freq:+45 MHz\n"
           "common.chanStep: Chan Step: 12.5kHz -> Chan Step: 5/6.25kHz\n"
           "byte 2: 0x04 -> 0x12 (bits 0x10 not in the lines above)";
    // 0x01 to 0x12 changes bits 0x13; the firmware line accounts for 0x03, so the byte line lists
    // 0x10 as the bits no line shows.
    QTest::newRow("firmware and the upper bits of its byte") << analog << Edit([](Document& d) {
        d.image.set(ImageOffset::FirmwareMajor, 0x12);
    }) << "common.firmware: 1.23 -> 2.23\nbyte 14: 0x01 -> 0x12 (bits 0x10 not in the lines above)";
    // Byte 64 is record 2's first byte; in the expected line it carries no "(bits ...)" note, as
    // for byte 352.
    QTest::newRow("receive count and the unused bits of its first byte")
        << analog << Edit([](Document& d) {
               AnalogChannelRules(d).enter(2, AnalogColumn::RxFreq, "460.05000");
               d.image.set(ProgrammingImage::recordOffset(2), 0xFC);
           })
        << "ch3.rx: 460.03750 -> 460.05000\nbyte 64 (ch3 byte 0): 0x00 -> 0xFC";
    // Byte 56 is recordOffset(1) + 8; 0x0A to 0x5B changes 0x51, the NAC line accounts for 0x01,
    // and 0x50 is left over.
    QTest::newRow("NAC and the upper nibble of its first byte")
        << p25 << Edit([](Document& d) {
               P25ChannelRules(d).enter(1, P25Column::TxNac, "B1F");
               d.image.set(ProgrammingImage::recordOffset(1) + 8, 0x5B);
           })
        << "ch2.txCode: A1F -> B1F\n"
           "byte 56 (ch2 byte 8): 0x0A -> 0x5B (bits 0x50 not in the lines above)";
    // The unit ID is stored, then its first byte 10 is overwritten with 0x57; 0x01 ^ 0x57 = 0x56,
    // the unit ID line accounts for 0x06, and 0x50 remains.
    QTest::newRow("unit ID and the upper nibble of its first byte")
        << p25 << Edit([](Document& d) {
               storeUnitId(d.image, "7654321");
               d.image.set(ImageOffset::UnitId, 0x57);
               d.markImageChanged();
           })
        << "common.unitId: 1234567 -> 7654321\n"
           "byte 10: 0x01 -> 0x57 (bits 0x50 not in the lines above)";
    // An analog row of the LMD-D470 shows a code from the second byte only.
    QTest::newRow("code of an analog row and its unshown first byte")
        << p25 << Edit([](Document& d) {
               P25ChannelRules(d).choose(2, P25Column::TxCode, 5);
               d.image.set(ProgrammingImage::recordOffset(2) + 8, 0x01);
           })
        << "ch3.txCode: 69.3 -> 79.7\nbyte 72 (ch3 byte 8): 0x00 -> 0x01";
}

// Rebuilds the fixture in-process, applies the row's edit, writes it with the library's writer,
// and diffs the fixture against that file.
void TestLmdtool::diffSingleFieldEdits() {
    QFETCH(QString, fixture);
    QFETCH(Edit, edit);
    QFETCH(QString, line);
    // The fixture's extension picks the kit, so every .L47 row uses the analog profile and every
    // .D47 row the P25 profile.
    const ModelProfile& profile = fixture.endsWith("L47") ? analogKit().profile : p25Kit().profile;
    Document doc(profile);
    // A startup image on the profile's default band is built first, and loadImage then replaces it
    // with the fixture's bytes, with BandRecovery::File taking the band from the file.
    buildStartupImage(doc, profile.defaultBand);
    loadImage(doc, fixtureBytes(fixture), BandRecovery::File);
    edit(doc);
    const QString edited = path("edited-" + fixture);
    // ConfigFile::write is the library's own writer, so the edited file is written the way the
    // program itself writes files.
    QVERIFY(ConfigFile::write(edited, doc.image).ok());
    const Run r = lmdtool({"diff", fixturePath(fixture), edited});
    QCOMPARE(r.out, line + "\n");
    // Any difference gives status 1, with nothing on stderr because differences are results, not
    // errors.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));

    // The JSON form names the same bytes, each with the bits no field explains.
    const QJsonObject json =
        QJsonDocument::fromJson(
            lmdtool({"diff", "--json", fixturePath(fixture), edited}).out.toUtf8())
            .object();
    // Each entry of bytes must match one "byte N" line of the text form, counted by the lines that
    // begin with "byte ".
    const QJsonArray bytes = json.value("bytes").toArray();
    QCOMPARE(bytes.size(), int(line.count(QRegularExpression("(^|\n)byte "))));
    for (const QJsonValue& b : bytes) {
        const int bits = b["bits"].toInt();
        // bits must be nonzero and inside a XOR b: for byte 2, 0x04 ^ 0x12 = 0x16, and the
        // reported 0x10 lies inside it.
        QVERIFY(bits != 0 && (bits & ~(b["a"].toInt() ^ b["b"].toInt())) == 0);
        QVERIFY(line.contains(QStringLiteral("byte %1").arg(b["offset"].toInt())));
    }
}

// Columns: arguments with '@' meaning a fixture file, the status expected, and a piece of the
// stderr message.
void TestLmdtool::diffTrouble_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Configurations of the two models cannot be compared; this is trouble, status 2, not a
    // difference.
    QTest::newRow("two models") << QStringList{"diff", "@edited.L47", "@edited.D47"} << 2
                                << "an LMD-470 configuration and";
    QTest::newRow("missing file") << QStringList{"diff", "@edited.L47", "@none.L47"} << 2
                                  << "not found";
    // A single file is a usage problem for diff, also status 2.
    QTest::newRow("one file") << QStringList{"diff", "@edited.L47"} << 2 << "two files";
}

void TestLmdtool::diffTrouble() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Only arguments that begin with '@' are rewritten, so "diff" itself is kept.
    for (QString& a : args) {
        // Unlike other cases, '@' here names a fixture file directly, not the temporary folder.
        if (a.startsWith('@'))
            a = fixturePath(a.mid(1));
    }
    const Run r = lmdtool(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

// A named pipe (no writer: reading it would wait for ever), a link to /dev/zero (endless zeros)
// or a folder named as a configuration: every command refuses it at once.
void TestLmdtool::pipesAndDevicesAreNoConfigurations_data() {
    // Columns: the arguments and the exact stderr message, both with '@' for the temporary folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // One message for every command that names the pipe as its configuration, so each refuses it
    // in the same words.
    const QString pipe = QStringLiteral("@/pipe/x.L47: is a named pipe, not a file");
    QTest::newRow("show") << QStringList{"show", "@/pipe/x.L47"} << pipe;
    QTest::newRow("show --json") << QStringList{"show", "--json", "@/pipe/x.L47"} << pipe;
    QTest::newRow("print") << QStringList{"print", "@/pipe/x.L47", "-o", "@/pipe/x.pdf"} << pipe;
    QTest::newRow("diff") << QStringList{"diff", "@/pipe/good.L47", "@/pipe/x.L47"} << pipe;
    QTest::newRow("hexdump") << QStringList{"hexdump", "@/pipe/x.L47"} << pipe;
    QTest::newRow("export-csv") << QStringList{"export-csv", "@/pipe/x.L47"} << pipe;
    QTest::newRow("import-csv") << QStringList{"import-csv", "@/pipe/x.L47", "@/pipe/t.csv", "-o",
                                               "@/pipe/y.L47"}
                                << pipe;
    // With --yes the write command asks nothing, so the port /dev/null is never reached before the
    // pipe is refused.
    QTest::newRow("write") << QStringList{"write", "--yes", "--port", "/dev/null", "@/pipe/x.L47"}
                           << pipe;
    QTest::newRow("link to /dev/zero")
        << QStringList{"show", "@/pipe/zero.L47"} << "@/pipe/zero.L47: is a device, not a file";
    QTest::newRow("folder") << QStringList{"hexdump", "@/pipe/folder.L47"}
                            << "@/pipe/folder.L47: is a folder, not a file";
}

// The pipe, the /dev/zero link, the folder, a good configuration and a one-row table are made
// once, on the first row, and kept for the rest.
void TestLmdtool::pipesAndDevicesAreNoConfigurations() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString folder = path("pipe");
    if (!QFileInfo::exists(folder)) {
        QVERIFY(QDir().mkpath(folder + "/folder.L47"));
        QCOMPARE(::mkfifo(QFile::encodeName(folder + "/x.L47").constData(), 0600), 0);
        QVERIFY(QFile::link("/dev/zero", folder + "/zero.L47"));
        writeFile(folder + "/good.L47", fixtureBytes("edited.L47"));
        // "Ch #\n1\n" is enough of a table for import-csv to get as far as its configuration
        // argument, which is the pipe.
        writeFile(folder + "/t.csv", "Ch #\n1\n");
    }
    for (QString& a : args)
        a.replace(QStringLiteral("@"), dir.path());
    message.replace(QStringLiteral("@"), dir.path());
    // Ten seconds instead of thirty: a program that opened the pipe would block with no writer,
    // and the timeout turns that into -1.
    const Run r = lmdtool(args, {}, 10000);
    // A -1 here means the program hung or crashed; QVERIFY2 prints "still running" from err.
    QVERIFY2(r.exitCode != -1, qPrintable(r.err));
    // diff reports trouble with status 2, and every other command fails with status 1.
    QCOMPARE(r.exitCode, args.first() == "diff" ? 2 : 1);
    QCOMPARE(r.err, "lmdtool: " + message + "\n");
    QVERIFY(r.out.isEmpty());
    // Neither print nor import-csv may leave an output behind when its input is refused.
    QVERIFY(!QFile::exists(folder + "/x.pdf"));
    QVERIFY(!QFile::exists(folder + "/y.L47"));
}

// An output that exists and is no regular file is refused before any work and left as it is;
// print and export-csv used to rename their finished file over it.
void TestLmdtool::pipesAreNoOutputs_data() {
    // Each row writes to "@/out", which the case replaces with a named pipe before running.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("print") << QStringList{"print", "@/good.L47", "-o", "@/out"};
    QTest::newRow("export-csv") << QStringList{"export-csv", "@/good.L47", "-o", "@/out"};
    QTest::newRow("new") << QStringList{"new", "--model", "lmd470", "-o", "@/out"};
    QTest::newRow("import-csv") << QStringList{"import-csv", "@/good.L47", "@/good.csv", "-o",
                                               "@/out"};
    // Refused before the radio is asked: the port named does not exist.
    QTest::newRow("read") << QStringList{"read",   "--model", "lmd470", "--yes",
                                         "--port", "@/none",  "-o",     "@/out"};
}

// Each row recreates the pipe and the good inputs, runs one command that would write to the pipe,
// and checks that the pipe is still there and nothing else was added.
void TestLmdtool::pipesAreNoOutputs() {
    QFETCH(QStringList, args);
    const QString folder = path("outputs");
    QDir().mkpath(folder);
    const QString out = folder + "/out";
    // The pipe left by the previous row is removed first; mkfifo fails on an existing name.
    QFile::remove(out);
    QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
    writeFile(folder + "/good.L47", fixtureBytes("edited.L47"));
    // A table exported from good.L47 gives import-csv a valid input, so the only thing wrong is
    // the output.
    QCOMPARE(lmdtool({"export-csv", folder + "/good.L47", "-o", folder + "/good.csv"}).exitCode, 0);
    for (QString& a : args)
        a.replace(QStringLiteral("@"), folder);

    // The shorter timeout keeps a command that opened the pipe for writing, and so blocked, from
    // holding the run for long.
    const Run r = lmdtool(args, {}, 10000);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "lmdtool: " + out + ": is a named pipe, not a file\n");
    struct stat info {};
    // lstat does not follow links, so it checks that out itself is still a FIFO rather than a file
    // renamed over it.
    QCOMPARE(::lstat(QFile::encodeName(out).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    // Exactly the pipe, good.L47 and good.csv: no temporary or partial output left; QDir::System
    // is needed for the pipe to be listed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 3);
}

// A name that is not valid UTF-8 (Latin-1 "caf\xe9.L47") names its file, under a UTF-8 locale
// and under the C locale alike; a message shows its odd byte as U+FFFD.
void TestLmdtool::namesThatAreNotUtf8_data() {
    // The same steps run under a UTF-8 locale and the C locale, whose name decoding differs.
    QTest::addColumn<QString>("locale");
    QTest::newRow("UTF-8 locale") << "C.UTF-8";
    QTest::newRow("C locale") << "C";
}

void TestLmdtool::namesThatAreNotUtf8() {
    QFETCH(QString, locale);
    const QString folder = path("latin1");
    QDir().mkpath(folder);
    // The name is built as raw bytes, with 0xE9 that is not valid UTF-8 on its own, so QFile
    // cannot be used to create it.
    const QByteArray native = QFile::encodeName(folder) + "/caf\xe9.L47";
    const QByteArray bytes = fixtureBytes("edited.L47");
    {
        // POSIX open and write take the byte name as is; O_TRUNC rewrites the file fully for the
        // second row.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }
    // A shell word that printf expands to the Latin-1 byte name, quoted so the shell passes it as
    // one argument.
    const QString name = QStringLiteral("\"$(printf 'caf\\351.L47')\"");

    Run r = lmdtoolInShell("\"$LMDTOOL\" show --json " + name, folder, locale);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains("NORTH RIDGE 2"), qPrintable(r.out));
    r = lmdtoolInShell("\"$LMDTOOL\" hexdump " + name, folder, locale);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = lmdtoolInShell("\"$LMDTOOL\" diff " + name + " " + name, folder, locale);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The PDF lands in the folder as out.pdf, and its "File:" line shows the odd byte as U+FFFD.
    r = lmdtoolInShell("\"$LMDTOOL\" print " + name + " -o out.pdf", folder, locale);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(PdfText::read(folder + "/out.pdf").flatText().contains("File: caf\ufffd.L47"));

    // A missing file with a non-UTF-8 name fails with status 1 and a message using U+FFFD.
    r = lmdtoolInShell("\"$LMDTOOL\" show \"$(printf 'gon\\351.L47')\"", folder, locale);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("lmdtool: gon\ufffd.L47: file not found\n"));
    // Written under a name Qt cannot spell, the file would get another name: refused.
    r = lmdtoolInShell("\"$LMDTOOL\" new -o \"$(printf 'neu\\351.L47')\"", folder, locale);
    // Refused with status 1, and no file is created under any name.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("neu\ufffd.L47: a name that is not valid UTF-8"), qPrintable(r.err));
    // Only out.pdf is listed; the caf\xe9 file exists but is not listed.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(),
             1); // out.pdf; the Latin-1 name is unlisted
    // Removed so the next locale's row starts with only the Latin-1 file in the folder.
    QFile::remove(folder + "/out.pdf");
}

// The tests need only QCoreApplication, since the program under test runs in its own process and
// prints without a display.
QTEST_GUILESS_MAIN(TestLmdtool)
#include "tst_lmdtool.moc"
