// Reading and writing the files a user names: names as the file system has them, only regular
// files read and never more than asked, and no pipe or device replaced by a file.
#include "image/config_file.h"
#include "image/local_file.h"
#include "support/filled_pipe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Creates or truncates the file by its raw byte path, so a name that is not valid UTF-8 reaches
// the file system exactly as given. A failing check here records the failure but returns only from
// this helper, and the calling test goes on.
void writeFile(const QByteArray& nativePath, const QByteArray& bytes) {
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// Reads back by the raw byte path in one read of at most 4096 bytes, which is enough for the files
// these tests write. A file that cannot be opened, or a failed read clamped from -1 to 0, gives an
// empty array.
QByteArray readNative(const QByteArray& nativePath) {
    const int fd = ::open(nativePath.constData(), O_RDONLY);
    if (fd < 0)
        return {};
    QByteArray bytes(4096, '\0');
    const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    return bytes.left(int(std::max<ssize_t>(n, 0)));
}

} // namespace

class TestLocalFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Every test builds its paths with path(), so an unusable temporary folder fails here first.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void namesSurviveDecoding_data();
    void namesSurviveDecoding();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void readStopsAtTheLimit();
    void aLatin1NameNamesItsFile();
    void outputsThatAreNoFiles_data();
    void outputsThatAreNoFiles();
    void devicesAreNoOutputs();
    void sameFileFollowsLinks();
};

// Ill-formed UTF-8 is expected to show as one U+FFFD per byte, not per sequence. The overlong
// slash C0 AF gives two, the surrogate ED A0 80 three, the cut E2 82 two, and F4 90 80 80, which
// is past U+10FFFF, four.
void TestLocalFile::namesSurviveDecoding_data() {
    QTest::addColumn<QByteArray>("native");
    QTest::addColumn<QString>("shown"); // displayName: what a message shows

    QTest::newRow("ASCII") << QByteArray("/radios/a b.L47") << "/radios/a b.L47";
    QTest::newRow("UTF-8") << QByteArray("/radios/caf\xc3\xa9.L47") << "/radios/caf\u00e9.L47";
    QTest::newRow("four-byte UTF-8")
        << QByteArray("/\xf0\x9f\x93\xbb.L47") << QString::fromUtf8("/\xf0\x9f\x93\xbb.L47");
    QTest::newRow("Latin-1") << QByteArray("/radios/caf\xe9.L47") << "/radios/caf\ufffd.L47";
    QTest::newRow("overlong slash") << QByteArray("/a\xc0\xaf.L47") << "/a\ufffd\ufffd.L47";
    QTest::newRow("encoded surrogate")
        << QByteArray("/a\xed\xa0\x80.L47") << "/a\ufffd\ufffd\ufffd.L47";
    QTest::newRow("cut sequence at the end") << QByteArray("/a\xe2\x82") << "/a\ufffd\ufffd";
    QTest::newRow("beyond Unicode")
        << QByteArray("/\xf4\x90\x80\x80") << "/\ufffd\ufffd\ufffd\ufffd";
    // In rising order these bytes never form a valid sequence: every lead byte from 0xC2 up is
    // followed by a higher byte, never by a continuation byte in 0x80–0xBF, so all 128 show as
    // U+FFFD.
    QByteArray high;
    for (int b = 0x80; b <= 0xff; ++b)
        high += char(b);
    QTest::newRow("every high byte alone") << high << QString(128, QChar(0xfffd));
}

// decodeName must keep every byte, because encodeName has to give back exactly the native bytes;
// only displayName replaces. A name counts as text exactly when nothing was replaced, and then it
// equals plain QString::fromUtf8.
void TestLocalFile::namesSurviveDecoding() {
    QFETCH(QByteArray, native);
    QFETCH(QString, shown);
    const QString name = LocalFile::decodeName(native);
    QCOMPARE(LocalFile::encodeName(name), native);
    QCOMPARE(LocalFile::displayName(name), shown);
    const bool text = !shown.contains(QChar(0xfffd));
    QCOMPARE(LocalFile::isTextName(name), text);
    if (text)
        QCOMPARE(name, QString::fromUtf8(native));
}

// A dangling link reports NotFound just like a missing file, so a link is judged by its target.
// The pipe, the device and the folder are NotRegular, each with its own message.
void TestLocalFile::onlyRegularFilesAreRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("named pipe") << "pipe" << int(LocalFile::Status::NotRegular)
                                << "is a named pipe, not a file";
    QTest::newRow("link to /dev/zero")
        << "zero" << int(LocalFile::Status::NotRegular) << "is a device, not a file";
    QTest::newRow("folder") << "folder" << int(LocalFile::Status::NotRegular)
                            << "is a folder, not a file";
    QTest::newRow("link to nothing")
        << "dangling" << int(LocalFile::Status::NotFound) << "file not found";
    QTest::newRow("missing") << "missing" << int(LocalFile::Status::NotFound) << "file not found";
}

// Each of these read as a configuration before: a pipe's bytes or 385 zero bytes.
void TestLocalFile::onlyRegularFilesAreRead() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, error);

    const QString file = path(kind + ".L47");
    // Held in a unique_ptr so the pipe lives until the function returns, through the read and
    // every check below.
    std::unique_ptr<FilledPipe> pipe;
    if (kind == "pipe") {
        pipe = std::make_unique<FilledPipe>(file);
        QVERIFY(pipe->ok());
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", file));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(path("nowhere"), file));
    }

    const Result<QByteArray> read = ConfigFile::read(file);
    QVERIFY(!read.ok());
    QCOMPARE(read.kind() == FailureKind::NotFound, status == int(LocalFile::Status::NotFound));
    QCOMPARE(read.error(), file + ": " + error);
    QVERIFY(read.value().isEmpty());
    QCOMPARE(int(LocalFile::check(file).status), status);
    // exists is true for anything present, pipe and folder included, and false for the dangling
    // link.
    QCOMPARE(LocalFile::exists(file), status != int(LocalFile::Status::NotFound));
}

void TestLocalFile::readStopsAtTheLimit() {
    const QString file = path("long.L47");
    QByteArray bytes(100000, '\x22');
    bytes[384] = '\x42';
    writeFile(LocalFile::encodeName(file), bytes);

    const Result<QByteArray> config = ConfigFile::read(file);
    QVERIFY(config.ok());
    // The 100000-byte file still reads successfully, cut to its first MaxRead bytes.
    QCOMPARE(config.value(), bytes.left(ConfigFile::MaxRead));

    // longer is set only when bytes remain past the limit. It is false at a limit equal to the
    // size, 100000, and true at 1000, where 1000 bytes come back.
    const LocalFile::Contents exact = LocalFile::readRegular(file, bytes.size());
    QCOMPARE(exact.bytes, bytes);
    QVERIFY(!exact.longer);
    const LocalFile::Contents cut = LocalFile::readRegular(file, 1000);
    QCOMPARE(cut.bytes, bytes.left(1000));
    QVERIFY(cut.longer);

    // writeFile truncates, leaving 383 bytes, one short of a configuration; that failure is
    // FailureKind::Other, not NotFound.
    writeFile(LocalFile::encodeName(file), bytes.left(383));
    const Result<QByteArray> shortFile = ConfigFile::read(file);
    QCOMPARE(shortFile.error(), file + ": only 383 bytes; a configuration file has 384");
    QCOMPARE(shortFile.kind(), FailureKind::Other);
}

// The 0xE9 byte makes this name invalid UTF-8, and each LocalFile call below must still reach the
// same file.
void TestLocalFile::aLatin1NameNamesItsFile() {
    const QByteArray native = QFile::encodeName(dir_.path()) + "/caf\xe9.L47";
    const QByteArray bytes(384, '\x33');
    writeFile(native, bytes);

    const QString name = LocalFile::decodeName(native);
    QVERIFY(LocalFile::exists(name));
    const Result<QByteArray> read = ConfigFile::read(name);
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(read.value(), bytes);
    QVERIFY(ConfigFile::hasExtension(name, "L47"));
    QCOMPARE(LocalFile::encodeName(LocalFile::fileName(name)), QByteArray("caf\xe9.L47"));
    // Made absolute against the working folder, as a second start does before handing it over.
    const QString before = QDir::currentPath();
    // The working folder is process-wide, so it is restored before comparing: a failing QCOMPARE
    // returns at once and would leave it changed for later tests.
    QVERIFY(QDir::setCurrent(dir_.path()));
    // No folder x exists, so a result equal to native shows that ./x/.. is removed from the text,
    // not resolved on disk.
    const QString absolute = LocalFile::absolutePath(LocalFile::decodeName("./x/../caf\xe9.L47"));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(LocalFile::encodeName(absolute), native);
    // Written under another name it would be another file: refused, with the name readable.
    const Result<> refused = ConfigFile::writeBytes(name, bytes);
    QVERIFY2(refused.error().contains("caf\ufffd.L47: a name that is not valid UTF-8"),
             qPrintable(refused.error()));
    // Read by raw bytes: the refused write left the file's 384 bytes as they were.
    QCOMPARE(readNative(native), bytes);
}

void TestLocalFile::outputsThatAreNoFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // empty: written

    // No device is ever handed to the write itself: should the refusal fail, a test run as root
    // would replace it.
    QTest::newRow("named pipe") << "pipe"
                                << "is a named pipe, not a file";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a file";
    QTest::newRow("new file") << "new"
                              << "";
    QTest::newRow("existing file") << "existing"
                                   << "";
}

void TestLocalFile::outputsThatAreNoFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, error);

    const QString out = path("out-" + kind + ".L47");
    if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(out));
    else if (kind == "existing")
        writeFile(QFile::encodeName(out), "old");

    const QByteArray bytes(384, '\x44');
    // The verdict of checkOutput alone must match that of writeBytes, message included.
    const Result<> allowed = LocalFile::checkOutput(out);
    QCOMPARE(allowed.ok(), error.isEmpty());
    QCOMPARE(allowed.error(), error.isEmpty() ? QString() : out + ": " + error);
    const Result<> written = ConfigFile::writeBytes(out, bytes);
    if (error.isEmpty()) {
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(readNative(QFile::encodeName(out)), bytes);
        return;
    }
    QCOMPARE(written.error(), out + ": " + error);
    // Still what it was.
    struct stat info {};
    // lstat examines the path itself, so this shows the pipe or folder was not replaced by a
    // regular file.
    QCOMPARE(::lstat(QFile::encodeName(out).constData(), &info), 0);
    QVERIFY(kind == "pipe" ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
}

void TestLocalFile::devicesAreNoOutputs() {
    QCOMPARE(LocalFile::checkOutput("/dev/null").error(),
             QString("/dev/null: is a device, not a file"));
    const QString link = path("null-link.pdf");
    QVERIFY(QFile::link("/dev/null", link));
    // A symbolic link to the device is refused just like the device itself.
    QCOMPARE(LocalFile::checkOutput(link).error(), link + ": is a device, not a file");
}

// A symbolic link and a hard link count as the same file. A separate file with equal contents does
// not, and neither does a missing path.
void TestLocalFile::sameFileFollowsLinks() {
    const QString a = path("same-a.L47");
    writeFile(QFile::encodeName(a), "a");
    QVERIFY(QFile::link(a, path("same-link.L47")));
    QCOMPARE(::link(QFile::encodeName(a).constData(),
                    QFile::encodeName(path("same-hard.L47")).constData()),
             0);
    writeFile(QFile::encodeName(path("same-other.L47")), "a");
    QVERIFY(LocalFile::sameFile(a, path("same-link.L47")));
    QVERIFY(LocalFile::sameFile(a, path("same-hard.L47")));
    QVERIFY(!LocalFile::sameFile(a, path("same-other.L47")));
    QVERIFY(!LocalFile::sameFile(a, path("same-missing.L47")));
}

QTEST_GUILESS_MAIN(TestLocalFile)
#include "tst_local_file.moc"
