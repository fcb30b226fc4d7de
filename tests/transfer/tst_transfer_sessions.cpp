// Protocol engine against a fake link: the exact bytes on the wire, the skipped answer bytes,
// the refusal, the block accepts and every failure, with shortened time limits.
#include "fake_link.h"

#include "image/programming_image.h"
#include "models/model_profile.h"
#include "support/kits.h"
#include "transfer/backups.h"
#include "transfer/port_text.h"
#include "transfer/read_session.h"
#include "transfer/transfer_messages.h"
#include "transfer/write_session.h"

#include <QSignalSpy>
#include <QtTest>

using Outcome = TransferResult::Outcome;

namespace {

// Shortened limits, listed in the struct's member order, so every time-out case ends in tens of
// milliseconds instead of the shipped half second to one second checked in shippedTimings.
const TransferTimings Fast{60, 60, 15, 120, 60};

// Each int is narrowed to char, so values from 0x80 to 0xFF still land as the intended byte even
// though char may be signed.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// An image with every byte different from its neighbours and a valid checksum.
ProgrammingImage sampleImage(uint8_t opFlags = 0x03) {
    // The fill is i*7+3 taken modulo 256, so neighbours always differ by 7 and a shifted or
    // dropped byte shows up; for example, byte 0 is 3, byte 1 is 10 and byte 37 is 262-256 = 6.
    ProgrammingImage image;
    for (int i = 0; i < ProgrammingImage::RadioBytes; ++i)
        image.set(i, static_cast<uint8_t>(i * 7 + 3));
    // The flags are written before storeChecksum so the stored checksum already covers them.
    image.set(ImageOffset::OpFlags, opFlags);
    image.storeChecksum();
    return image;
}

// Starts the session and waits (bounded) until it ends.
bool runToEnd(TransferSession& session) {
    // The spy is attached before start, so a finished signal emitted synchronously inside start is
    // still counted.
    QSignalSpy done(&session, &TransferSession::finished);
    session.start();
    // A session that decided its result during start needs no event loop; otherwise the wait is
    // capped at 5 s so a hung session fails the test instead of blocking it.
    if (session.result().outcome != Outcome::Running)
        return true;
    return done.wait(5000);
}

// Looks up the kit by the command-line names used in the data rows, such as "lmd470" and
// "lmdd470".
const ModelProfile& profileNamed(const QString& name) {
    return ModelKits::byCliName(name)->profile;
}

// Plays a radio that accepts a write: answer bytes after the command, then `accepts[b]` accept
// bytes after block b, then the two final bytes.
struct WriteRadio {
    WriteRadio(FakeLink& l, const QByteArray& a) : link(l), answer(a) {}

    FakeLink& link;
    QByteArray answer;
    // Six blocks of 64 bytes make the 384 radio bytes, each answered by default with one accept
    // byte.
    QVector<QByteArray> blockAnswers = QVector<QByteArray>(6, bytes({0x06}));
    QByteArray finalAnswer; // empty: 0x06 and the checksum of what arrived
    QByteArray received;
    bool commandSeen = false;

    // The first call is always the command byte; every later call is a data piece added to
    // received.
    void operator()(const QByteArray& sent) {
        if (!commandSeen) {
            commandSeen = true;
            link.feed(answer);
            return;
        }
        received += sent;
        // Pieces arrive as 32-byte halves, so the total reaches a multiple of 64 only after the
        // second half of a block; at 128 bytes the index is 128/64-1 = 1. value() yields an empty
        // array past index 5, so nothing is fed.
        if (received.size() % 64 == 0) {
            const int block = received.size() / 64 - 1;
            link.feed(blockAnswers.value(block));
            // After block 5 (384 bytes) the checksum is computed over what actually arrived.
            // isNull tells a default array (send the correct pair) from QByteArray(""), which is
            // empty but not null and so feeds nothing.
            if (block == 5) {
                ProgrammingImage image;
                image.loadBytes(received);
                link.feed(finalAnswer.isNull() ? bytes({0x06, image.checksum()}) : finalAnswer);
            }
        }
    }
};

} // namespace

// Each private slot is one QTest case; a slot with the _data suffix supplies the rows its namesake
// runs once per row.
class TransferSessionsTest : public QObject {
    Q_OBJECT
private slots:
    void readAnswer_data();
    void readAnswer();
    void readDataFaults_data();
    void readDataFaults();
    void readProgressCountsBytes();
    void writeCommandFollowsDuplexBit_data();
    void writeCommandFollowsDuplexBit();
    void writeAnswer_data();
    void writeAnswer();
    void writeSendsImageInHalves();
    void spareAcceptAnswersNextBlock();
    void writeFaults_data();
    void writeFaults();
    void cancelClosesPort();
    void brokenPortDuringWrite();
    void brokenLinkEndsAtOnce_data();
    void brokenLinkEndsAtOnce();
    void messagesNameTheModel();
    void shippedTimings();
    void backupNamesHoldNoControlCodes_data();
    void backupNamesHoldNoControlCodes();
};

void TransferSessionsTest::readAnswer_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dataPhase");

    // For the analog model, 0x1E before the accept is skipped however often it repeats. A missing
    // accept gives "Time Out!" and a wrong byte gives "Not Responding!"; dataPhase says whether
    // the radio follows its answer with the image.
    QTest::newRow("echo twice, accept")
        << "lmd470" << bytes({0x1E, 0x1E, 0x06}) << "Receive Data Successful" << true;
    QTest::newRow("accept only") << "lmd470" << bytes({0x06}) << "Receive Data Successful" << true;
    QTest::newRow("wrong answer") << "lmd470" << bytes({0x15}) << "LMD-470 Not Responding!"
                                  << false;
    QTest::newRow("echo then wrong")
        << "lmd470" << bytes({0x1E, 0x07}) << "LMD-470 Not Responding!" << false;
    QTest::newRow("silence") << "lmd470" << QByteArray() << "LMD-470 Time Out!" << false;
    QTest::newRow("echo only") << "lmd470" << bytes({0x1E}) << "LMD-470 Time Out!" << false;
    // More than a read can hold, even of bytes that are skipped one by one.
    QTest::newRow("echo flood") << "lmd470" << QByteArray(5000, 0x1E) << "LMD-470 Not Responding!"
                                << false;
    // The P25 model skips 0x18 instead, so the analog 0x1E is a wrong answer there.
    QTest::newRow("P25 echo, accept")
        << "lmdd470" << bytes({0x18, 0x06}) << "Receive Data Successful" << true;
    QTest::newRow("P25 analog echo")
        << "lmdd470" << bytes({0x1E, 0x06}) << "LMD-D470 Not Responding!" << false;
    QTest::newRow("P25 silence") << "lmdd470" << QByteArray() << "LMD-D470 Time Out!" << false;
}

void TransferSessionsTest::readAnswer() {
    QFETCH(QString, model);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QFETCH(bool, dataPhase);
    const ModelProfile& profile = profileNamed(model);
    const QByteArray image = sampleImage().radioBytes();

    FakeLink link;
    link.input = bytes({0x55}); // stale byte from before: must be flushed, not taken as answer
    // Every send gets the same reply. Only readCommand is ever sent, so this fires once, and the
    // image follows only in rows where the read is accepted.
    link.radio = [&](const QByteArray&) { link.feed(dataPhase ? answer + image : answer); };
    ReadSession session(link, profile, Fast);
    QSignalSpy started(&session, &TransferSession::dataPhaseStarted);
    QSignalSpy ended(&session, &TransferSession::dataPhaseEnded);
    QVERIFY(runToEnd(session));

    QCOMPARE(link.allSent(), bytes({profile.protocol.readCommand}));
    // Exactly one flush of the input, before the command, is what keeps the stale 0x55 from being
    // read as the answer.
    QCOMPARE(link.clears, 1);
    QCOMPARE(session.result().message.text, message);
    // Success carries the "Receive Data" title; every failure uses the model's application title.
    QCOMPARE(session.result().message.title,
             dataPhase ? QStringLiteral("Receive Data") : profile.appTitle);
    QCOMPARE(session.result().outcome, dataPhase ? Outcome::Success : Outcome::Failure);
    QCOMPARE(session.result().data, dataPhase ? image : QByteArray());
    QCOMPARE(started.count(), dataPhase ? 1 : 0);
    // The data phase must be closed exactly as often as it was opened, which is zero times when
    // the answer fails.
    QCOMPARE(ended.count(), started.count());
    if (dataPhase)
        QCOMPARE(started.at(0).at(0).toString(), "Receiving Data from " + profile.radioName);
    QVERIFY(!link.open);
}

void TransferSessionsTest::readDataFaults_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");

    QByteArray image = sampleImage().radioBytes();
    // Missing image bytes give the data-phase text "Time Out Error!", not the answer-phase "Time
    // Out!"; 1+100 and 1+383 bytes both stop short of the 1+384 needed.
    QTest::newRow("stops after 100 bytes")
        << bytes({0x06}) + image.left(100) << "LMD-470 Time Out Error!" << int(MessageIcon::None);
    QTest::newRow("last byte missing")
        << bytes({0x06}) + image.left(383) << "LMD-470 Time Out Error!" << int(MessageIcon::None);
    QByteArray bad = image;
    // Raising one counted byte by one changes the sum, so only the checksum test can reject this
    // image, and it does so with the Critical icon.
    bad[200] = static_cast<char>(bad[200] + 1);
    QTest::newRow("checksum") << bytes({0x06}) + bad << "Check Sum Error!"
                              << int(MessageIcon::Critical);
    // Home channel and firmware bytes are outside the checksum.
    QByteArray uncounted = image;
    uncounted[1] = 0x11;
    uncounted[14] = 0x22;
    uncounted[15] = 0x33;
    // Changing only the bytes outside the checksum must still pass, proving they are left out of
    // the sum.
    QTest::newRow("bytes 1, 14, 15 changed")
        << bytes({0x06}) + uncounted << "Receive Data Successful" << int(MessageIcon::None);
}

void TransferSessionsTest::readDataFaults() {
    QFETCH(QByteArray, stream);
    QFETCH(QString, message);
    QFETCH(int, icon);
    FakeLink link;
    link.radio = [&](const QByteArray&) { link.feed(stream); };
    ReadSession session(link, analogKit().profile, Fast);
    QSignalSpy ended(&session, &TransferSession::dataPhaseEnded);
    QVERIFY(runToEnd(session));
    QCOMPARE(session.result().message.text, message);
    QCOMPARE(int(session.result().message.icon), icon);
    // Every row starts with the accept 0x06, so each one enters the data phase and must end it
    // once, whatever the outcome.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!link.open);
    // A failed read hands out nothing: the open data cannot be touched.
    if (session.result().outcome != Outcome::Success)
        QVERIFY(session.result().data.isEmpty());
}

void TransferSessionsTest::readProgressCountsBytes() {
    FakeLink link;
    const QByteArray image = sampleImage().radioBytes();
    // The radio sends in uneven pieces, as a real line delivers them.
    link.radio = [&](const QByteArray&) {
        // The 1-, 40- and 343-byte pieces arrive 0, 5 and 10 ms after the command, all well inside
        // the shortened byte limit.
        link.feed(bytes({0x1E, 0x06}) + image.left(1));
        QTimer::singleShot(5, &link, [&] { link.feed(image.mid(1, 40)); });
        QTimer::singleShot(10, &link, [&] { link.feed(image.mid(41)); });
    };
    ReadSession session(link, analogKit().profile, Fast);
    QSignalSpy progress(&session, &TransferSession::progress);
    QVERIFY(runToEnd(session));
    QCOMPARE(session.result().outcome, Outcome::Success);
    QList<int> values;
    for (const auto& args : progress)
        values << args.at(0).toInt();
    // Thirteen values for 384 bytes is one step per 32 bytes. The 343-byte piece alone crosses
    // many steps, yet each value must still appear once and in order.
    QCOMPARE(values, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

void TransferSessionsTest::writeCommandFollowsDuplexBit_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("opFlags");
    QTest::addColumn<int>("command");
    // For the analog model, bit 5 (0x20) of the flags picks the command: 0x23 has it and sends
    // 0x1D, while 0x03 lacks it and sends 0x1F. The P25 model sends 0x19 either way.
    QTest::newRow("duplex 0x23") << "lmd470" << 0x23 << 0x1D;
    QTest::newRow("simplex 0x03") << "lmd470" << 0x03 << 0x1F;
    QTest::newRow("P25 bit 5 set") << "lmdd470" << 0x23 << 0x19;
    QTest::newRow("P25 bit 5 clear") << "lmdd470" << 0x03 << 0x19;
}

void TransferSessionsTest::writeCommandFollowsDuplexBit() {
    QFETCH(QString, model);
    QFETCH(int, opFlags);
    QFETCH(int, command);
    ProgrammingImage image = sampleImage(static_cast<uint8_t>(opFlags));
    // Zeroing the checksum makes sure that a matching checksum afterwards comes from prepareWrite
    // itself.
    image.set(ImageOffset::Checksum, 0x00); // stale: the write must refresh it
    ProgrammingImage expected = image;
    expected.storeChecksum();
    image.set(ProgrammingImage::Size - 1, 0x5A); // the spare byte never travels

    // prepareWrite is given the image itself, and the checksum comparison below reads that same
    // image, so the refreshed checksum has to be written back into it.
    const WritePlan plan = prepareWrite(image, profileNamed(model).protocol);
    QCOMPARE(int(plan.command), command);
    QCOMPARE(image.at(ImageOffset::Checksum), expected.at(ImageOffset::Checksum));
    // The data matches the radio bytes of an image without the 0x5A, so the byte at Size-1 stays
    // out of the plan.
    QCOMPARE(plan.data, expected.radioBytes());
}

void TransferSessionsTest::writeAnswer_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("opFlags");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");

    const QString ok = QStringLiteral("Send Data Successful");
    // Analog simplex skips 0x01 before its accept and duplex skips its 0x1D echo; 0x1F is not
    // among the skipped bytes, so a simplex echo of its own command counts as a wrong answer.
    QTest::newRow("simplex 01 06") << "lmd470" << 0x03 << bytes({0x01, 0x06}) << ok;
    QTest::newRow("duplex echo 1D 06") << "lmd470" << 0x23 << bytes({0x1D, 0x06}) << ok;
    QTest::newRow("simplex echo 1F")
        << "lmd470" << 0x03 << bytes({0x1F, 0x06}) << "LMD-470 Not Responding!";
    // 0x07 is a refusal whose text names the mode that was requested; the simplex text names an
    // LMD-472 and the duplex text an LMD-470.
    QTest::newRow("simplex refused")
        << "lmd470" << 0x03 << bytes({0x01, 0x07})
        << "You are attempting to Program\r\nan LMD-472 as Simplex!\r\nSimplex Operation "
           "Requires Different\r\nFirmware and Hardware";
    QTest::newRow("duplex refused")
        << "lmd470" << 0x23 << bytes({0x07})
        << "You are attempting to Program\r\nan LMD-470 as Full Duplex!\r\nDuplex Operation "
           "Requires Different\r\nFirmware and Hardware";
    QTest::newRow("silence") << "lmd470" << 0x03 << QByteArray() << "LMD-470 Time Out!";
    // Skipped bytes without a closing accept time out, while 5000 of them are rejected outright as
    // too many.
    QTest::newRow("skipped only") << "lmd470" << 0x03 << bytes({0x01, 0x1D}) << "LMD-470 Time Out!";
    QTest::newRow("skipped flood")
        << "lmd470" << 0x03 << QByteArray(5000, 0x01) << "LMD-470 Not Responding!";
    QTest::newRow("P25 echo 19 06") << "lmdd470" << 0x03 << bytes({0x19, 0x06}) << ok;
    // The P25 model has no refusal and skips neither 0x01 nor 0x07, so both are wrong answers
    // there.
    QTest::newRow("P25 has no refusal")
        << "lmdd470" << 0x03 << bytes({0x07}) << "LMD-D470 Not Responding!";
    QTest::newRow("P25 01 not skipped")
        << "lmdd470" << 0x03 << bytes({0x01, 0x06}) << "LMD-D470 Not Responding!";
}

void TransferSessionsTest::writeAnswer() {
    QFETCH(QString, model);
    QFETCH(int, opFlags);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    const ModelProfile& profile = profileNamed(model);
    ProgrammingImage image = sampleImage(static_cast<uint8_t>(opFlags));
    const WritePlan plan = prepareWrite(image, profile.protocol);

    FakeLink link;
    WriteRadio radio{link, answer};
    link.radio = [&](const QByteArray& b) { radio(b); };
    WriteSession session(link, profile, plan, Fast);
    QSignalSpy started(&session, &TransferSession::dataPhaseStarted);
    QVERIFY(runToEnd(session));

    // Success is worked out from the expected text, since the rows carry no separate flag for it.
    const bool accepted = message == QLatin1String("Send Data Successful");
    QCOMPARE(session.result().message.text, message);
    QCOMPARE(session.result().message.title,
             accepted ? QStringLiteral("Send Data") : profile.appTitle);
    // Refusals, wrong answers and time-outs at this stage all come without an icon.
    QCOMPARE(session.result().message.icon, MessageIcon::None);
    QCOMPARE(started.count(), accepted ? 1 : 0);
    // After a refusal or a wrong answer nothing follows the command.
    QCOMPARE(link.allSent(), accepted ? bytes({plan.command}) + plan.data : bytes({plan.command}));
    QVERIFY(!link.open);
}

void TransferSessionsTest::writeSendsImageInHalves() {
    ProgrammingImage image = sampleImage();
    const WritePlan plan = prepareWrite(image, analogKit().profile.protocol);
    FakeLink link;
    // 34 ms is the line time the test allows for one 32-byte half at this rate.
    link.baud = 9600; // the pause follows the first half's time on the line (34 ms)
    WriteRadio radio{link, bytes({0x01, 0x06})};
    link.radio = [&](const QByteArray& b) { radio(b); };
    WriteSession session(link, analogKit().profile, plan, Fast);
    QSignalSpy progress(&session, &TransferSession::progress);
    QSignalSpy ended(&session, &TransferSession::dataPhaseEnded);
    QVERIFY(runToEnd(session));
    QCOMPARE(session.result().outcome, Outcome::Success);

    // One command send followed by twelve 32-byte sends; the fake link logs each send with its
    // time.
    QCOMPARE(link.sent.size(), 1 + 12);
    QCOMPARE(link.sent[0].bytes, bytes({0x1F}));
    for (int half = 0; half < 12; ++half) {
        QCOMPARE(link.sent[1 + half].bytes, plan.data.mid(32 * half, 32));
        // Odd halves are the second half of a block, so the gap is measured from the first half of
        // the same block, for example sent[2] minus sent[1] for block 0.
        if (half % 2 == 1) {
            const qint64 gap = link.sent[1 + half].atMs - link.sent[half].atMs;
            QVERIFY2(gap >= Fast.halfPauseMs + 34, qPrintable(QString::number(gap)));
        }
    }
    QList<int> values;
    for (const auto& args : progress)
        values << args.at(0).toInt();
    QCOMPARE(values, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(ended.count(), 1);
}

void TransferSessionsTest::spareAcceptAnswersNextBlock() {
    ProgrammingImage image = sampleImage();
    const WritePlan plan = prepareWrite(image, analogKit().profile.protocol);
    FakeLink link;
    WriteRadio radio{link, bytes({0x01, 0x06})};
    // Block 0 gets one accept too many and block 1 gets none; the extra accept must be kept for
    // the next block rather than dropped.
    radio.blockAnswers[0] = bytes({0x06, 0x06});
    radio.blockAnswers[1] = QByteArray(); // block 1 is answered by the spare byte
    link.radio = [&](const QByteArray& b) { radio(b); };
    WriteSession session(link, analogKit().profile, plan, Fast);
    QVERIFY(runToEnd(session));
    QCOMPARE(session.result().message.text, QStringLiteral("Send Data Successful"));
    // Every byte must still be sent once, in order, with nothing repeated because of the early
    // accept.
    QCOMPARE(link.allSent(), bytes({0x1F}) + plan.data);
}

void TransferSessionsTest::writeFaults_data() {
    QTest::addColumn<int>("block"); // block whose answer is replaced, -1 none
    QTest::addColumn<QByteArray>("blockAnswer");
    QTest::addColumn<QByteArray>("finalAnswer"); // null: correct
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("halvesSent");

    const int none = int(MessageIcon::None);
    // Without an accept the session stops after the block's two halves; block b leaves 2*(b+1)
    // halves sent, so block 3 gives 8.
    QTest::newRow("block 0 not accepted")
        << 0 << QByteArray() << QByteArray() << "LMD-470 Time Out!" << none << 2;
    QTest::newRow("block 3 not accepted")
        << 3 << QByteArray() << QByteArray() << "LMD-470 Time Out!" << none << 8;
    // Any byte other than the accept after a block is a sending error, not a time-out.
    QTest::newRow("block 2 answered 0x15")
        << 2 << bytes({0x15}) << QByteArray() << "Error Sending Data To LMD-470!" << none << 6;
    QTest::newRow("block 5 answered 0x07")
        << 5 << bytes({0x07}) << QByteArray() << "Error Sending Data To LMD-470!" << none << 12;
    // The final answer is two bytes, an accept and the checksum; one byte or none times out after
    // all 12 halves were sent.
    QTest::newRow("one final byte")
        << -1 << QByteArray() << bytes({0x06}) << "LMD-470 Time Out!" << none << 12;
    QTest::newRow("no final bytes")
        << -1 << QByteArray() << QByteArray("") << "LMD-470 Time Out!" << none << 12;
    // 0x00 is a wrong checksum only because writeFaults makes sure the last data byte is not zero.
    QTest::newRow("wrong checksum") << -1 << QByteArray() << bytes({0x06, 0x00})
                                    << "Check Sum Error!" << int(MessageIcon::Critical) << 12;
    // Enough accepts for every block and far more: not a radio's answer.
    QTest::newRow("block 0 answered by a flood of accepts")
        << 0 << QByteArray(5000, 0x06) << QByteArray() << "Error Sending Data To LMD-470!" << none
        << 2;
}

void TransferSessionsTest::writeFaults() {
    QFETCH(int, block);
    QFETCH(QByteArray, blockAnswer);
    QFETCH(QByteArray, finalAnswer);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(int, halvesSent);
    ProgrammingImage image = sampleImage();
    // Zeroing the byte before the checksum changes the sum; the check below then guards the
    // wrong-checksum row, whose final answer carries 0x00.
    image.set(ImageOffset::Checksum - 1, 0x00);
    const WritePlan plan = prepareWrite(image, analogKit().profile.protocol);
    QVERIFY(uint8_t(plan.data.at(383)) != 0x00);

    FakeLink link;
    WriteRadio radio{link, bytes({0x01, 0x06})};
    if (block >= 0)
        radio.blockAnswers[block] = blockAnswer;
    radio.finalAnswer = finalAnswer;
    link.radio = [&](const QByteArray& b) { radio(b); };
    WriteSession session(link, analogKit().profile, plan, Fast);
    QSignalSpy ended(&session, &TransferSession::dataPhaseEnded);
    QVERIFY(runToEnd(session));
    QCOMPARE(session.result().message.text, message);
    // These failures use the bare model name as their title.
    QCOMPARE(session.result().message.title, QStringLiteral("LMD-470"));
    QCOMPARE(int(session.result().message.icon), icon);
    QCOMPARE(link.sent.size(), 1 + halvesSent);
    // Every row passes the command answer, so the data phase is always opened and must be closed
    // exactly once.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!link.open);
}

void TransferSessionsTest::cancelClosesPort() {
    FakeLink link;
    // The radio accepts and then sends only two of the 384 image bytes, which leaves the session
    // waiting inside the data phase.
    link.radio = [&](const QByteArray&) { link.feed(bytes({0x06, 0x01, 0x02})); };
    ReadSession session(link, analogKit().profile, Fast);
    QSignalSpy ended(&session, &TransferSession::dataPhaseEnded);
    QSignalSpy done(&session, &TransferSession::finished);
    session.start();
    QTRY_COMPARE_WITH_TIMEOUT(session.result().outcome, Outcome::Running, 1000);
    // An empty input shows the session has taken the accept and both bytes, so the cancel lands in
    // the middle of the data read.
    QTRY_VERIFY_WITH_TIMEOUT(link.input.isEmpty(), 1000);
    // cancel works synchronously: the outcome, the empty message, the two signals and the closed
    // port are all checked right away, with no event loop run in between.
    session.cancel();
    QCOMPARE(session.result().outcome, Outcome::Cancelled);
    QVERIFY(session.result().message.isNull());
    QVERIFY(session.result().data.isEmpty());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(done.count(), 1);
    QVERIFY(!link.open);
    // No late time-out message after the cancel.
    QTest::qWait(Fast.readByteMs * 2);
    QCOMPARE(done.count(), 1);
}

void TransferSessionsTest::brokenPortDuringWrite() {
    ProgrammingImage image = sampleImage();
    const WritePlan plan = prepareWrite(image, analogKit().profile.protocol);
    FakeLink link;
    WriteRadio radio{link, bytes({0x01, 0x06})};
    link.radio = [&](const QByteArray& b) {
        radio(b);
        // 64 received bytes is the end of block 0; the accept for it has already been fed, so the
        // next send, the first half of block 1, is the one that fails.
        if (radio.received.size() == 64)
            link.refuseSend = true; // the adapter was pulled after block 0
    };
    WriteSession session(link, analogKit().profile, plan, Fast);
    QVERIFY(runToEnd(session));
    // A refused send during the data phase ends with the sending error, not a time-out.
    QCOMPARE(session.result().message.text, QStringLiteral("Error Sending Data To LMD-470!"));
    QVERIFY(!link.open);
}

void TransferSessionsTest::messagesNameTheModel() {
    const ModelProfile& p25 = p25Kit().profile;
    // The Write prompt's title names the model, while the Read prompt keeps a generic title and
    // names the model in its text.
    QCOMPARE(TransferText::cablePrompt(p25, TransferDirection::Write).title,
             QStringLiteral("Send Data To LMD-D470"));
    QCOMPARE(TransferText::cablePrompt(p25, TransferDirection::Read).text,
             QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On "
                            "LMD-D470"));
    QCOMPARE(TransferText::cablePrompt(p25, TransferDirection::Read).title,
             QStringLiteral("Receive Data"));
    QCOMPARE(TransferText::errorSending(p25).text,
             QStringLiteral("Error Sending Data To LMD-D470!"));
    QCOMPARE(TransferText::timeOutError(p25).text, QStringLiteral("LMD-D470 Time Out Error!"));
    QCOMPARE(TransferText::progressCaption(p25, TransferDirection::Write),
             QStringLiteral("Sending Data to LMD-D470"));
    PortCheck check;
    check.detail = QStringLiteral("/dev/ttyUSB0: no such device");
    // The model name becomes the title of the port message, and the port's own reason is passed on
    // separately in detail, word for word.
    const PortText::PortError port = PortText::openError(p25, check);
    QCOMPARE(port.message, (Message{"Error Opening Com Port", "LMD-D470", {}}));
    QCOMPARE(port.detail, check.detail);
    QCOMPARE(TransferText::connectionLost(p25, TransferDirection::Read).text,
             QStringLiteral("Connection to LMD-D470 Lost!"));
    // For a write, the connection-lost text is the sending error, then \r\n, then the read's text.
    QCOMPARE(TransferText::connectionLost(p25, TransferDirection::Write).text,
             QStringLiteral("Error Sending Data To LMD-D470!\r\nConnection to LMD-D470 Lost!"));
    // The design caption is the program's own text, misspelling included: it is not a typo.
    QCOMPARE(TransferText::progressDesignCaption(), QStringLiteral("Tranfer Progress"));
}

// The radio's limits as the programs ship them; tests elsewhere shorten them.
void TransferSessionsTest::shippedTimings() {
    // A default-constructed TransferTimings carries the shipped values, unlike Fast above.
    const TransferTimings shipped;
    QCOMPARE(shipped.answerMs, 500);
    QCOMPARE(shipped.readByteMs, 500);
    QCOMPARE(shipped.halfPauseMs, 200);
    QCOMPARE(shipped.blockAcceptMs, 1000);
    QCOMPARE(shipped.finalAnswerMs, 500);
}

// A port that breaks (line hung up, adapter pulled) ends the session at once with the
// connection-lost message and the port's reason, in any phase, and reports it once.
void TransferSessionsTest::brokenLinkEndsAtOnce_data() {
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("afterSends"); // the link breaks after this many sends
    QTest::addColumn<QString>("message");
    const QString read = QStringLiteral("Connection to LMD-470 Lost!");
    const QString write =
        QStringLiteral("Error Sending Data To LMD-470!\r\nConnection to LMD-470 Lost!");
    // One send means only the command went out. Six sends are the command plus the halves of
    // blocks 0 and 1 (four) and the first half of block 2.
    QTest::newRow("read, waiting for the answer") << false << 1 << read;
    QTest::newRow("write, waiting for the answer") << true << 1 << write;
    QTest::newRow("write, between the halves of block 2") << true << 6 << write;
}

void TransferSessionsTest::brokenLinkEndsAtOnce() {
    QFETCH(bool, write);
    QFETCH(int, afterSends);
    QFETCH(QString, message);
    ProgrammingImage image = sampleImage();
    const WritePlan plan = prepareWrite(image, analogKit().profile.protocol);
    FakeLink link;
    WriteRadio radio{link, bytes({0x01, 0x06})};
    link.radio = [&](const QByteArray& b) {
        // Reading sent.size() here assumes the fake link records a send before it calls the radio.
        // In the write rows the radio answers sends before the limit; the sending that breaks the
        // link is not answered, so the session is left waiting.
        if (write && link.sent.size() < afterSends)
            radio(b);
        if (link.sent.size() == afterSends) {
            // Reported twice, as a port does while the dead line stays readable.
            QTimer::singleShot(5, &link, [&] {
                emit link.failed(QStringLiteral("Input/output error"));
                emit link.failed(QStringLiteral("Input/output error"));
            });
        }
    };
    // Both session types are driven through the base class, so the start, result and finished
    // calls below are the same in both modes.
    std::unique_ptr<TransferSession> session;
    if (write)
        session = std::make_unique<WriteSession>(link, analogKit().profile, plan, Fast);
    else
        session = std::make_unique<ReadSession>(link, analogKit().profile, Fast);
    QSignalSpy done(session.get(), &TransferSession::finished);
    QVERIFY(runToEnd(*session));
    QCOMPARE(session->result().outcome, Outcome::Failure);
    QCOMPARE(session->result().message.text, message);
    QCOMPARE(session->result().detail, QStringLiteral("Input/output error"));
    // No further byte may be sent once the failure is reported.
    QCOMPARE(link.sent.size(), afterSends);
    QVERIFY(!link.open);
    // Waiting a full block-accept limit lets any timer left running fire; finished must still have
    // come once despite the doubled report.
    QTest::qWait(Fast.blockAcceptMs);
    QCOMPARE(done.count(), 1);
}

void TransferSessionsTest::backupNamesHoldNoControlCodes_data() {
    QTest::addColumn<QByteArray>("name"); // image bytes 368 to 382
    QTest::addColumn<QString>("file");

    // The 15 name bytes are NORTH RIDGE 2 followed by two spaces, and the trailing spaces are
    // dropped from the file name.
    QTest::newRow("plain") << QByteArray("NORTH RIDGE 2  ")
                           << "2026-05-04 14-07-12 read NORTH RIDGE 2.L47";
    // The literal is split after each \x escape because an escape takes every hex digit that
    // follows; "\x01B" would be read as one escape. C0, DEL and C1 bytes become "_", while 0xA0
    // and 0xC9 pass through as U+00A0 and U+00C9.
    QTest::newRow("C0, DEL and C1 codes") << QByteArray("A\x01"
                                                        "B\x7f"
                                                        "C\x80"
                                                        "D\x9f"
                                                        "E\xa0"
                                                        "F\xc9   ")
                                          << "2026-05-04 14-07-12 read A_B_C_D_E\u00a0F\u00c9.L47";
    // Eight C1 bytes plus seven spaces fill all 15 bytes and give eight underscores.
    QTest::newRow("C1 throughout") << QByteArray("\x80\x81\x85\x8d\x90\x9b\x9c\x9f       ")
                                   << "2026-05-04 14-07-12 read ________.L47";
}

void TransferSessionsTest::backupNamesHoldNoControlCodes() {
    QFETCH(QByteArray, name);
    QFETCH(QString, file);
    // Only bytes 368 onward are set here, to exactly the name given by the row.
    ProgrammingImage image;
    for (int i = 0; i < name.size(); ++i)
        image.set(368 + i, uint8_t(name[i]));
    // A fixed date and time make the file name repeatable; it is built from the date, the time,
    // the direction, the name and the .L47 ending.
    QCOMPARE(Backups::fileName(analogKit().profile, TransferDirection::Read, image.radioBytes(),
                               QDateTime(QDate(2026, 5, 4), QTime(14, 7, 12))),
             file);
}

// QTEST_GUILESS_MAIN runs the tests inside a core application with no GUI; its event loop is what
// drives the timers and signal-spy waits above.
QTEST_GUILESS_MAIN(TransferSessionsTest)
#include "tst_transfer_sessions.moc"
