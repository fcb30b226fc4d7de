// Starts a program again and again and reports how long its splash was shown: the splash
// itself logs the time from its show event to its hiding (logging category "lmd.splash"),
// the benchmark collects it. Target: never under 2000 ms.
//
//   splash_bench [runs] [program]   (default 20 runs of LMD470CPS, found beside it)
//
// The programs run on Qt's offscreen platform unless QT_QPA_PLATFORM names another (run it
// under xvfb-run with QT_QPA_PLATFORM=xcb to include a window system). Settings, data and the
// single-instance lock live in a temporary folder; each program is ended once its splash is
// gone.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double TargetMs = 2000.0;
constexpr int StartTimeoutMs = 30000;

// The splash time of one start, or a negative value when the program did not report one.
double splashMs(const QString& program, const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("lmd.splash.info=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        env.insert(QString::fromLatin1(name), path);
    }

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError); // where the log goes
    process.start(program, {});
    if (!process.waitForStarted(StartTimeoutMs))
        return -1;
    static const QRegularExpression line(QStringLiteral("splash shown for ([0-9.]+) ms"));
    QByteArray err;
    double ms = -1;
    QDeadlineTimer deadline(StartTimeoutMs);
    while (ms < 0 && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(int(deadline.remainingTime()));
        err += process.readAll();
        const QRegularExpressionMatch m = line.match(QString::fromLocal8Bit(err));
        if (m.hasMatch())
            ms = m.captured(1).toDouble();
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString program =
        argc > 2 ? QString::fromLocal8Bit(argv[2])
                 : QCoreApplication::applicationDirPath() + QStringLiteral("/LMD470CPS");

    std::vector<double> shown;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir folder;
        const double ms = splashMs(program, folder.path());
        if (ms < 0) {
            std::fprintf(stderr, "start %d: %s reported no splash time\n", i + 1,
                         qPrintable(program));
            return 1;
        }
        shown.push_back(ms);
    }
    std::sort(shown.begin(), shown.end());
    const int shorter =
        int(std::count_if(shown.begin(), shown.end(), [](double ms) { return ms < TargetMs; }));
    std::printf("%-12s %5s %12s %12s %12s %14s\n", "program", "runs", "shortest ms", "median ms",
                "longest ms", "under 2000 ms");
    std::printf("%-12s %5d %12.3f %12.3f %12.3f %14d\n", qPrintable(QFileInfo(program).fileName()),
                runs, shown.front(), shown[shown.size() / 2], shown.back(), shorter);
    return shorter == 0 ? 0 : 1;
}
