// Times opening the LMD-D470 channel editor on a 20-channel image (even rows analog, odd rows
// P25): construction, fill and the first paint, as the channel-data command does it. Reports
// the first opening (fonts and styles loaded) and the median of the following openings, and
// the memory the program holds.
//
//   p25_form_bench [openings]      (default 20; runs offscreen unless a platform is given)
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_channel_form.h"
#include "p25/p25_channel_record.h"
#include "support/kits.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Resident and peak memory of this process in kB, from /proc.
std::pair<long, long> memoryKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    long rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').first().toLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return {rss, peak};
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

struct Opening {
    double wallMs;
    double cpuMs; // this thread's CPU time: steady when other programs load the machine
};

Opening openOnce(Document& doc, Prompter& prompter) {
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMs();
    auto* form = new P25ChannelForm(doc, prompter);
    form->show();
    QApplication::processEvents(); // layout and the first paint
    const Opening opening{timer.nsecsElapsed() / 1e6, cpuMs() - cpuStart};
    delete form;
    QApplication::processEvents();
    return opening;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int openings = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    Document doc(p25Kit().profile);
    buildStartupImage(doc, 4);
    doc.image.set(ImageOffset::NumChannels, 20);
    deriveImageCopies(doc);
    for (int k = 1; k < 20; k += 2) {
        P25ChannelRecord rec(doc.image, k);
        rec.setApco(true);
        rec.setNac(P25ChannelRecord::TxCode, QStringLiteral("296"));
        rec.setNac(P25ChannelRecord::Rx1Code, QStringLiteral("293"));
        rec.setNac(P25ChannelRecord::Rx2Code, QStringLiteral("505"));
        rec.setEmergency(k % 4 == 1);
        rec.setEncrypt(k % 4 == 3);
    }
    ScriptedPrompter prompter;

    const auto before = memoryKb();
    const Opening first = openOnce(doc, prompter);
    std::vector<double> wall, cpu;
    for (int i = 0; i < openings; ++i) {
        const Opening o = openOnce(doc, prompter);
        wall.push_back(o.wallMs);
        cpu.push_back(o.cpuMs);
    }
    const auto after = memoryKb();
    std::printf("LMD-D470 channel editor, 20 channels (10 analog, 10 P25)\n");
    std::printf("first opening      %7.1f ms wall, %.1f ms CPU\n", first.wallMs, first.cpuMs);
    std::printf("median of %2d       %7.1f ms wall (min %.1f, max %.1f), %.1f ms CPU\n", openings,
                median(wall), *std::min_element(wall.begin(), wall.end()),
                *std::max_element(wall.begin(), wall.end()), median(cpu));
    std::printf("memory             %ld kB resident after, %ld kB before, peak %ld kB\n",
                after.first, before.first, after.second);
    return 0;
}
