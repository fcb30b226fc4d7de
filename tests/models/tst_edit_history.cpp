// The undo history of the document: which edits become steps, what a step puts back, DataSaved
// after undo and redo, the number of steps kept, and the replacements that clear it.
#include "models/document.h"
#include "models/document_loader.h"
#include "models/edit_history.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "support/kits.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A start-up document of the analog program that reports to its own history.
struct Fixture {
    explicit Fixture(int limit = EditHistory::DefaultLimit) : history(limit) {
        doc.setJournal(&history);
        buildStartupImage(doc, 3);
    }
    // One edit as an editor makes it: the home channel byte set to value.
    void edit(const QString& label, int value) {
        EditScope scope(doc, label);
        doc.image.set(ImageOffset::HomeChannel, uint8_t(value));
        doc.markImageChanged();
    }
    int home() const { return doc.image.at(ImageOffset::HomeChannel); }

    Document doc{analogKit().profile};
    EditHistory history;
};

} // namespace

class TestEditHistory : public QObject {
    Q_OBJECT
private slots:
    void scopes();
    void stepsPutBackWholeStates();
    void rowStatesComeBackWithTheirImage();
    void stepsKept();
    void dataSavedFollowsTheSavedImage();
    void replacingTheImageClearsTheHistory();
    void copiesTellTheHistoryNothing();
};

void TestEditHistory::scopes() {
    Fixture f;
    QSignalSpy changed(&f.history, &EditHistory::changed);
    {
        EditScope unchanged(f.doc, "Band");
        f.doc.dataSaved = false; // a store of the same value clears DataSaved, but is no step
    }
    QVERIFY(!f.history.canUndo());
    {
        EditScope refused(f.doc, "Ch 1 Rx Frequency");
        f.doc.band.bandRefDivider = 2048; // what a refused entry stored on the way
        refused.refuse();
    }
    QVERIFY(!f.history.canUndo());
    {
        // The transmit half stored before the receive half was found out of band: a step.
        Fixture g;
        const ProgrammingImage before = g.doc.image;
        {
            EditScope refused(g.doc, "Ch 1 Tx Frequency");
            g.doc.image.set(ImageOffset::TimeOutTime, 77);
            refused.refuse();
        }
        QCOMPARE(g.history.undoLabel(), QString("Ch 1 Tx Frequency"));
        QVERIFY(g.history.undo(g.doc));
        QCOMPARE(g.doc.image, before);
    }

    // An import runs the editors' rules inside its own scope: one step under its name.
    const DocumentState before = f.doc.state();
    {
        EditScope import(f.doc, "Import");
        QVERIFY(f.doc.editing());
        f.edit("Home Ch", 5);
        {
            EditScope refusedInside(f.doc, "Ch 2 Tx Frequency");
            f.doc.image.set(ImageOffset::TimeOutTime, 60);
            refusedInside.refuse();
        }
        QVERIFY(!f.history.canUndo());
        QVERIFY(!f.history.undo(f.doc)); // nothing goes back in the middle of an edit
    }
    QVERIFY(!f.doc.editing());
    QCOMPARE(f.history.undoCount(), 1);
    QCOMPARE(f.history.undoLabel(), QString("Import"));
    QCOMPARE(changed.size(), 1);
    QVERIFY(f.history.undo(f.doc));
    QCOMPARE(f.doc.state(), before);
    QCOMPARE(f.history.redoLabel(), QString("Import"));

    // A copy (the scratch document of an import or a printout) keeps no history of its own
    // and reports nothing to the original's.
    {
        Fixture g;
        Document copy = g.doc;
        {
            EditScope scope(copy, "Home Ch");
            copy.image.set(ImageOffset::HomeChannel, 9);
        }
        QVERIFY(!g.history.canUndo());
    }

    // Without a journal (lmdtool) edits are simply made.
    Document plain(analogKit().profile);
    buildStartupImage(plain, 3);
    {
        EditScope scope(plain, "Band");
        plain.channelCount = 7;
    }
    QCOMPARE(plain.channelCount, 7);
}

void TestEditHistory::stepsPutBackWholeStates() {
    Fixture f;
    const DocumentState start = f.doc.state();
    f.edit("Home Ch", 2);
    // An edit that changes the derived variables as well as the image (a band or build reset).
    {
        EditScope scope(f.doc, "Model");
        f.doc.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, true);
        f.doc.fullDuplex = true;
        f.doc.channelCount = 12;
        f.doc.band = BandVariables{5, 1024, 70, -70, 406.1f, 430.0f};
    }
    const DocumentState reset = f.doc.state();
    f.edit("Home Ch", 3);
    const DocumentState last = f.doc.state();

    QCOMPARE(f.history.undoLabel(), QString("Home Ch"));
    QVERIFY(f.history.undo(f.doc));
    QCOMPARE(f.doc.state(), reset);
    QCOMPARE(f.history.undoLabel(), QString("Model"));
    QCOMPARE(f.history.redoLabel(), QString("Home Ch"));
    QVERIFY(f.history.undo(f.doc));
    QCOMPARE(f.home(), 2);
    QCOMPARE(f.doc.fullDuplex, start.fullDuplex);
    QCOMPARE(f.doc.channelCount, start.channelCount);
    QCOMPARE(f.doc.band, start.band);
    QVERIFY(f.history.undo(f.doc));
    QCOMPARE(f.doc.state(), start);
    QVERIFY(!f.history.canUndo());
    QVERIFY(!f.history.undo(f.doc));
    QCOMPARE(f.doc.state(), start);

    QVERIFY(f.history.redo(f.doc));
    QVERIFY(f.history.redo(f.doc));
    QCOMPARE(f.doc.state(), reset);
    QVERIFY(f.history.redo(f.doc));
    QCOMPARE(f.doc.state(), last);
    QVERIFY(!f.history.redo(f.doc));

    // A new edit after an undo drops what could have been redone.
    QVERIFY(f.history.undo(f.doc));
    f.edit("Home Ch", 9);
    QVERIFY(!f.history.canRedo());
    QCOMPARE(f.history.undoCount(), 3);
    QVERIFY(f.history.undo(f.doc));
    QCOMPARE(f.doc.state(), reset);
}

// The channel rules' own state of a row is part of a state, so one history brings it back with
// its image; alone it is no edit.
void TestEditHistory::rowStatesComeBackWithTheirImage() {
    Fixture f;
    {
        EditScope scope(f.doc, "Ch 2 Tx Frequency");
        f.doc.rowStates[1] = 2;
    }
    QVERIFY(!f.history.canUndo());
    {
        EditScope scope(f.doc, "Ch 3 P25");
        f.doc.image.set(ProgrammingImage::recordOffset(2) + 14, 0x01);
        f.doc.rowStates[2] = 1;
    }
    const DocumentState after = f.doc.state();
    QVERIFY(f.history.undo(f.doc));
    QCOMPARE(f.doc.rowStates[1], uint8_t(2));
    QCOMPARE(f.doc.rowStates[2], uint8_t(0));
    QVERIFY(f.history.redo(f.doc));
    QCOMPARE(f.doc.rowStates, after.rowStates);
}

void TestEditHistory::stepsKept() {
    // At least 100 steps go back to the very first state.
    Fixture f;
    QVERIFY(EditHistory::DefaultLimit >= 100);
    const DocumentState start = f.doc.state();
    for (int i = 1; i <= 150; ++i)
        f.edit(QString("Step %1").arg(i), 100 + i);
    QCOMPARE(f.history.undoCount(), 150);
    while (f.history.undo(f.doc)) {
    }
    QCOMPARE(f.doc.state(), start);
    QCOMPARE(f.history.redoCount(), 150);
    QCOMPARE(f.history.redoLabel(), QString("Step 1"));

    // Past the limit the oldest steps go.
    Fixture small(3);
    for (int i = 1; i <= 5; ++i)
        small.edit(QString("Step %1").arg(i), 100 + i);
    QCOMPARE(small.history.undoCount(), 3);
    while (small.history.undo(small.doc)) {
    }
    QCOMPARE(small.home(), 102);
    QCOMPARE(small.history.redoLabel(), QString("Step 3"));
}

void TestEditHistory::dataSavedFollowsTheSavedImage() {
    Fixture f; // start-up: the default image counts as saved
    f.edit("Home Ch", 2);
    f.doc.dataSaved = false; // as the editors set it
    f.edit("Home Ch", 3);
    QVERIFY(f.history.undo(f.doc));
    QVERIFY(!f.doc.dataSaved);
    QVERIFY(f.history.undo(f.doc));
    QVERIFY(f.doc.dataSaved); // back at the start-up image
    QVERIFY(f.history.redo(f.doc));
    QVERIFY(!f.doc.dataSaved);

    // A Save makes its image the saved one; the history stays.
    f.doc.markSaved();
    QVERIFY(f.history.undo(f.doc));
    QVERIFY(!f.doc.dataSaved);
    QVERIFY(f.history.redo(f.doc));
    QVERIFY(f.doc.dataSaved);

    // Only the image counts: an undo of a step that changed band variables alone, back to
    // the saved image, is saved data.
    {
        EditScope scope(f.doc, "Ch 1 Rx Frequency");
        f.doc.band.bandRefDivider = 2048;
    }
    f.doc.dataSaved = false;
    QVERIFY(f.history.undo(f.doc));
    QVERIFY(f.doc.dataSaved);
}

void TestEditHistory::replacingTheImageClearsTheHistory() {
    Fixture f;
    const QByteArray file = f.doc.image.radioBytes();
    for (int replacement = 0; replacement < 3; ++replacement) {
        f.edit("Home Ch", 4);
        f.edit("Home Ch", 5);
        QVERIFY(f.history.undo(f.doc));
        QVERIFY(f.history.canUndo() && f.history.canRedo());
        QSignalSpy changed(&f.history, &EditHistory::changed);
        switch (replacement) {
        case 0:
            loadImage(f.doc, file, BandRecovery::File); // Open
            break;
        case 1:
            loadImage(f.doc, file, BandRecovery::Read); // Read
            break;
        default:
            buildStartupImage(f.doc, 3);
            break;
        }
        QVERIFY2(!f.history.canUndo() && !f.history.canRedo(),
                 qPrintable(QString::number(replacement)));
        QCOMPARE(changed.size(), 1);
    }
}

// A scratch copy (an import's work, a comparison's radio side) is not the document: an image put
// into it, an edit or a save of it leaves the original's history as it was.
void TestEditHistory::copiesTellTheHistoryNothing() {
    Fixture f;
    f.edit("Home Ch", 4);
    Document copy = f.doc;
    loadImage(copy, QByteArray(ProgrammingImage::RadioBytes, '\x01'), BandRecovery::Read);
    {
        EditScope scope(copy, QStringLiteral("Copy Edit"));
        copy.image.set(ImageOffset::HomeChannel, 9);
    }
    copy.markSaved();
    QCOMPARE(f.history.undoCount(), 1);
    QCOMPARE(f.history.undoLabel(), QStringLiteral("Home Ch"));
    QVERIFY(f.history.undo(f.doc));
    QCOMPARE(f.home(), 1);
}

QTEST_GUILESS_MAIN(TestEditHistory)
#include "tst_edit_history.moc"
