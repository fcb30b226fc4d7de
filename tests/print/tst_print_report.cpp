// The printout rendered to PDF without a dialog, read back with pdftotext: every value the two
// forms show is on the paper, each channel row in its own line in column order, the headings on
// every page of the table, and no word outside the printable area.
#include "analog/analog_channel_rows.h"
#include "analog/analog_common_data_rules.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_channel_rows.h"
#include "p25/p25_common_data_rules.h"
#include "print/print_report.h"
#include "print/report_painter.h"
#include "support/fixture_files.h"
#include "support/kits.h"
#include "support/pdf_text.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double MarginMm = 12.7;
const QDateTime PrintedAt(QDate(2026, 5, 4), QTime(14, 7));

// What a row of the channel form shows, left to right, word by word: the visible control of
// each column (of a P25 list and NAC box pair only one is), a checked box as the check mark.
template <typename Row, typename Columns>
QStringList shownWords(const Row& row, const Columns& defs) {
    QStringList words;
    for (size_t i = 0; i < defs.size(); ++i) {
        const ShownCell& cell = row[i];
        if (!cell.visible)
            continue;
        const QString text = cell.kind == ShownCell::Kind::Check
                                 ? (cell.checked ? PrintReport::checkMark() : QString())
                                 : cell.text;
        words += text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return words;
}

QStringList rowWords(const Document& doc, int k) {
    return isAnalog(doc.profile()) ? shownWords(analogRow(doc, k), AnalogColumn::fieldTable())
                                   : shownWords(p25Row(doc, k), P25Column::fieldTable());
}

QStringList headingWords(Model model) {
    QStringList words;
    auto add = [&words](const auto& defs) {
        for (const ChannelColumn& def : defs)
            words += QString::fromLatin1(def.heading).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    if (model == Model::Lmd470)
        add(AnalogColumn::fieldTable());
    else
        add(P25Column::fieldTable());
    return words;
}

// What the common-data form shows, line by line, as "caption value".
QVector<CommonDataLine> commonData(const Document& doc) {
    Document copy = doc;
    if (isAnalog(doc.profile()))
        return AnalogCommonDataRules(copy).summary();
    return P25CommonDataRules(copy).summary();
}

QStringList commonDataTexts(const Document& doc) {
    QStringList texts;
    for (const CommonDataLine& line : commonData(doc))
        texts << (line.caption ? line.value : line.label + QLatin1Char(' ') + line.value)
                     .simplified();
    return texts;
}

QString shownName(const Document& doc) {
    return commonData(doc).constFirst().value.simplified();
}

// The document as the program has it after start-up and, for a fixture, File > Open.
void loadCase(Document& doc, const QString& fixture, int channels) {
    buildStartupImage(doc, doc.profile().defaultBand);
    if (fixture.isEmpty())
        return;
    QByteArray bytes = fixtureBytes(fixture);
    QVERIFY(!bytes.isEmpty());
    if (channels > 0)
        bytes[0] = static_cast<char>(channels);
    loadImage(doc, bytes, BandRecovery::File);
    doc.filePath = fixturePath(fixture);
}

} // namespace

class TestPrintReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void pdfShowsEveryValueOnThePage_data();
    void pdfShowsEveryValueOnThePage();
    void fileNameFollowsTheData();
    void fewestPages_data();
    void fewestPages();
    void nameKeepsItsLeadingBlanks();

private:
    QTemporaryDir dir_;
};

void TestPrintReport::pdfShowsEveryValueOnThePage_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("fixture"); // empty: the start-up configuration
    QTest::addColumn<int>("channels");    // > 0: the stored channel count changed to this
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("orientation"); // -1: the one the report prefers
    QTest::addColumn<int>("landscape");   // the orientation expected; -1: either
    QTest::addColumn<int>("pages");       // at least this many pages

    const int preferred = -1;
    const int portrait = QPageLayout::Portrait;
    QTest::newRow("LMD-470 start-up, A4")
        << Model::Lmd470 << "" << 0 << int(QPageSize::A4) << preferred << 0 << 1;
    QTest::newRow("LMD-D470 start-up, A4: landscape for the wide table")
        << Model::Lmdd470 << "" << 0 << int(QPageSize::A4) << preferred << 1 << 1;
    QTest::newRow("LMD-470 edited, letter")
        << Model::Lmd470 << "edited.L47" << 0 << int(QPageSize::Letter) << preferred << -1 << 1;
    QTest::newRow("LMD-D470 edited, letter")
        << Model::Lmdd470 << "edited.D47" << 0 << int(QPageSize::Letter) << preferred << 1 << 1;
    QTest::newRow("LMD-470 erased")
        << Model::Lmd470 << "erased.L47" << 0 << int(QPageSize::A4) << preferred << -1 << 1;
    QTest::newRow("LMD-D470 erased")
        << Model::Lmdd470 << "erased.D47" << 0 << int(QPageSize::A4) << preferred << -1 << 1;
    QTest::newRow("LMD-470 20 channels")
        << Model::Lmd470 << "edited.L47" << 20 << int(QPageSize::A4) << preferred << -1 << 1;
    QTest::newRow("LMD-D470 20 channels, letter: one portrait page")
        << Model::Lmdd470 << "edited.D47" << 20 << int(QPageSize::Letter) << preferred << 0 << 1;
    QTest::newRow("LMD-D470 20 channels on portrait A5: the table in a smaller font")
        << Model::Lmdd470 << "edited.D47" << 20 << int(QPageSize::A5) << portrait << 0 << 2;
    QTest::newRow("LMD-470 20 channels on landscape A6: both sections over several pages")
        << Model::Lmd470 << "edited.L47" << 20 << int(QPageSize::A6) << int(QPageLayout::Landscape)
        << 1 << 4;
}

void TestPrintReport::pdfShowsEveryValueOnThePage() {
    QFETCH(Model, model);
    QFETCH(QString, fixture);
    QFETCH(int, channels);
    QFETCH(int, pageSize);
    QFETCH(int, orientation);
    QFETCH(int, landscape);
    QFETCH(int, pages);

    const ModelProfile& profile = profileOf(model);
    Document doc(profile);
    loadCase(doc, fixture, channels);
    const Document before = doc;

    const ReportBuilder build =
        model == Model::Lmd470
            ? [](const Document& d, const QDateTime& t) { return analogKit().printReport(d, t); }
            : [](const Document& d, const QDateTime& t) { return p25Kit().printReport(d, t); };
    const PrintReport report = build(doc, PrintedAt);
    const QString path = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    {
        QPdfWriter writer(path);
        QPageLayout layout(QPageSize(QPageSize::PageSizeId(pageSize)), QPageLayout::Portrait,
                           QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                           QPageLayout::Millimeter);
        layout.setOrientation(orientation < 0 ? ReportPainter::preferredOrientation(report, layout)
                                              : QPageLayout::Orientation(orientation));
        writer.setPageLayout(layout);
        QVERIFY(ReportPainter::print(report, writer));
    }

    // Printing only reads: nothing the channel form repairs on opening reaches the image.
    QCOMPARE(doc.image, before.image);
    QCOMPARE(doc.dataSaved, before.dataSaved);
    QVERIFY(doc.band == before.band);
    QCOMPARE(doc.channelCount, before.channelCount);

    const PdfText pdf = PdfText::read(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QVERIFY2(pdf.pages.size() >= pages, qPrintable(QString::number(pdf.pages.size())));
    const double margin = MarginMm / 25.4 * 72.0 - 0.5;

    const QStringList headings = headingWords(model);
    const bool duplex =
        model == Model::Lmd470 && doc.image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex);
    const QStringList header{profile.mainCaption.simplified() + QLatin1Char(' ') + profile.version,
                             QStringLiteral("Radio model: ") +
                                 (duplex ? QStringLiteral("LMD-472") : profile.appTitle),
                             QStringLiteral("Radio name: ") + shownName(doc),
                             QStringLiteral("Printed: 2026-05-04 14:07")};

    QVector<int> rowCount(20, 0);
    for (int n = 0; n < pdf.pages.size(); ++n) {
        const PdfText::Page& page = pdf.pages[n];
        if (landscape >= 0)
            QCOMPARE(page.size.width() > page.size.height(), landscape == 1);
        for (const PdfText::Word& w : page.words) {
            const QRectF printable(margin, margin, page.size.width() - 2 * margin,
                                   page.size.height() - 2 * margin);
            QVERIFY2(printable.contains(w.box),
                     qPrintable(QStringLiteral("page %1: '%2' lies outside the printable area")
                                    .arg(n + 1)
                                    .arg(w.text)));
        }
        const QString text = PdfText::flat(page.layout);
        QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(n + 1).arg(pdf.pages.size())));
        for (const QString& h : header)
            QVERIFY2(text.contains(h), qPrintable(h));
        QCOMPARE(text.contains(QStringLiteral("File: ")), !fixture.isEmpty());
        if (!fixture.isEmpty())
            QVERIFY(text.contains(QStringLiteral("File: ") + fixture));

        // Each channel row is one line of the page, its values in the form's column order.
        bool hasRows = false;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int k = 0; k < 20; ++k) {
                if (words == rowWords(doc, k)) {
                    ++rowCount[k];
                    hasRows = true;
                }
            }
        }
        if (hasRows) {
            const QStringList pageWords = text.split(QRegularExpression(QStringLiteral("\\s+")));
            for (const QString& h : headings)
                QVERIFY2(pageWords.contains(h), qPrintable(QStringLiteral("page %1 lacks the "
                                                                          "heading word %2")
                                                               .arg(n + 1)
                                                               .arg(h)));
        }
    }
    for (int k = 0; k < 20; ++k)
        QVERIFY2(
            rowCount[k] == (k < doc.shownRowCount() ? 1 : 0),
            qPrintable(QStringLiteral("channel %1 printed %2 times").arg(k + 1).arg(rowCount[k])));

    const QString all = pdf.flatText();
    for (const QString& line : commonDataTexts(doc))
        QVERIFY2(all.contains(line), qPrintable(line));
}

// The header names the file the data came from, and only while it does; it says when the data
// has changed since (by its bytes: opening an editor alone changes nothing on paper).
void TestPrintReport::fileNameFollowsTheData() {
    Document doc(analogKit().profile);
    buildStartupImage(doc, 1);
    QVERIFY(analogKit().printReport(doc, PrintedAt).fileName.isEmpty());
    QVERIFY(analogKit().printReport(doc, PrintedAt).fileText().isEmpty());
    doc.filePath = QStringLiteral("/radios/site 4/NORTH RIDGE.L47");
    QCOMPARE(analogKit().printReport(doc, PrintedAt).fileName, QStringLiteral("NORTH RIDGE.L47"));
    QCOMPARE(analogKit().printReport(doc, PrintedAt).fileText(), QStringLiteral("NORTH RIDGE.L47"));

    doc.dataSaved = false; // as opening the channel form leaves it
    QVERIFY(!analogKit().printReport(doc, PrintedAt).fileChanged);
    const uint8_t timeOut = doc.image.at(ImageOffset::TimeOutTime);
    doc.image.set(ImageOffset::TimeOutTime, uint8_t(timeOut + 1));
    const PrintReport changed = analogKit().printReport(doc, PrintedAt);
    QVERIFY(changed.fileChanged);
    QCOMPARE(changed.fileText(), QStringLiteral("NORTH RIDGE.L47 (changed since saved)"));
    const QString pdfPath = dir_.filePath(QStringLiteral("changed.pdf"));
    {
        QPdfWriter writer(pdfPath);
        QVERIFY(ReportPainter::print(changed, writer));
    }
    QVERIFY(PdfText::read(pdfPath).flatText().contains(
        QStringLiteral("File: NORTH RIDGE.L47 (changed since saved)")));
    doc.image.set(ImageOffset::TimeOutTime, timeOut); // typed back: the file's data again
    QVERIFY(!analogKit().printReport(doc, PrintedAt).fileChanged);

    // A read from the radio replaces the image: the data no longer comes from that file.
    loadImage(doc, fixtureBytes(QStringLiteral("edited.L47")), BandRecovery::Read);
    QVERIFY(doc.filePath.isEmpty());
    doc.filePath = QStringLiteral("x.L47");
    buildStartupImage(doc, 1);
    QVERIFY(doc.filePath.isEmpty());
}

// Both models with 1 to 20 channels on A4 and letter: the orientation chosen takes no more pages
// than the other, and every such report fits one page (the P25 table took a landscape page
// of its own before, as a second page, although portrait holds it on the first).
void TestPrintReport::fewestPages_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("pageSize");
    for (const Model model : {Model::Lmd470, Model::Lmdd470}) {
        for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
            QTest::addRow("%s %s", model == Model::Lmd470 ? "LMD-470" : "LMD-D470",
                          size == QPageSize::A4 ? "A4" : "letter")
                << model << int(size);
        }
    }
}

void TestPrintReport::fewestPages() {
    QFETCH(Model, model);
    QFETCH(int, pageSize);
    const ModelProfile& profile = profileOf(model);
    const ReportBuilder build =
        model == Model::Lmd470
            ? [](const Document& d, const QDateTime& t) { return analogKit().printReport(d, t); }
            : [](const Document& d, const QDateTime& t) { return p25Kit().printReport(d, t); };
    const QPageLayout base(QPageSize(QPageSize::PageSizeId(pageSize)), QPageLayout::Portrait,
                           QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                           QPageLayout::Millimeter);
    const auto pagesIn = [&base](const PrintReport& report, QPageLayout::Orientation o) {
        QBuffer nowhere;
        QPdfWriter probe(&nowhere);
        QPageLayout layout = base;
        layout.setOrientation(o);
        probe.setPageLayout(layout);
        return int(ReportPainter::layOut(report, probe).size());
    };
    for (int channels = 1; channels <= 20; ++channels) {
        Document doc(profile);
        loadCase(doc, model == Model::Lmd470 ? "edited.L47" : "edited.D47", channels);
        const PrintReport report = build(doc, PrintedAt);
        QCOMPARE(report.rows.size(), channels);
        const QPageLayout::Orientation chosen = ReportPainter::preferredOrientation(report, base);
        const QPageLayout::Orientation other =
            chosen == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
        const int pages = pagesIn(report, chosen);
        QVERIFY2(pages <= pagesIn(report, other), qPrintable(QString::number(channels)));
        QVERIFY2(pages == 1,
                 qPrintable(QStringLiteral("%1 channels: %2 pages %3")
                                .arg(channels)
                                .arg(pages)
                                .arg(chosen == QPageLayout::Portrait ? "portrait" : "landscape")));
    }
}

// The name as the name box shows it: blanks before it are part of it, on paper too.
void TestPrintReport::nameKeepsItsLeadingBlanks() {
    // Where the first word of the name begins on the page, in the header and in the common data.
    const auto nameStarts = [this](const QString& name, const QString& tag) {
        Document doc(analogKit().profile);
        buildStartupImage(doc, 1);
        doc.image.setRadioNameText(name);
        const PrintReport report = analogKit().printReport(doc, PrintedAt);
        const QString path = dir_.filePath(tag + QStringLiteral(".pdf"));
        {
            QPdfWriter writer(path);
            ReportPainter::print(report, writer);
        }
        QVector<double> starts;
        for (const PdfText::Word& w : PdfText::read(path).pages.value(0).words) {
            if (w.text == QLatin1String("LEAD"))
                starts << w.box.left();
        }
        return std::make_pair(report, starts);
    };
    const auto [blanks, blankStarts] = nameStarts(QStringLiteral("   LEAD  TRAIL "), "blanks");
    const auto [plain, plainStarts] = nameStarts(QStringLiteral("LEAD  TRAIL"), "plain");
    QCOMPARE(blanks.radioName, QStringLiteral("   LEAD  TRAIL"));
    QCOMPARE(blanks.common.first().value, QStringLiteral("   LEAD  TRAIL"));
    QCOMPARE(plain.radioName, QStringLiteral("LEAD  TRAIL"));
    QCOMPARE(blankStarts.size(), 2);
    QCOMPARE(plainStarts.size(), 2);
    // Three blanks of a 9.5 pt font move the name by about 9 points.
    for (int i = 0; i < 2; ++i)
        QVERIFY2(blankStarts[i] - plainStarts[i] > 6.0,
                 qPrintable(QStringLiteral("%1 -> %2").arg(plainStarts[i]).arg(blankStarts[i])));
}

QTEST_MAIN(TestPrintReport)
#include "tst_print_report.moc"
