// Times the channel table's way through CSV in one process, 20 channels of each model: the
// export, an import that enters every cell of every row through the editor's rules (into the
// start-up image of the band), and an import of the same table that changes nothing. Median of
// the runs, in milliseconds.
//
//   channel_csv_bench [runs]      (default 50)
#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "image/band_plan.h"
#include "image/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A document as the program holds it after opening the fixture, with all 20 channels shown.
Document fixture(const ModelProfile& profile, const char* name) {
    Document doc(profile);
    buildStartupImage(doc, profile.defaultBand);
    QFile file(QStringLiteral(LMD_FIXTURE_DIR "/") + QLatin1String(name));
    if (file.open(QIODevice::ReadOnly))
        loadImage(doc, file.readAll(), BandRecovery::File);
    doc.image.set(ImageOffset::NumChannels, 20);
    doc.channelCount = 20;
    return doc;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    struct Case {
        const ModelProfile& profile;
        const char* fixture;
        const ChannelTable& table;
    };
    // The LMD-D470 fixture holds two rows outside its band that no entry makes: its table goes
    // only into itself; the LMD-470 one also into a start-up image.
    for (const Case& c : {Case{ModelProfile::lmd470(), "edited.L47", analogChannelTable()},
                          Case{ModelProfile::lmdd470(), "edited.D47", p25ChannelTable()}}) {
        const Document source = fixture(c.profile, c.fixture);
        std::vector<double> exportMs, enterMs, sameMs;
        QByteArray csv;
        bool ok = true;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            csv = exportChannelTable(source, c.table);
            exportMs.push_back(t.nsecsElapsed() / 1e6);

            if (c.profile.model == Model::Lmd470) {
                Document fresh(c.profile);
                buildStartupImage(fresh, source.band.bandIndex);
                t.restart();
                ok = importChannelTable(fresh, c.table, csv).ok() && ok;
                enterMs.push_back(t.nsecsElapsed() / 1e6);
            }

            Document same = source;
            t.restart();
            ok = importChannelTable(same, c.table, csv).ok() && ok;
            sameMs.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("%s, 20 channels, median of %d: export %.2f ms", qPrintable(c.profile.appTitle),
                    runs, median(exportMs));
        if (!enterMs.empty())
            std::printf(", import entering every cell %.2f ms", median(enterMs));
        std::printf(", import of the same table %.2f ms%s\n", median(sameMs),
                    ok ? "" : " (AN IMPORT FAILED)");
    }
    return 0;
}
