// File > Print through the real main window with scripted prompts: the printer dialog (a PDF
// file stands in for the printer), cancel, a failing printer, and what the paper shows.
#include "analog/analog_common_data_form.h"
#include "kits/program_kits.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "p25/p25_common_data_form.h"
#include "print/print_command.h"
#include "print/print_report.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "support/fixture_files.h"
#include "support/kits.h"
#include "support/pdf_text.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QAction>
#include <QLineEdit>
#include <QPrinter>
#include <QtTest>

// Cases drive File > Print through a real MainWindow; ScriptedPrompter answers each dialog from
// the lists a case fills and counts printer dialogs and messages.
class TestPrintCommand : public QObject {
    Q_OBJECT

    TestEnvironment env_;
    // Replaced by a fresh one in init, so answers and counts do not carry from one case to the
    // next.
    ScriptedPrompter prompter_;
    // Folder holding the help files written in initTestCase, passed to portOpensEnvironment for
    // each window.
    QString programDir_;

    // A program as its main() wires it: its common-data form and its own report.
    std::unique_ptr<MainWindow> makeWindow(const ModelProfile& profile) {
        // Of all program parts for the profile's kits, only the common-data editor and the Print
        // command are handed to the window.
        const ProgramParts all = programParts(ModelKits::of(profile));
        ProgramParts parts;
        parts.editors.commonData = all.editors.commonData;
        parts.commands[ShellCommand::Print] = all.commands.at(ShellCommand::Print);
        auto window = std::make_unique<MainWindow>(profile, parts, prompter_,
                                                   portOpensEnvironment(programDir_));
        window->show();
        // Started after show; okPrintsTheConfiguration prints right after this, before any file is
        // opened.
        window->startUp();
        return window;
    }

    // The printer dialog answers OK or Cancel with a PDF file chosen as the printer, and
    // remembers the help topic it saw.
    void scriptPrinter(bool ok, const QString& pdfPath, QString* topicSeen, Document& doc) {
        // One answer, so one printer dialog per scripted call. The lambda runs while the dialog is
        // up and reads doc.helpTopic then, which is how the cases see ~PRINT during printing;
        // topicSeen and doc are captured by pointer and reference, so they must outlive the print.
        prompter_.printerAnswers = {ok};
        prompter_.onPrinterDialog = [pdfPath, topicSeen, &doc](QPrinter& printer) {
            *topicSeen = doc.helpTopic;
            // Printing to a PDF file lets the cases read back with PdfText what the paper shows.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
        };
    }

private slots:
    void initTestCase() {
        programDir_ = env_.filePath(QStringLiteral("program"));
        QDir().mkpath(programDir_);
        // Each help file holds the topics ~ABOUT and ~PRINT that the cases expect to see in
        // doc.helpTopic.
        for (const char* name : {"LMD470.HLP", "LMDD470.HLP"}) {
            QFile help(QDir(programDir_).filePath(QLatin1String(name)));
            QVERIFY(help.open(QIODevice::WriteOnly));
            help.write("~ABOUT\nabout\n~PRINT\nprint\n");
        }
    }
    // Settings of both models are wiped before each case, so the band stored by
    // okPrintsTheConfiguration does not reach later cases.
    void init() {
        TestEnvironment::clearSettings(analogKit().profile);
        TestEnvironment::clearSettings(p25Kit().profile);
        prompter_ = ScriptedPrompter();
    }

    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void okPrintsTheConfiguration_data();
    void okPrintsTheConfiguration();
    void printerFailureEndsSilently();
};

void TestPrintCommand::cancelPrintsNothing_data() {
    QTest::addColumn<Model>("model");
    QTest::newRow("LMD-470") << Model::Lmd470;
    QTest::newRow("LMD-D470") << Model::Lmdd470;
}

void TestPrintCommand::cancelPrintsNothing() {
    QFETCH(Model, model);
    auto window = makeWindow(profileOf(model));
    Document& doc = window->document();
    // The common-data form is opened first so the case can show that Print closes it before the
    // printer dialog.
    window->findChild<QAction*>(QStringLiteral("mnuCommonData"))->trigger();
    QVERIFY(window->childForms().form(QStringLiteral("SysData")));
    // Snapshots: a cancelled print must leave the image and the saved flag as they were.
    const ProgrammingImage image = doc.image;
    const bool saved = doc.dataSaved;

    const QString pdf = env_.filePath(QStringLiteral("cancelled.pdf"));
    QString topicSeen;
    // false: the dialog answers Cancel.
    scriptPrinter(false, pdf, &topicSeen, doc);
    window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();

    QCOMPARE(prompter_.printerDialogs, 1);
    QVERIFY(!window->childForms().form(QStringLiteral("SysData"))); // closed before the dialog
    // The topic is ~PRINT while the dialog is up and back to ~ABOUT afterwards.
    QCOMPARE(topicSeen, QStringLiteral("~PRINT"));
    QCOMPARE(doc.helpTopic, QStringLiteral("~ABOUT"));
    QVERIFY2(prompter_.messages.isEmpty(), qPrintable(prompter_.lastText()));
    // Cancel writes no output file.
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(doc.image, image);
    QCOMPARE(doc.dataSaved, saved);
}

void TestPrintCommand::okPrintsTheConfiguration_data() {
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("storedBand");
    QTest::addColumn<QString>("bandEntry");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("radioName");
    QTest::newRow("LMD-470") << Model::Lmd470 << "4"
                             << "700: 764-806 MHz"
                             << "edited.L47"
                             << "NORTH RIDGE 2";
    QTest::newRow("LMD-D470") << Model::Lmdd470 << "2"
                              << "UHF: 400-470 MHz"
                              << "edited.D47"
                              << "SITE 7 P25";
}

void TestPrintCommand::okPrintsTheConfiguration() {
    QFETCH(Model, model);
    QFETCH(QString, storedBand);
    QFETCH(QString, bandEntry);
    QFETCH(QString, fixture);
    QFETCH(QString, radioName);
    const ModelProfile& profile = profileOf(model);
    // The band is stored before the window is made, so start-up builds the image for that band and
    // the report header shows its list entry.
    TestEnvironment::storeSetting(profile, QStringLiteral("FreqBand/Band"), storedBand);
    auto window = makeWindow(profile);
    Document& doc = window->document();
    QString topicSeen;

    // Right after start-up: the default configuration of the stored band, from no file.
    const QString first = env_.filePath(QStringLiteral("startup.pdf"));
    scriptPrinter(true, first, &topicSeen, doc);
    // The toolbar key runs the same command as the menu item; this print is the first of the four
    // dialogs counted at the end.
    window->commands().runToolbarKey(QStringLiteral("Print"));
    QCOMPARE(topicSeen, QStringLiteral("~PRINT"));
    QCOMPARE(doc.helpTopic, QStringLiteral("~ABOUT"));
    QVERIFY2(prompter_.messages.isEmpty(), qPrintable(prompter_.lastText()));
    QVERIFY(doc.dataSaved); // printing is no edit
    PdfText pdf = PdfText::read(first);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QString text = pdf.flatText();
    QVERIFY2(text.contains(QStringLiteral("Band ") + bandEntry), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Radio name: TALVERN COMMS")));
    QVERIFY(!text.contains(QStringLiteral("File:")));
    // The footer is matched against the PDF's own page count, e.g. a two-page report must show
    // Page 1 of 2.
    QVERIFY(text.contains(QStringLiteral("Page 1 of %1").arg(pdf.pages.size())));

    // After File > Open the header names the file; after File > Save the new one.
    prompter_.fileAnswers = {fixturePath(fixture)};
    // fileAnswers supplies the path the Open dialog returns.
    window->findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
    const QString opened = env_.filePath(QStringLiteral("opened.pdf"));
    scriptPrinter(true, opened, &topicSeen, doc);
    window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    text = PdfText::read(opened).flatText();
    QVERIFY2(text.contains(QStringLiteral("File: ") + fixture), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("changed since saved")));
    QVERIFY(text.contains(QStringLiteral("Radio name: ") + radioName));

    // Typed over in the name box: the paper no longer shows what the file holds, and says so.
    window->findChild<QAction*>(QStringLiteral("mnuCommonData"))->trigger();
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("MB_File"));
    QVERIFY(name);
    name->setFocus();
    // The expected name shows the box overwrites from the start and upper-cases: NORTH RIDGE 2
    // becomes SOUTH RIDGE 2, SITE 7 P25 becomes SOUT 7 P25; Tab leaves the box so the change is
    // stored before printing.
    QTest::keyClick(name, Qt::Key_Home);
    QTest::keyClicks(name, QStringLiteral("sout"));
    QTest::keyClick(name, Qt::Key_Tab);
    const QString edited = env_.filePath(QStringLiteral("edited.pdf"));
    scriptPrinter(true, edited, &topicSeen, doc);
    window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    text = PdfText::read(edited).flatText();
    // The header keeps the file name and adds the marker while the document differs from the file.
    QVERIFY2(text.contains(QStringLiteral("File: ") + fixture +
                           QStringLiteral(" (changed since saved)")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Radio name: SOUT") + radioName.mid(4)),
             qPrintable(text));

    // The copy takes the profile's extension in lower case, which the header then shows.
    const QString savedFile =
        env_.filePath(QStringLiteral("copy.") + profile.fileExtension.toLower());
    prompter_.fileAnswers = {savedFile};
    window->findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
    QVERIFY(QFile::exists(savedFile));
    const QString saved = env_.filePath(QStringLiteral("saved.pdf"));
    scriptPrinter(true, saved, &topicSeen, doc);
    window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    text = PdfText::read(saved).flatText();
    QVERIFY(text.contains(QStringLiteral("File: copy.") + profile.fileExtension.toLower()));
    QVERIFY(!text.contains(QStringLiteral("changed since saved")));
    // One dialog each for the start-up, opened, edited and saved prints.
    QCOMPARE(prompter_.printerDialogs, 4);
    QVERIFY2(prompter_.messages.isEmpty(), qPrintable(prompter_.lastText()));
    QCOMPARE(doc.helpTopic, QStringLiteral("~ABOUT"));
}

// A printer that cannot start the job (here: a PDF in a folder that does not exist) ends the
// command without a message.
void TestPrintCommand::printerFailureEndsSilently() {
    // printerFailureEndsSilently uses the analog profile only.
    auto window = makeWindow(analogKit().profile);
    Document& doc = window->document();
    const QString pdf = env_.filePath(QStringLiteral("no/such/folder/out.pdf"));
    QString topicSeen;
    scriptPrinter(true, pdf, &topicSeen, doc);
    // Any warning text matches, and the matched warning is kept out of the log; the case fails if
    // no warning comes, so the failing printer must report one.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
    QCOMPARE(prompter_.printerDialogs, 1);
    QVERIFY2(prompter_.messages.isEmpty(), qPrintable(prompter_.lastText()));
    // The folder does not exist, so no PDF is created.
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(doc.helpTopic, QStringLiteral("~ABOUT"));
}

// QTEST_MAIN creates the application object the main window's widgets need.
QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
