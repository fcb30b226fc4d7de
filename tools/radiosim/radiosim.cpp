// radiosim: answers on a pseudo-terminal as an LMD-470 (simplex or full-duplex build) or an
// LMD-D470 would, so the programs can be tried and tested without a radio. The first line on
// stdout is the device to point the programs at.
#include "image/document.h"
#include "models/model_profile.h"
#include "image/programming_image.h"
#include "models/startup_image.h"
#include "image/config_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

constexpr uint8_t Accept = 0x06;
constexpr uint8_t Refused = 0x07;
constexpr uint8_t WrongAnswer = 0x15;

struct Faults {
    bool silence = false;     // no answer to any command
    bool wrongAnswer = false; // 0x15 instead of the answer
    int lateByte = -1;        // read: this data byte comes late
    int lateMs = 800;
    int stopAt = -1;          // read: only this many data bytes, then nothing
    bool badChecksum = false; // read: byte 383 wrong; write: wrong final checksum
    int blockNak = -1;        // write: this block answered 0x15
    int blockSilent = -1;     // write: this block not answered
    bool finalShort = false;  // write: only the first of the two final bytes
};

qint64 nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void sleepUntilNs(qint64 t) {
    timespec ts{};
    ts.tv_sec = t / 1000000000;
    ts.tv_nsec = t % 1000000000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR &&
           !stopRequested) {
    }
}

class Radio {
public:
    Radio(int master, const ModelProfile& profile, bool duplexBuild, const QString& memoryFile,
          bool pace, const Faults& faults)
        : master_(master), profile_(profile), duplexBuild_(duplexBuild), memoryFile_(memoryFile),
          faults_(faults) {
        if (pace)
            byteNs_ = 10LL * 1000000000 / profile.protocol.baudRate;
    }

    ProgrammingImage memory;
    int sessions = 0;

    // A new connection starts from the idle state, whatever the last one left behind.
    void reset() {
        writing_ = false;
        received_.clear();
    }

    void take(const QByteArray& chunk) {
        const qint64 readAt = nowNs();
        for (char c : chunk) {
            // With pacing, a byte is only "here" once it has crossed the line.
            if (byteNs_ > 0) {
                lineFreeAt_ = nextSlot(readAt);
                sleepUntilNs(lineFreeAt_);
            }
            if (writing_)
                takeWriteByte(static_cast<uint8_t>(c));
            else
                takeCommand(static_cast<uint8_t>(c));
        }
    }

private:
    void send(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes)
            sendByte(b);
    }

    // When the next byte follows on a busy line, it starts when the last one ended, not when
    // this process woke up: wake-up delays must not slow the line down.
    qint64 nextSlot(qint64 now) const {
        if (now - lineFreeAt_ < byteNs_)
            return lineFreeAt_ + byteNs_;
        return now + byteNs_;
    }

    void sendByte(uint8_t b) {
        if (byteNs_ > 0) {
            lineFreeAt_ = nextSlot(nowNs());
            sleepUntilNs(lineFreeAt_);
        }
        while (::write(master_, &b, 1) < 0 && errno == EINTR) {
        }
    }

    bool answerCommand(uint8_t echo) {
        if (faults_.silence)
            return false;
        if (faults_.wrongAnswer) {
            send({WrongAnswer});
            return false;
        }
        send({echo, Accept});
        return true;
    }

    void takeCommand(uint8_t command) {
        const ProtocolProfile& p = profile_.protocol;
        if (command == p.readCommand) {
            ++sessions;
            log(QStringLiteral("read command"));
            if (answerCommand(command))
                sendMemory();
            return;
        }
        const bool simplexCmd = command == p.writeCommandSimplex;
        const bool duplexCmd = command == p.writeCommandDuplex;
        if (!simplexCmd && !duplexCmd)
            return; // line noise: a radio ignores what it does not know
        ++sessions;
        log(QStringLiteral("write command 0x%1").arg(command, 2, 16, QLatin1Char('0')));
        if (p.writeRefusalByMode && duplexCmd != duplexBuild_ && !faults_.silence &&
            !faults_.wrongAnswer) {
            send({Refused});
            log(QStringLiteral("refused: data of the other build"));
            return;
        }
        // The analog radio answers simplex data with 0x01 and echoes the others.
        const uint8_t first = (p.writeRefusalByMode && simplexCmd) ? 0x01 : command;
        if (answerCommand(first)) {
            writing_ = true;
            received_.clear();
        }
    }

    void sendMemory() {
        ProgrammingImage image = memory;
        image.storeChecksum();
        if (faults_.badChecksum)
            image.set(ImageOffset::Checksum, uint8_t(image.at(ImageOffset::Checksum) + 1));
        const QByteArray bytes = image.radioBytes();
        for (int i = 0; i < bytes.size() && !stopRequested; ++i) {
            if (i == faults_.stopAt) {
                log(QStringLiteral("stopped after %1 bytes").arg(i));
                return;
            }
            if (i == faults_.lateByte)
                sleepUntilNs(nowNs() + qint64(faults_.lateMs) * 1000000);
            sendByte(static_cast<uint8_t>(bytes.at(i)));
        }
        log(QStringLiteral("sent %1 bytes").arg(bytes.size()));
    }

    void takeWriteByte(uint8_t b) {
        received_.append(static_cast<char>(b));
        if (received_.size() % 64 != 0)
            return;
        const int block = received_.size() / 64 - 1;
        if (block == faults_.blockSilent) {
            log(QStringLiteral("block %1 not answered").arg(block));
            writing_ = false;
            return;
        }
        if (block == faults_.blockNak) {
            send({WrongAnswer});
            log(QStringLiteral("block %1 answered 0x15").arg(block));
            writing_ = false;
            return;
        }
        send({Accept});
        if (received_.size() < ProgrammingImage::RadioBytes)
            return;
        writing_ = false;
        // Stored before the final answer, so whoever hears the answer finds the file complete.
        memory.loadBytes(received_);
        log(QStringLiteral("received 384 bytes"));
        if (!memoryFile_.isEmpty()) {
            const QString error = ConfigFile::writeBytes(memoryFile_, received_);
            if (!error.isEmpty())
                log(QStringLiteral("cannot save memory: ") + error);
        }
        ProgrammingImage image;
        image.loadBytes(received_);
        const uint8_t sum = uint8_t(image.checksum() + (faults_.badChecksum ? 1 : 0));
        if (faults_.finalShort)
            send({Accept});
        else
            send({Accept, sum});
    }

    void log(const QString& text) { QTextStream(stderr) << "radiosim: " << text << Qt::endl; }

    int master_;
    const ModelProfile& profile_;
    bool duplexBuild_;
    QString memoryFile_;
    Faults faults_;
    qint64 byteNs_ = 0;
    qint64 lineFreeAt_ = 0;
    bool writing_ = false;
    QByteArray received_;
};

int intValue(const QCommandLineParser& parser, const QString& name, int fallback) {
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int v = parser.value(name).toInt(&ok);
    if (!ok || v < 0) {
        QTextStream(stderr) << "radiosim: --" << name << " needs a number" << Qt::endl;
        std::exit(2);
    }
    return v;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("radiosim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated LMD-470 / LMD-472 / LMD-D470 on a pseudo-terminal. The first "
                       "line printed is the device to use as the programming port."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("model"), QStringLiteral("lmd470 (default) or lmdd470."),
         QStringLiteral("model"), QStringLiteral("lmd470")},
        {QStringLiteral("duplex"), QStringLiteral("Be the full-duplex build (LMD-472).")},
        {QStringLiteral("memory"),
         QStringLiteral("Configuration file: loaded at start when it exists, saved after every "
                        "accepted write."),
         QStringLiteral("file")},
        {QStringLiteral("pace"), QStringLiteral("Take and send bytes at the line speed.")},
        {QStringLiteral("exit-after"), QStringLiteral("Exit after n commands."),
         QStringLiteral("n")},
        {QStringLiteral("idle-timeout"),
         QStringLiteral("Exit after this many seconds without a byte from the program."),
         QStringLiteral("s")},
        {QStringLiteral("silence"), QStringLiteral("Fault: never answer a command.")},
        {QStringLiteral("wrong-answer"), QStringLiteral("Fault: answer commands with 0x15.")},
        {QStringLiteral("late-byte"), QStringLiteral("Fault (read): data byte n comes late."),
         QStringLiteral("n")},
        {QStringLiteral("late-ms"), QStringLiteral("How late, in ms (default 800)."),
         QStringLiteral("ms")},
        {QStringLiteral("stop-at"),
         QStringLiteral("Fault (read): send only n data bytes, never the rest."),
         QStringLiteral("n")},
        {QStringLiteral("bad-checksum"),
         QStringLiteral("Fault: wrong checksum in byte 383 (read) or in the final answer "
                        "(write).")},
        {QStringLiteral("block-nak"), QStringLiteral("Fault (write): answer block b with 0x15."),
         QStringLiteral("b")},
        {QStringLiteral("block-silent"), QStringLiteral("Fault (write): do not answer block b."),
         QStringLiteral("b")},
        {QStringLiteral("final-short"),
         QStringLiteral("Fault (write): send only the first of the two final bytes.")},
    });
    parser.process(app);

    const ModelProfile* profile = ModelProfile::fromCliName(parser.value(QStringLiteral("model")));
    if (!profile) {
        QTextStream(stderr) << "radiosim: unknown model " << parser.value(QStringLiteral("model"))
                            << Qt::endl;
        return 2;
    }
    const bool duplexBuild = parser.isSet(QStringLiteral("duplex"));
    if (duplexBuild && !profile->protocol.writeRefusalByMode) {
        QTextStream(stderr) << "radiosim: --duplex is a build of the LMD-470 only" << Qt::endl;
        return 2;
    }
    Faults faults;
    faults.silence = parser.isSet(QStringLiteral("silence"));
    faults.wrongAnswer = parser.isSet(QStringLiteral("wrong-answer"));
    faults.lateByte = intValue(parser, QStringLiteral("late-byte"), -1);
    faults.lateMs = intValue(parser, QStringLiteral("late-ms"), 800);
    faults.stopAt = intValue(parser, QStringLiteral("stop-at"), -1);
    faults.badChecksum = parser.isSet(QStringLiteral("bad-checksum"));
    faults.blockNak = intValue(parser, QStringLiteral("block-nak"), -1);
    faults.blockSilent = intValue(parser, QStringLiteral("block-silent"), -1);
    faults.finalShort = parser.isSet(QStringLiteral("final-short"));
    const int exitAfter = intValue(parser, QStringLiteral("exit-after"), 0);
    const int idleSeconds = intValue(parser, QStringLiteral("idle-timeout"), 0);
    const QString memoryFile = parser.value(QStringLiteral("memory"));

#ifdef __linux__
    // A test that dies must not leave a radio behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("radiosim: pseudo-terminal");
        return 1;
    }
    const char* slaveName = ptsname(master);
    if (!slaveName) {
        std::perror("radiosim: ptsname");
        return 1;
    }
    const QString slavePath = QString::fromLocal8Bit(slaveName);
    // Raw line: no echo, no line editing, no translation of CR or 0x11/0x13.
    const int slave = ::open(slaveName, O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios tio{};
        if (tcgetattr(slave, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(slave, TCSANOW, &tio);
        }
        ::close(slave);
    }

    Radio radio(master, *profile, duplexBuild, memoryFile, parser.isSet(QStringLiteral("pace")),
                faults);
    bool loaded = false;
    if (!memoryFile.isEmpty()) {
        const ConfigFile::ReadResult file = ConfigFile::read(memoryFile);
        if (file.ok()) {
            radio.memory.loadBytes(file.bytes.left(ProgrammingImage::RadioBytes));
            loaded = true;
        }
    }
    if (!loaded) {
        Document doc(*profile);
        buildStartupImage(doc, profile->defaultBand);
        doc.image.setBit(ImageOffset::OpFlags, OpFlag::FullDuplex, duplexBuild);
        doc.image.storeChecksum();
        radio.memory = doc.image;
    }

    std::printf("%s\n", slaveName);
    std::fflush(stdout);
    QTextStream(stderr) << "radiosim: " << profile->radioName << (duplexBuild ? " (LMD-472)" : "")
                        << " on " << slavePath << Qt::endl;

    qint64 lastActivity = nowNs();
    bool connected = false;
    while (!stopRequested) {
        if (exitAfter > 0 && radio.sessions >= exitAfter)
            break;
        if (idleSeconds > 0 && nowNs() - lastActivity > qint64(idleSeconds) * 1000000000)
            break;
        pollfd pfd{master, POLLIN, 0};
        const int n = poll(&pfd, 1, 100);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (n == 0)
            continue;
        if (pfd.revents & POLLIN) {
            char buf[512];
            const ssize_t got = ::read(master, buf, sizeof buf);
            if (got > 0) {
                connected = true;
                lastActivity = nowNs();
                radio.take(QByteArray(buf, int(got)));
                continue;
            }
        }
        if (pfd.revents & (POLLHUP | POLLERR)) {
            // No program has the port open: start afresh when the next one opens it.
            if (connected) {
                radio.reset();
                connected = false;
            }
            usleep(2000);
        }
    }
    ::close(master);
    return 0;
}
