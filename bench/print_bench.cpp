// Times 'lmdtool print' of a 20-channel file as a whole process (start, fonts, layout, PDF,
// exit) for both models, and reports its CPU time and peak memory. Target: under 150 ms.
//
//   print_bench [runs]      (runs per model, default 20; lmdtool is found beside it)
#include "image/config_file.h"
#include "image/programming_image.h"
#include "models/model_profile.h"

#include "analog/analog_kit.h"
#include "p25/p25_kit.h"
#include "run_tool.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr double TargetMs = 150.0;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/lmdtool");
    QTemporaryDir dir;

    std::printf("%-9s %5s %10s %8s %8s %10s %9s %7s\n", "model", "runs", "median ms", "min ms",
                "max ms", "cpu ms", "peak MB", "result");
    int failures = 0;
    for (const ModelProfile* profile : {&analogKit().profile, &p25Kit().profile}) {
        // The edited fixture with all 20 channels shown.
        QFile fixture(QStringLiteral(LMD_FIXTURE_DIR "/edited.") + profile->fileExtension);
        if (!fixture.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(fixture.fileName()));
            return 1;
        }
        ProgrammingImage image;
        image.loadBytes(fixture.readAll());
        image.set(ImageOffset::NumChannels, 20);
        const QString file = dir.filePath(QStringLiteral("bench.") + profile->fileExtension);
        const QString out = dir.filePath(QStringLiteral("bench.pdf"));
        if (!ConfigFile::write(file, image).ok())
            return 1;

        const QStringList args{QStringLiteral("print"), file, QStringLiteral("-o"), out};
        runTool(tool, args); // the first run fills the font caches, as any earlier run would
        std::vector<double> wall;
        std::vector<double> cpu;
        long peakKb = 0;
        bool allOk = true;
        for (int i = 0; i < runs; ++i) {
            const ToolRun s = runTool(tool, args);
            allOk = allOk && s.status == 0;
            wall.push_back(s.wallMs);
            cpu.push_back(s.cpuMs);
            peakKb = std::max(peakKb, s.peakKb);
        }
        const double med = median(wall);
        const bool ok = allOk && med < TargetMs;
        failures += ok ? 0 : 1;
        std::printf("%-9s %5d %10.1f %8.1f %8.1f %10.1f %9.1f %7s\n",
                    qPrintable(profile->radioName), runs, med,
                    *std::min_element(wall.begin(), wall.end()),
                    *std::max_element(wall.begin(), wall.end()), median(cpu), peakKb / 1024.0,
                    !allOk ? "FAILED" : (ok ? "ok" : "slow"));
    }
    return failures == 0 ? 0 : 1;
}
