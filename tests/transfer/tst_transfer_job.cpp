// The transfer job as a caller sees it, against a fake link: what the caller adds (its own
// question before the cable question, what a good read's data is for) and the order of the
// messages around it.
#include "fake_link.h"
#include "support/scripted_prompter.h"
#include "support/test_environment.h"

#include "image/programming_image.h"
#include "models/model_profile.h"
#include "support/kits.h"
#include "transfer/backups.h"
#include "transfer/transfer_job.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const TransferTimings Fast{60, 60, 15, 120, 60};

// An image that a radio would send: every byte different from its neighbours, a valid checksum.
QByteArray radioImage() {
    ProgrammingImage image;
    for (int i = 0; i < ProgrammingImage::RadioBytes; ++i)
        image.set(i, static_cast<uint8_t>(i * 5 + 1));
    image.storeChecksum();
    return image.radioBytes();
}

// One job on a fake port whose radio accepts a read and sends radioImage(). Every step the
// caller or the job takes goes into `steps`, so the order shows.
struct Bench {
    Bench()
        : job(analogKit().profile, prompter, [this](const QString&, const ProtocolProfile&) {
              steps << QStringLiteral("port");
              auto link = std::make_unique<FakeLink>();
              FakeLink* radio = link.get();
              link->radio = [radio](const QByteArray&) { radio->feed(char(0x06) + radioImage()); };
              return Result<std::unique_ptr<SerialLink>>(std::move(link));
          }) {
        job.setTimings(Fast);
    }

    // Runs a read to its end (bounded); received answers for the caller.
    bool read(const TransferJob::Steps& s, TransferJob::Receiver received) {
        QSignalSpy finished(&job, &TransferJob::finished);
        job.read(QStringLiteral("1"), s, std::move(received));
        return !finished.isEmpty() || finished.wait(5000);
    }

    QStringList messages() const {
        QStringList texts;
        for (const MessageRequest& m : prompter.messages)
            texts << m.text;
        return texts;
    }

    ScriptedPrompter prompter;
    QStringList steps;
    TransferJob job;
};

QStringList backups() {
    return QDir(Backups::folder(analogKit().profile)).entryList(QDir::Files);
}

const QString Cable =
    QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On LMD-470");

} // namespace

class TransferJobTest : public QObject {
    Q_OBJECT
    TestEnvironment env_; // the backups

private slots:
    void initTestCase() { QVERIFY(env_.isValid()); }

    // The caller's question (the check of a configuration before it is written) comes before the
    // port and the cable question; No ends the job with nothing opened and nothing more said.
    void callersQuestionComesFirst_data() {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void callersQuestionComesFirst() {
        QFETCH(bool, goOn);
        Bench bench;
        TransferJob::Steps steps;
        steps.keepBackup = [] { return false; };
        steps.beforeCable = [&] {
            bench.steps << QStringLiteral("check");
            return goOn;
        };
        QVERIFY(bench.read(steps, [&](const QByteArray&) {
            bench.steps << QStringLiteral("data");
            return done();
        }));
        if (goOn) {
            QCOMPARE(bench.steps, (QStringList{"check", "port", "data"}));
            QCOMPARE(bench.messages(), (QStringList{Cable, "Receive Data Successful"}));
            QVERIFY(bench.job.result().ok());
        } else {
            QCOMPARE(bench.steps, QStringList{"check"});
            QVERIFY(bench.messages().isEmpty());
            QCOMPARE(bench.job.result().kind(), FailureKind::Cancelled);
        }
    }

    // A good read hands its bytes to the caller, who may put them anywhere (into the document,
    // beside it for a comparison). A caller that cannot take them says why in place of the
    // success message; the backup of the data read is kept either way, and told first.
    void readHandsItsDataToTheCaller_data() {
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<bool>("backupFolderBlocked");
        QTest::newRow("taken") << QString() << false;
        QTest::newRow("not taken") << "out.L47: cannot write: Permission denied" << false;
        QTest::newRow("not taken, no backup") << "out.L47: cannot write: Permission denied" << true;
    }
    void readHandsItsDataToTheCaller() {
        QFETCH(QString, refusal);
        QFETCH(bool, backupFolderBlocked);
        const QString folder = Backups::folder(analogKit().profile);
        QDir(folder).removeRecursively();
        if (backupFolderBlocked) {
            QDir().mkpath(QFileInfo(folder).path());
            QFile blocker(folder); // a file where the folder should be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        Bench bench;
        QByteArray handed;
        QVERIFY(bench.read({}, [&](const QByteArray& image) -> Result<> {
            handed = image;
            if (!refusal.isEmpty())
                return Failure{refusal};
            return done();
        }));
        QCOMPARE(handed, radioImage());

        QStringList expected{Cable};
        if (refusal.isEmpty())
            expected << QStringLiteral("Receive Data Successful");
        if (backupFolderBlocked)
            expected << QStringLiteral("The backup of the data was not written:\r\n") +
                            QDir::toNativeSeparators(folder) +
                            QStringLiteral(": cannot make the folder");
        if (!refusal.isEmpty())
            expected << refusal;
        QCOMPARE(bench.messages(), expected);
        QCOMPARE(bench.job.result().ok(), refusal.isEmpty());
        QCOMPARE(bench.job.result().value(), refusal.isEmpty() ? radioImage() : QByteArray());
        if (backupFolderBlocked)
            QVERIFY(QFile::remove(folder));
        else
            QCOMPARE(backups().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TransferJobTest)
#include "tst_transfer_job.moc"
