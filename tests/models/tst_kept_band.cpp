// The band the program keeps for its next start: stored by every path that settles the data on
// a band, and by none that does not.
#include "support/test_environment.h"

#include "image/config_file.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "analog/analog_kit.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

#include <QTest>

namespace {
// Each value names one way new data reaches the document in the switch below. The data rows pair
// it with the setting expected afterwards.
enum class Path { StartUp, Open, Read, UndoToAnotherBand, RestoreSameBand, Copy };

// Reads the band straight from the profile's per-user INI settings, under the same key the test
// overwrites with "x". Any write by the code under test therefore shows as a changed value.
QString storedBand(const ModelProfile& profile) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, profile.settingsApplication,
                     profile.settingsApplication)
        .value(QStringLiteral("FreqBand/Band"))
        .toString();
}
} // namespace
// Registers Path with Qt's meta-type system so that a QTest data column can hold it.
Q_DECLARE_METATYPE(Path)

class TestKeptBand : public QObject {
    Q_OBJECT
    TestEnvironment env_;

private slots:
    void initTestCase() { QVERIFY(env_.isValid()); }

    void storedByThePathsThatSettleABand_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("stored"); // the setting afterwards; it was "x" before
        QTest::newRow("start-up takes the band, stores none") << Path::StartUp << "x";
        QTest::newRow("open") << Path::Open << "3";
        QTest::newRow("read") << Path::Read << "3";
        // Undo puts back a state taken on band 5 after a load moved the document to band 3, so the
        // stored value is 5, not 3.
        QTest::newRow("undo to another band") << Path::UndoToAnotherBand << "5";
        // The restored state differs from the current one only in its channel count, so its band
        // stays 5 and the marker "x" is expected to remain.
        QTest::newRow("a state of the same band put back (an import)")
            << Path::RestoreSameBand << "x";
        // Loading band 3 into a copy of the document is expected to leave the setting untouched.
        QTest::newRow("a copy of the document") << Path::Copy << "x";
    }
    void storedByThePathsThatSettleABand() {
        QFETCH(Path, path);
        QFETCH(QString, stored);
        const ModelProfile& profile = analogKit().profile;
        Document band3(profile);
        buildStartupImage(band3, 3);
        // The band-3 image is written out for the Open path. Its bytes also feed the Read, undo
        // and copy paths.
        const QString file = env_.filePath(QStringLiteral("band3.L47"));
        QVERIFY(ConfigFile::write(file, band3.image).ok());

        Document doc(profile);
        buildStartupImage(doc, 5);
        // Taken on band 5 before any change, so the undo path has a state of another band to
        // return to.
        const DocumentState before = doc.state();
        // Stores band 5 first; the next statement then overwrites it with "x" so that any later
        // write is detectable.
        AppSettings(profile).keepBandOf(doc);
        TestEnvironment::storeSetting(profile, QStringLiteral("FreqBand/Band"),
                                      QStringLiteral("x"));

        switch (path) {
        case Path::StartUp:
            buildStartupImage(doc, 3);
            break;
        case Path::Open:
            QVERIFY(openConfiguration(doc, file).ok());
            break;
        case Path::Read:
            loadImage(doc, band3.image.radioBytes(), BandRecovery::Read);
            break;
        case Path::UndoToAnotherBand:
            loadImage(doc, band3.image.radioBytes(), BandRecovery::File);
            // The load settles band 3 and may store it. Resetting to "x" here isolates what
            // restore alone stores.
            TestEnvironment::storeSetting(profile, QStringLiteral("FreqBand/Band"),
                                          QStringLiteral("x"));
            doc.restore(before);
            break;
        case Path::RestoreSameBand: {
            DocumentState edited = doc.state();
            edited.image.set(ImageOffset::NumChannels, 7);
            doc.restore(edited);
            break;
        }
        case Path::Copy: {
            Document copy = doc;
            loadImage(copy, band3.image.radioBytes(), BandRecovery::File);
            break;
        }
        }
        QCOMPARE(storedBand(profile), stored);
    }
};

QTEST_GUILESS_MAIN(TestKeptBand)
#include "tst_kept_band.moc"
