// The hand-over of a file from a second start to the running copy: what the running copy
// accepts, the socket's place and permissions, and both ends talking to each other.
#include "shell/file_handover.h"
#include "support/test_environment.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

namespace {
// What a client hears back after sending bytes (the server needs this thread's event loop).
QByteArray exchange(const QString& socketPath, const QByteArray& bytes) {
    // The socket belongs to the calling thread, so a server created on that same thread only
    // answers while this function processes events.
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // If the connection fails, the function returns a marker text that no server reply equals, so
    // the caller's comparison fails visibly instead of hanging.
    if (!socket.waitForConnected(2000))
        return "not connected";
    socket.write(bytes);
    QDeadlineTimer deadline(7000);
    // The loop ends at the first complete line, when the server drops the connection, or after 7
    // s. qWait(10) processes events between checks so the server can read and reply.
    while (!socket.canReadLine() && socket.state() != QLocalSocket::UnconnectedState &&
           !deadline.hasExpired())
        QTest::qWait(10);
    // Returns everything that arrived, which is empty when the deadline passed or the server
    // closed without a reply.
    return socket.readAll();
}
} // namespace

class TestFileHandover : public QObject {
    Q_OBJECT

    TestEnvironment env_;

private slots:
    void parseMessage_data();
    void parseMessage();
    void socketIsPerUserAndProgram();
    void runningCopyTakesAPath();
    void runningCopyRefusesAnythingElse_data();
    void runningCopyRefusesAnythingElse();
    void nobodyListening();
};

// Each row pairs raw bytes with the path parseMessage must return; a null QString means the
// message must be rejected.
void TestFileHandover::parseMessage_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("path");

    QTest::newRow("absolute path")
        << QByteArray("/home/tech/radio.L47\n") << "/home/tech/radio.L47";
    QTest::newRow("blanks and UTF-8")
        << QByteArray("/home/t\xc3\xa9 ch/a b.L47\n") << "/home/t\u00e9 ch/a b.L47";
    // Accepted because parsing checks only the form of the line; the row name leaves the file type
    // to Open.
    QTest::newRow("any extension: Open checks it") << QByteArray("/etc/passwd\n") << "/etc/passwd";
    // Without the closing line feed the message is incomplete and is rejected.
    QTest::newRow("no line feed") << QByteArray("/home/tech/radio.L47") << QString();
    QTest::newRow("relative path") << QByteArray("radio.L47\n") << QString();
    QTest::newRow("empty line") << QByteArray("\n") << QString();
    QTest::newRow("two lines") << QByteArray("/a.L47\n/b.L47\n") << QString();
    QTest::newRow("control character") << QByteArray("/a\x1b[2J.L47\n") << QString();
    // The explicit length 10 keeps the embedded NUL and the bytes after it; without it the literal
    // would end at the NUL.
    QTest::newRow("NUL") << QByteArray("/a.L47\0/b\n", 10) << QString();
    // A name's bytes as the file system has them: they come back from message() unchanged.
    QTest::newRow("not UTF-8") << QByteArray("/a\xff\xfe.L47\n")
                               << QString("/a") + QChar(0xDCFF) + QChar(0xDCFE) + ".L47";
    // The lone byte 0xE9 is not valid UTF-8, so the expected path carries 0xDCE9, as in the row
    // above, rather than a decoded letter.
    QTest::newRow("Latin-1") << QByteArray("/radios/caf\xe9.L47\n")
                             << QString("/radios/caf") + QChar(0xDCE9) + ".L47";
    QTest::newRow("a command") << QByteArray("OPEN /a.L47\n") << QString();
    // One slash, MaxMessageBytes letters and a line feed come to MaxMessageBytes + 2 bytes, which
    // the row expects to be rejected.
    QTest::newRow("too long") << QByteArray("/" + QByteArray(FileHandover::MaxMessageBytes, 'a') +
                                            "\n")
                              << QString();
}

void TestFileHandover::parseMessage() {
    QFETCH(QByteArray, message);
    QFETCH(QString, path);
    // value_or turns a rejection into a null QString, so one comparison serves accepted and
    // rejected rows alike.
    const std::optional<QString> parsed = FileHandover::parseMessage(message);
    QCOMPARE(parsed.value_or(QString()), path);
    // Accepted paths must round-trip both ways: the built message parses to the same path and
    // equals the original bytes, including the surrogate-mapped ones.
    if (parsed) {
        QCOMPARE(FileHandover::parseMessage(FileHandover::message(path)), parsed);
        QCOMPARE(FileHandover::message(path), message);
    }
}

void TestFileHandover::socketIsPerUserAndProgram() {
    // The socket lies under the test environment's runtime directory, and different program names
    // give different sockets.
    const QString analog = FileHandover::socketPath("LMD470");
    QVERIFY(analog.startsWith(env_.filePath("runtime") + "/"));
    QVERIFY(analog != FileHandover::socketPath("LMDD470"));

    FileHandoverServer server(analog);
    // listen() creates the socket file, so its permissions can only be read once it succeeds.
    QVERIFY2(server.listen(), qPrintable(server.errorString()));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    // All group and other read and write bits must be clear.
    QCOMPARE(QFileInfo(analog).permissions() & others, QFileDevice::Permissions());
}

void TestFileHandover::runningCopyTakesAPath() {
    const QString socketPath = env_.filePath("runtime/TAKES.files");
    // What a copy that crashed left behind does not stop the next one.
    QFile leftover(socketPath);
    // An empty plain file at the socket path; listen() below must still succeed over it.
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    FileHandoverServer server(socketPath);
    QVERIFY2(server.listen(), qPrintable(server.errorString()));
    QSignalSpy received(&server, &FileHandoverServer::fileReceived);

    // A value of -1 means the sender has not finished. send() blocks, so it runs on its own thread
    // while this thread's event loop serves the server.
    std::atomic<int> result{-1};
    std::thread secondStart(
        [&] { result = int(FileHandover::send(socketPath, "/home/tech/radio.L47", 5000)); });
    // QTRY processes events while it waits, which is what lets the server accept, read and answer
    // the blocking send.
    QTRY_VERIFY_WITH_TIMEOUT(result != -1, 7000);
    secondStart.join();
    QCOMPARE(result.load(), int(FileHandover::SendResult::Taken));
    // The signal is awaited with event processing rather than checked once after the reply.
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received[0][0].toString(), QString("/home/tech/radio.L47"));
}

void TestFileHandover::runningCopyRefusesAnythingElse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("relative path") << QByteArray("radio.L47\n");
    QTest::newRow("more after the line") << QByteArray("/a.L47\nrm -rf /\n");
    // Three times the limit with no line feed: the server must refuse once the limit is passed
    // instead of waiting for a line end.
    QTest::newRow("endless line") << QByteArray(3 * FileHandover::MaxMessageBytes, 'x');
}

void TestFileHandover::runningCopyRefusesAnythingElse() {
    QFETCH(QByteArray, bytes);
    const QString socketPath = env_.filePath("runtime/REFUSES.files");
    FileHandoverServer server(socketPath);
    QVERIFY(server.listen());
    QSignalSpy received(&server, &FileHandoverServer::fileReceived);
    // Each refused input gets exactly the one reply line NO.
    QCOMPARE(exchange(socketPath, bytes), QByteArray("NO\n"));
    // A short wait lets any late fileReceived emission arrive before the spy is checked.
    QTest::qWait(100);
    QVERIFY(received.isEmpty());
}

void TestFileHandover::nobodyListening() {
    // No server listens at this path, so send gives up with NoAnswer under its 1000 ms limit.
    QCOMPARE(FileHandover::send(env_.filePath("runtime/NOBODY.files"), "/a.L47", 1000),
             FileHandover::SendResult::NoAnswer);
}

QTEST_GUILESS_MAIN(TestFileHandover)
#include "tst_file_handover.moc"
