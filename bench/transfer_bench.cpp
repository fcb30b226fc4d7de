// Times lmdtool read and write against radiosim pacing at the line speed, and compares them
// with the least time the line allows: every byte on the wire at 10 bits, plus the write's six
// pauses between block halves. Also reports the CPU time lmdtool used.
//
//   transfer_bench [runs]      (runs per case, default 3; binaries are found beside it)
#include "models/model_profile.h"

#include "analog/analog_kit.h"
#include "p25/p25_kit.h"
#include "run_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    // The tool's own settings stay out of the user's.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());

    std::printf("%-9s %-6s %9s %9s %9s %9s %7s %7s\n", "model", "op", "wall ms", "floor ms",
                "limit ms", "cpu ms", "cpu %", "result");
    int failures = 0;
    for (const ModelProfile* profile : {&analogKit().profile, &p25Kit().profile}) {
        const QString file = dir.filePath(QStringLiteral("bench.") + profile->fileExtension);
        QProcess radio;
        radio.start(bin + QStringLiteral("/lmd470-radiosim"),
                    {QStringLiteral("--model"), profile->cliName, QStringLiteral("--pace"),
                     QStringLiteral("--idle-timeout"), QStringLiteral("60")});
        if (!radio.waitForStarted(5000) || !radio.waitForReadyRead(5000)) {
            std::fprintf(stderr, "radiosim did not start\n");
            return 1;
        }
        const QString device = QString::fromLocal8Bit(radio.readLine()).trimmed();
        const double baud = profile->protocol.line().baud;
        // Read: command, echo and accept, 384 data bytes.
        const double readFloor = (1 + 2 + 384) * 10 * 1000.0 / baud;
        // Write: command, skipped byte and accept, 384 data bytes, 6 accepts, 2 final bytes,
        // and 6 pauses of 200 ms.
        const double writeFloor = (1 + 2 + 384 + 6 + 2) * 10 * 1000.0 / baud + 6 * 200.0;

        for (int i = 0; i < runs; ++i) {
            for (const bool read : {true, false}) {
                const QStringList args =
                    read ? QStringList{QStringLiteral("read"),
                                       QStringLiteral("--model"),
                                       profile->cliName,
                                       QStringLiteral("--port"),
                                       device,
                                       QStringLiteral("-o"),
                                       file,
                                       QStringLiteral("--yes")}
                         : QStringList{QStringLiteral("write"), QStringLiteral("--port"), device,
                                       QStringLiteral("--yes"), file};
                const ToolRun s = runTool(bin + QStringLiteral("/lmdtool"), args);
                const double floor = read ? readFloor : writeFloor;
                const double limit = floor * 1.05 + 50;
                const double cpuPct = s.wallMs > 0 ? 100.0 * s.cpuMs / s.wallMs : 0;
                const bool ok = s.status == 0 && s.wallMs <= limit && cpuPct < 2.0;
                failures += ok ? 0 : 1;
                std::printf("%-9s %-6s %9.1f %9.1f %9.1f %9.1f %7.2f %7s\n",
                            qPrintable(profile->radioName), read ? "read" : "write", s.wallMs,
                            floor, limit, s.cpuMs, cpuPct,
                            s.status != 0 ? "FAILED" : (ok ? "ok" : "slow"));
            }
        }
        radio.terminate();
        radio.waitForFinished(3000);
    }
    return failures == 0 ? 0 : 1;
}
