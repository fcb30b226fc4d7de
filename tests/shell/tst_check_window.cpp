// Data > Check Configuration in a program's main window: the list of problems, the way to each
// cell, a list that follows the data, and the note after Open.
#include "analog/analog_channel_record.h"
#include "image/config_file.h"
#include "image/conversions.h"
#include "kits/program_kits.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "shell/check_window.h"
#include "shell/child_forms.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

// Each slot builds its own main window with makeWindow, so the settings and the prompter are fresh
// for each test.
class TestCheckWindow : public QObject {
    Q_OBJECT

    TestEnvironment env_;
    // Records the messages and notes the window sends; makeWindow resets it, so each test sees
    // only what came after start-up.
    ScriptedPrompter prompter_;

    // The window is shown and made active before startUp so that later key clicks reach its
    // widgets; if it does not become active, only a warning is logged and the typing steps would
    // fail later. The prompter is cleared after startUp so that start-up notes do not count.
    std::unique_ptr<MainWindow> makeWindow(const ModelKit& kit) {
        TestEnvironment::clearSettings(kit.profile);
        prompter_ = ScriptedPrompter();
        auto window = std::make_unique<MainWindow>(kit.profile, programParts(kit), prompter_,
                                                   portOpensEnvironment(env_.path()));
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window is not active: typing goes nowhere");
        window->startUp();
        prompter_.clear();
        return window;
    }

    // Band 3 with three channels, the third transmitting on 440 MHz, and a time-out the list
    // does not have.
    static void plantProblems(Document& doc) {
        // Nothing is written to disk: the problems are planted straight into the image.
        buildStartupImage(doc, 3);
        doc.image.set(ImageOffset::NumChannels, 3);
        doc.image.set(ImageOffset::TimeOutTime, 20);
        deriveImageCopies(doc);
        // Record index 2 is the third channel, which the list reports as channel 3; 440 MHz lies
        // below the 450 to 490 range the check allows.
        AnalogChannelRecord(doc.image, 2).setTxCount(freqToCount(440e6, 1024));
    }

    // Returns null while the Check form is not open, so callers verify the pointer first.
    static QTreeWidget* problemList(MainWindow& window) {
        QWidget* form = window.childForms().form(QStringLiteral("Check"));
        return form ? form->findChild<QTreeWidget*>(QStringLiteral("lstProblems")) : nullptr;
    }
    // The cells of a row are joined with '|' so that a whole row compares as one string, for
    // example "Error|Common|Time Out Timer||…".
    static QStringList rowTexts(QTreeWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Yields an empty name when no widget has focus.
    static QString focusName() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private slots:
    void initTestCase() { QVERIFY(env_.isValid()); }

    // The item with no shortcut ends in "=" because its shortcut text is empty.
    void menuItem() {
        auto window = makeWindow(analogKit());
        QStringList items;
        for (QAction* a : window->findChild<QMenu*>(QStringLiteral("mnuData"))->actions())
            items << a->objectName() + "=" + a->text() + "=" + a->shortcut().toString();
        QCOMPARE(items, (QStringList{"mnuCommonData=&Common Data=Ctrl+C",
                                     "mnuChanData=&Frequencies=Ctrl+F",
                                     "mnuCheckConfig=C&heck Configuration="}));
    }

    void listAndWayToEachCell() {
        auto window = makeWindow(analogKit());
        plantProblems(window->document());
        window->commands().menuAction(QStringLiteral("mnuCheckConfig"))->trigger();
        QTreeWidget* list = problemList(*window);
        QVERIFY(list);
        // The channel problem is listed before the common one; the double blank in the range
        // message is part of the text the list shows.
        QCOMPARE(rowTexts(list),
                 (QStringList{"Error|3|Tx Frequency|440.00000|Data must be in the range of  "
                              "450- 490",
                              "Error|Common|Time Out Timer||the stored value is not in the list: "
                              "the form shows no entry"}));
        QCOMPARE(window->childForms().form("Check")->findChild<QLabel*>("lblCheckSummary")->text(),
                 QStringLiteral("2 errors. Double-click a line (or press Return) to go to its "
                                "cell."));

        // A double-click opens the channel editor on the cell; the list stays open.
        QTreeWidgetItem* first = list->topLevelItem(0);
        // A click first selects the item, then the double-click on the same point opens its cell.
        const QPoint at = list->visualItemRect(first).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(window->childForms().form("ChanData"));
        QVERIFY(window->childForms().form("Check"));
        // Focus lands after the event loop runs, hence the retrying compare; mbTxChan_2 is the Tx
        // field of the third channel, index 2.
        QTRY_COMPARE(focusName(), QStringLiteral("mbTxChan_2"));

        // Mended in the editor as a technician types it: the list follows.
        QTest::keyClicks(QApplication::focusWidget(), "460.5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("cmbSquelch_2"));
        QTRY_COMPARE(rowTexts(list).size(), 1);
        QVERIFY(rowTexts(list).first().startsWith("Error|Common|Time Out Timer|"));

        // Return on a line opens the common data there, closing the channel editor first.
        window->childForms().bringToFront("Check");
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!window->childForms().form("ChanData"));
        QVERIFY(window->childForms().form("SysData"));
        QTRY_COMPARE(focusName(), QStringLiteral("cmbTOT"));

        // Escape closes the list.
        window->childForms().bringToFront("Check");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        // Closing may take effect only after events are processed, hence the retrying check.
        QTRY_VERIFY(!window->childForms().form("Check"));
        // The whole path, from the list to both editors, shows no message box.
        QVERIFY(prompter_.messages.isEmpty());
    }

    // Open says in the status bar what the check finds; no box.
    void openNotesTheCheck() {
        auto window = makeWindow(analogKit());
        Document planted(analogKit().profile);
        plantProblems(planted);
        // The checksum is stored so that the written image carries one matching its bytes.
        planted.image.storeChecksum();
        const QString file = env_.filePath("planted.L47");
        QVERIFY(ConfigFile::write(file, planted.image).ok());
        window->openFilePath(file);
        // The opened bytes equal the planted ones, so the problems reach the document unchanged
        // and the check after Open finds both.
        QCOMPARE(window->document().image.radioBytes(), planted.image.radioBytes());
        // Exactly one note is sent, and the status bar shows that same text.
        QCOMPARE(prompter_.notes,
                 QStringList{"Configuration check: 2 errors (Data > Check Configuration)"});
        QVERIFY(prompter_.messages.isEmpty());
        QCOMPARE(window->statusBar()->currentMessage(), prompter_.notes.first());
    }
};

QTEST_MAIN(TestCheckWindow)
#include "tst_check_window.moc"
