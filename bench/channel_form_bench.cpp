// Times the LMD-470 channel editor on a 20-channel image: opening it until its first paint
// (alone, and from the main window's menu into its child window), the re-fill of a row
// after a squelch change, and an undo or redo with the form open (the state put back and every
// row shown again). Prints the median and the spread of the runs in wall-clock time and
// the median CPU time of the process (the machine may be shared), and the memory one open form
// holds.
//
//   channel_form_bench [runs]      (default 20; QT_QPA_PLATFORM=offscreen runs it headless)
#include "analog/analog_channel_form.h"
#include "forms/prompter.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "shell/child_forms.h"
#include "shell/main_window.h"

#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

// Notes the first paint of a widget.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void waitForPaint(QWidget* form, PaintWatch& watch) {
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    form->removeEventFilter(&watch);
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Wall-clock and CPU time of one run.
class Clock {
public:
    Clock() : cpu_(cpuMs()) { wall_.start(); }
    double wall() const { return wall_.nsecsElapsed() / 1e6; }
    double cpu() const { return cpuMs() - cpu_; }

private:
    QElapsedTimer wall_;
    double cpu_;
};

struct Stats {
    double median, low, high;
};
Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}
void report(const char* what, const std::vector<double>& ms, const std::vector<double>& cpu) {
    const Stats s = stats(ms);
    std::printf("%-40s median %7.2f ms (min %6.2f, max %6.2f; CPU %6.2f ms; %zu runs)\n", what,
                s.median, s.low, s.high, stats(cpu).median, ms.size());
}

long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void twentyChannels(Document& doc) {
    buildStartupImage(doc, 3);
    doc.image.set(ImageOffset::NumChannels, 20);
    deriveImageCopies(doc);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    ScriptedPrompter prompter;

    // Alone: construction, fill, layout and the first paint.
    Document doc(analogKit().profile);
    twentyChannels(doc);
    std::vector<double> built, builtCpu, shown, shownCpu;
    for (int i = 0; i < runs + 2; ++i) { // two warm-up runs
        PaintWatch watch;
        const Clock clock;
        auto* form = new AnalogChannelForm(doc, prompter);
        const double wall = clock.wall(), cpu = clock.cpu();
        form->installEventFilter(&watch);
        form->show();
        waitForPaint(form, watch);
        if (i >= 2) {
            built.push_back(wall);
            builtCpu.push_back(cpu);
            shown.push_back(clock.wall());
            shownCpu.push_back(clock.cpu());
        }
        delete form;
        QApplication::processEvents();
    }
    report("form built and filled (no paint)", built, builtCpu);
    report("form shown (first paint)", shown, shownCpu);

    // What one more open form holds, with one open already (fonts and styles loaded).
    long formKiB = 0;
    {
        auto* first = new AnalogChannelForm(doc, prompter);
        first->show();
        QApplication::processEvents();
        const long before = residentKiB();
        auto* second = new AnalogChannelForm(doc, prompter);
        second->show();
        QApplication::processEvents();
        formKiB = residentKiB() - before;
        delete second;
        delete first;
    }

    // Re-fill after a squelch change: the row's three code lists refilled and reselected.
    {
        auto* form = new AnalogChannelForm(doc, prompter);
        form->show();
        QApplication::processEvents();
        std::vector<double> refill, refillCpu;
        for (int i = 0; i < runs; ++i) {
            const int k = i % 20;
            auto* squelch = form->findChild<QComboBox*>(QStringLiteral("cmbSquelch_%1").arg(k));
            auto* codes = form->findChild<QComboBox*>(QStringLiteral("cmbRX1Code_%1").arg(k));
            const Clock clock;
            squelch->setCurrentIndex(1); // CTCSS to DCS: 83 codes in three lists
            squelch->setCurrentIndex(0); // and back: 39 tones
            refill.push_back(clock.wall() / 2);
            refillCpu.push_back(clock.cpu() / 2);
            if (codes->count() != 39)
                std::printf("the code list was not refilled\n");
        }
        report("row re-fill after a squelch change", refill, refillCpu);
        delete form;
    }

    // From the menu of the real main window: the child window around the form, centring and
    // the first paint.
    {
        ProgramParts parts;
        parts.editors.channelData = AnalogChannelForm::create;
        MainWindow window(analogKit().profile, parts, prompter, portOpensEnvironment());
        window.show();
        window.startUp();
        twentyChannels(window.document());
        QAction* menu = window.findChild<QAction*>(QStringLiteral("mnuChanData"));
        std::vector<double> fromMenu, fromMenuCpu;
        for (int i = 0; i < runs + 2; ++i) {
            // The form of the last run goes first, so only the opening counts.
            window.closeChildForms();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const Clock clock;
            menu->trigger();
            QWidget* form = window.childForms().form(QStringLiteral("ChanData"));
            PaintWatch watch;
            form->installEventFilter(&watch);
            waitForPaint(form, watch);
            if (i >= 2) {
                fromMenu.push_back(clock.wall());
                fromMenuCpu.push_back(clock.cpu());
            }
        }
        report("Data > Frequencies to the painted form", fromMenu, fromMenuCpu);

        // One step, then undo and redo in turn with the form open.
        {
            EditScope step(window.document(), QStringLiteral("Home Ch"));
            window.document().image.set(ImageOffset::HomeChannel, 5);
        }
        QAction* undo = window.findChild<QAction*>(QStringLiteral("mnuUndo"));
        QAction* redo = window.findChild<QAction*>(QStringLiteral("mnuRedo"));
        std::vector<double> steps, stepsCpu;
        for (int i = 0; i < runs; ++i) {
            const Clock clock;
            undo->trigger();
            redo->trigger();
            steps.push_back(clock.wall() / 2);
            stepsCpu.push_back(clock.cpu() / 2);
        }
        if (window.document().image.at(ImageOffset::HomeChannel) != 5)
            std::printf("undo and redo did not take the step\n");
        report("undo or redo with the form open", steps, stepsCpu);
        window.closeChildForms();
    }
    std::printf("memory held by one open 20-row form: %ld KiB\n", formKiB);
    return 0;
}
