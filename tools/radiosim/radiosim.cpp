// lmd470-radiosim: answers on a pseudo-terminal as an LMD-470 (simplex or full-duplex build) or an
// LMD-D470 would, so the programs can be tried and tested without a radio. The first line on
// stdout is the device to point the programs at.
//
// It is as strict as a real radio where a pseudo-terminal lets it see: bytes sent at another
// line speed than the model's are noise to it, and a write block whose second half starts less
// than 200 ms after the first half has left the line is refused. Faults make it answer late
// (inside or beyond the program's limits), send stray bytes, flood the line, or hang up
// mid-transfer.
#include "image/config_file.h"
#include "image/programming_image.h"
#include "kits/model_kits.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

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

constexpr uint8_t Accept = ProtocolProfile::Accept;
constexpr uint8_t Refused = ProtocolProfile::Refused;
constexpr uint8_t WrongAnswer = 0x15;
// The quiet line the radio needs between the two halves of a write block.
constexpr qint64 HalfPauseNs = 200LL * 1000000;

struct Faults {
    bool silence = false;     // no answer to any command
    bool wrongAnswer = false; // 0x15 instead of the answer
    bool stray = false;       // stray bytes on the line before the answer to a command
    int lateMs = 800;         // how late the late faults below come
    bool lateAnswer = false;  // the answer to a command comes late
    int lateByte = -1;        // read: this data byte comes late
    int lateAccept = -1;      // write: the accept of this block comes late
    bool lateFinal = false;   // write: the two final bytes come late
    int stopAt = -1;          // read: only this many data bytes, then nothing
    int hangUpAfter = -1;     // the line goes dead after this many data bytes (either way)
    bool badChecksum = false; // read: byte 383 wrong; write: wrong final checksum
    int blockNak = -1;        // write: this block answered 0x15
    int blockSilent = -1;     // write: this block not answered
    int blockFlood = -1;      // write: this block answered by 0x06 without end
    bool finalShort = false;  // write: only the first of the two final bytes
};

// The termios speed constant of a line speed; 0 for one the radio cannot have.
speed_t speedConstant(qint32 baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return 0;
    }
}

qint32 baudOf(speed_t speed) {
    for (qint32 baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) {
        if (speedConstant(baud) == speed)
            return baud;
    }
    return 0;
}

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
          faults_(faults), line_(profile.protocol.line()) {
        if (pace)
            byteNs_ = line_.characterNs();
    }

    ProgrammingImage memory;
    int sessions = 0;

    // A new connection starts from the idle state, whatever the last one left behind.
    void reset() {
        writing_ = false;
        received_.clear();
        wrongSpeedLogged_ = false;
    }

    // The line went dead on purpose (the hang-up fault): the radio is gone.
    bool hungUp() const { return hungUp_; }
    // Between transfers: no write is taking blocks.
    bool idle() const { return !writing_; }

    void take(const QByteArray& chunk) {
        const qint64 readAt = nowNs();
        if (!lineSpeedRight())
            return;
        for (char c : chunk) {
            if (hungUp_)
                return;
            // With pacing, a byte is only "here" once it has crossed the line.
            qint64 startedAt = readAt;
            if (byteNs_ > 0) {
                lineFreeAt_ = nextSlot(readAt);
                startedAt = lineFreeAt_ - byteNs_;
                sleepUntilNs(lineFreeAt_);
            }
            const qint64 endedAt = byteNs_ > 0 ? lineFreeAt_ : readAt;
            if (writing_)
                takeWriteByte(static_cast<uint8_t>(c), startedAt, endedAt);
            else
                takeCommand(static_cast<uint8_t>(c));
        }
    }

private:
    // A radio at 9600 bit/s hears bytes sent at 19200 as noise. A pseudo-terminal keeps the
    // speed the program set (though not its framing), so that much can be checked.
    bool lineSpeedRight() {
        termios tio{};
        if (tcgetattr(master_, &tio) != 0)
            return true;
        const speed_t speed = cfgetispeed(&tio);
        if (speed == speedConstant(line_.baud))
            return true;
        if (!wrongSpeedLogged_) {
            wrongSpeedLogged_ = true;
            log(QStringLiteral("line set to %1 bit/s, the radio listens at %2: bytes ignored")
                    .arg(baudOf(speed))
                    .arg(line_.baud));
        }
        return false;
    }

    void hangUp(const QString& why) {
        log(QStringLiteral("hung up ") + why);
        hungUp_ = true;
    }

    void sleepMs(int ms) { sleepUntilNs(nowNs() + qint64(ms) * 1000000); }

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
        if (faults_.stray) {
            send({0x00, 0xFF});
            log(QStringLiteral("stray bytes before the answer"));
        }
        if (faults_.wrongAnswer) {
            send({WrongAnswer});
            return false;
        }
        if (faults_.lateAnswer) {
            sleepMs(faults_.lateMs);
            log(QStringLiteral("answer %1 ms late").arg(faults_.lateMs));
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
            !faults_.wrongAnswer && !faults_.stray) {
            send({Refused});
            log(QStringLiteral("refused: data of the other build"));
            return;
        }
        // The analog radio answers simplex data with 0x01 and echoes the others.
        const uint8_t first = (p.writeRefusalByMode && simplexCmd) ? 0x01 : command;
        if (answerCommand(first)) {
            writing_ = true;
            received_.clear();
            halfTooSoon_ = false;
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
            if (i == faults_.hangUpAfter) {
                hangUp(QStringLiteral("after sending %1 bytes").arg(i));
                return;
            }
            if (i == faults_.lateByte) {
                sleepMs(faults_.lateMs);
                log(QStringLiteral("data byte %1 %2 ms late").arg(i).arg(faults_.lateMs));
            }
            sendByte(static_cast<uint8_t>(bytes.at(i)));
        }
        log(QStringLiteral("sent %1 bytes").arg(bytes.size()));
    }

    // startedAt / endedAt: when the byte began and finished crossing the line.
    void takeWriteByte(uint8_t b, qint64 startedAt, qint64 endedAt) {
        received_.append(static_cast<char>(b));
        const int block = (received_.size() - 1) / 64;
        const int inBlock = (received_.size() - 1) % 64;
        if (inBlock == 31)
            firstHalfEnded_ = endedAt;
        if (inBlock == 32) {
            const qint64 quiet = startedAt - firstHalfEnded_;
            log(QStringLiteral("block %1: second half %2 ms after the first")
                    .arg(block)
                    .arg(double(quiet) / 1e6, 0, 'f', 1));
            if (quiet < HalfPauseNs)
                halfTooSoon_ = true;
        }
        if (received_.size() == faults_.hangUpAfter) {
            hangUp(QStringLiteral("after receiving %1 bytes").arg(received_.size()));
            writing_ = false;
            return;
        }
        if (inBlock != 63)
            return;
        if (halfTooSoon_) {
            // The radio was still taking in the first half: the block is garbled.
            send({WrongAnswer});
            log(QStringLiteral("block %1 refused: its halves were less than 200 ms apart")
                    .arg(block));
            writing_ = false;
            return;
        }
        if (block == faults_.blockSilent) {
            log(QStringLiteral("block %1 not answered").arg(block));
            writing_ = false;
            return;
        }
        if (block == faults_.blockFlood) {
            flood(block);
            writing_ = false;
            return;
        }
        if (block == faults_.blockNak) {
            send({WrongAnswer});
            log(QStringLiteral("block %1 answered 0x15").arg(block));
            writing_ = false;
            return;
        }
        if (block == faults_.lateAccept) {
            sleepMs(faults_.lateMs);
            log(QStringLiteral("block %1 accepted %2 ms late").arg(block).arg(faults_.lateMs));
        }
        send({Accept});
        if (received_.size() < ProgrammingImage::RadioBytes)
            return;
        writing_ = false;
        // Stored before the final answer, so whoever hears the answer finds the file complete.
        memory.loadBytes(received_);
        log(QStringLiteral("received 384 bytes"));
        if (!memoryFile_.isEmpty()) {
            const Result<> saved = ConfigFile::writeBytes(memoryFile_, received_);
            if (!saved)
                log(QStringLiteral("cannot save memory: ") + saved.error());
        }
        ProgrammingImage image;
        image.loadBytes(received_);
        const uint8_t sum = uint8_t(image.checksum() + (faults_.badChecksum ? 1 : 0));
        if (faults_.lateFinal) {
            sleepMs(faults_.lateMs);
            log(QStringLiteral("final bytes %1 ms late").arg(faults_.lateMs));
        }
        if (faults_.finalShort)
            send({Accept});
        else
            send({Accept, sum});
    }

    // Accept bytes as fast as the line takes them, until the program lets go of the port.
    void flood(int block) {
        log(QStringLiteral("block %1 answered by a flood of 0x06").arg(block));
        // A blocking write would wait for room even after the program has closed the port.
        const int flags = fcntl(master_, F_GETFL);
        fcntl(master_, F_SETFL, flags | O_NONBLOCK);
        const QByteArray chunk(256, static_cast<char>(Accept));
        qint64 total = 0;
        while (!stopRequested) {
            pollfd pfd{master_, POLLOUT, 0};
            if (poll(&pfd, 1, 100) < 0 && errno != EINTR)
                break;
            if (pfd.revents & (POLLHUP | POLLERR))
                break;
            if (!(pfd.revents & POLLOUT))
                continue;
            const ssize_t n = ::write(master_, chunk.constData(), size_t(chunk.size()));
            if (n > 0)
                total += n;
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
        }
        fcntl(master_, F_SETFL, flags);
        log(QStringLiteral("flood ended after %1 bytes").arg(total));
    }

    void log(const QString& text) {
        QTextStream(stderr) << "lmd470-radiosim: " << text << Qt::endl;
    }

    int master_;
    const ModelProfile& profile_;
    bool duplexBuild_;
    QString memoryFile_;
    Faults faults_;
    LineSettings line_;
    qint64 byteNs_ = 0;
    qint64 lineFreeAt_ = 0;
    bool writing_ = false;
    QByteArray received_;
    qint64 firstHalfEnded_ = 0;
    bool halfTooSoon_ = false;
    bool wrongSpeedLogged_ = false;
    bool hungUp_ = false;
};

// How long an ending radio waits for the program to let go of the port.
constexpr qint64 LingerNs = 5LL * 1000000000;

// Closing the pseudo-terminal hangs up the line, and the program would lose what it has not
// read yet. So the last answer is let out first, and the radio waits until the program closes
// the port (it does after every transfer), within reason. What the program sends meanwhile is
// not heard.
void drainLine(int master) {
    while (tcdrain(master) != 0 && errno == EINTR && !stopRequested) {
    }
    const qint64 deadline = nowNs() + LingerNs;
    while (!stopRequested && nowNs() < deadline) {
        pollfd pfd{master, POLLIN, 0};
        if (poll(&pfd, 1, 50) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (pfd.revents & POLLIN) {
            char buf[512];
            if (::read(master, buf, sizeof buf) > 0)
                continue;
            return;
        }
        if (pfd.revents & (POLLHUP | POLLERR))
            return;
    }
}

int intValue(const QCommandLineParser& parser, const QString& name, int fallback) {
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int v = parser.value(name).toInt(&ok);
    if (!ok || v < 0) {
        QTextStream(stderr) << "lmd470-radiosim: --" << name << " needs a number" << Qt::endl;
        std::exit(2);
    }
    return v;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lmd470-radiosim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LMD_PROJECT_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated LMD-470 / LMD-472 / LMD-D470 on a pseudo-terminal. The first "
                       "line printed is the device to use as the programming port."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("model"), QStringLiteral("lmd470 (default) or lmdd470."),
         QStringLiteral("model"), QStringLiteral("lmd470")},
        {QStringLiteral("duplex"), QStringLiteral("Be the full-duplex build (LMD-472).")},
        {QStringLiteral("memory"),
         QStringLiteral("Configuration file: loaded at start when it exists, saved after every "
                        "accepted write."),
         QStringLiteral("file")},
        {QStringLiteral("pace"), QStringLiteral("Take and send bytes at the line speed.")},
        {QStringLiteral("exit-after"),
         QStringLiteral("Exit after n commands, once the last transfer is over and the program "
                        "has closed the port (at most 5 s later)."),
         QStringLiteral("n")},
        {QStringLiteral("idle-timeout"),
         QStringLiteral("Exit after this many seconds without a byte from the program."),
         QStringLiteral("s")},
        {QStringLiteral("silence"), QStringLiteral("Fault: never answer a command.")},
        {QStringLiteral("wrong-answer"), QStringLiteral("Fault: answer commands with 0x15.")},
        {QStringLiteral("stray"),
         QStringLiteral("Fault: stray bytes (0x00 0xFF) on the line before each answer.")},
        {QStringLiteral("late-ms"),
         QStringLiteral("How late the late faults come, in ms (default 800)."),
         QStringLiteral("ms")},
        {QStringLiteral("late-answer"), QStringLiteral("Fault: the answer to a command is late.")},
        {QStringLiteral("late-byte"), QStringLiteral("Fault (read): data byte n comes late."),
         QStringLiteral("n")},
        {QStringLiteral("late-accept"),
         QStringLiteral("Fault (write): the accept of block b comes late."), QStringLiteral("b")},
        {QStringLiteral("late-final"),
         QStringLiteral("Fault (write): the two final bytes come late.")},
        {QStringLiteral("stop-at"),
         QStringLiteral("Fault (read): send only n data bytes, never the rest."),
         QStringLiteral("n")},
        {QStringLiteral("hang-up-after"),
         QStringLiteral("Fault: hang up the line (exit) after n data bytes sent (read) or "
                        "received (write)."),
         QStringLiteral("n")},
        {QStringLiteral("bad-checksum"),
         QStringLiteral("Fault: wrong checksum in byte 383 (read) or in the final answer "
                        "(write).")},
        {QStringLiteral("block-nak"), QStringLiteral("Fault (write): answer block b with 0x15."),
         QStringLiteral("b")},
        {QStringLiteral("block-silent"), QStringLiteral("Fault (write): do not answer block b."),
         QStringLiteral("b")},
        {QStringLiteral("block-flood"),
         QStringLiteral("Fault (write): answer block b with 0x06 bytes without end, as fast as "
                        "the line takes them."),
         QStringLiteral("b")},
        {QStringLiteral("final-short"),
         QStringLiteral("Fault (write): send only the first of the two final bytes.")},
    });
    parser.process(app);

    const ModelKit* kit = ModelKits::byCliName(parser.value(QStringLiteral("model")));
    const ModelProfile* profile = kit ? &kit->profile : nullptr;
    if (!profile) {
        QTextStream(stderr) << "lmd470-radiosim: unknown model "
                            << parser.value(QStringLiteral("model")) << Qt::endl;
        return 2;
    }
    const bool duplexBuild = parser.isSet(QStringLiteral("duplex"));
    if (duplexBuild && !profile->protocol.writeRefusalByMode) {
        QTextStream(stderr) << "lmd470-radiosim: --duplex is a build of the LMD-470 only"
                            << Qt::endl;
        return 2;
    }
    Faults faults;
    faults.silence = parser.isSet(QStringLiteral("silence"));
    faults.wrongAnswer = parser.isSet(QStringLiteral("wrong-answer"));
    faults.stray = parser.isSet(QStringLiteral("stray"));
    faults.lateMs = intValue(parser, QStringLiteral("late-ms"), 800);
    faults.lateAnswer = parser.isSet(QStringLiteral("late-answer"));
    faults.lateByte = intValue(parser, QStringLiteral("late-byte"), -1);
    faults.lateAccept = intValue(parser, QStringLiteral("late-accept"), -1);
    faults.lateFinal = parser.isSet(QStringLiteral("late-final"));
    faults.stopAt = intValue(parser, QStringLiteral("stop-at"), -1);
    faults.hangUpAfter = intValue(parser, QStringLiteral("hang-up-after"), -1);
    faults.badChecksum = parser.isSet(QStringLiteral("bad-checksum"));
    faults.blockNak = intValue(parser, QStringLiteral("block-nak"), -1);
    faults.blockSilent = intValue(parser, QStringLiteral("block-silent"), -1);
    faults.blockFlood = intValue(parser, QStringLiteral("block-flood"), -1);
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
        std::perror("lmd470-radiosim: pseudo-terminal");
        return 1;
    }
    const char* slaveName = ptsname(master);
    if (!slaveName) {
        std::perror("lmd470-radiosim: ptsname");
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
        const Result<QByteArray> file = ConfigFile::read(memoryFile);
        if (file) {
            radio.memory.loadBytes(file.value().left(ProgrammingImage::RadioBytes));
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
    QTextStream(stderr) << "lmd470-radiosim: " << profile->radioName
                        << (duplexBuild ? " (LMD-472)" : "") << " on " << slavePath << Qt::endl;

    qint64 lastActivity = nowNs();
    bool connected = false;
    while (!stopRequested && !radio.hungUp()) {
        if (exitAfter > 0 && radio.sessions >= exitAfter && radio.idle()) {
            drainLine(master);
            break;
        }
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
