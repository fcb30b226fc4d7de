// Times the channel table's way through CSV in one process, 20 channels of each model: the
// export, an import that enters every enabled cell of every row through the editor's rules
// (into the start-up image of the band), and an import of the same table that changes nothing.
// Median of the runs, in milliseconds.
//
// Then 'lmdtool import-csv' as a whole process on tables no technician writes, each close to
// the 1 MiB a table file may have: its wall time and peak memory (median run), to show that
// nothing in the reader or the import grows faster than the file.
//
//   channel_csv_bench [runs]      (default 50; lmdtool is found beside it)
#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "models/band_plan.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

#include "analog/analog_kit.h"
#include "exchange/csv_text.h"
#include "exchange/table_file.h"
#include "image/code_tables.h"
#include "image/config_file.h"
#include "p25/p25_kit.h"
#include "run_tool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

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

// The table of a 450-490 MHz start-up image with 20 rows, every cell that the rows leave
// enabled changed: DCS codes with dual tone, PL encode, another lock tone and courtesy beep.
QByteArray everyCellChanged(const Document& fresh) {
    Document rows = fresh;
    rows.image.set(ImageOffset::NumChannels, 20);
    rows.channelCount = 20;
    CsvText::Table table = CsvText::parse(exportChannelTable(rows, analogKit().channelTable()));
    QVector<QStringList> records{table.records[0].fields};
    for (int k = 0; k < 20; ++k) {
        QStringList f = table.records[k + 1].fields;
        const QString& second = CodeTables::dcs()[k + 30];
        f[1] = QString::number(451 + k * 0.5, 'f', 5);
        f[2] = QString::number(456 + k * 0.5, 'f', 5);
        f[3] = QStringLiteral("DCS");
        f[4] = CodeTables::dcs()[k];
        f[5] = f[6] = second;
        f[7] = CodeTables::lockTonesAnalog()[(k + 1) % 4];
        f[8] = f[10] = f[12] = QStringLiteral("Y"); // PL encode, dual tone, courtesy beep
        records << f;
    }
    return CsvText::write(records);
}

// lmdtool import-csv of odd tables of about 1 MiB each, and of one just over the limit.
int hostileTables(int runs) {
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/lmdtool");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.L47"));
    Document doc = fixture(analogKit().profile, "edited.L47");
    if (!ConfigFile::write(file, doc.image).ok())
        return 1;
    const QByteArray table = exportChannelTable(doc, analogKit().channelTable());
    const int room = int(TableFile::MaxBytes) - int(table.size());
    const QList<QByteArray> lines = table.split('\n');
    QByteArray longCell = lines[0] + '\n' + lines[1] + '\n';
    longCell.replace(",67.0,", "," + QByteArray(room - 64, '6') + ",");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QList<Case> cases{
        {"the table", table},
        {"blank lines", table + QByteArray(room, '\n')},
        {"one long cell", longCell},
        {"empty heading columns", QByteArray(room, ',') + '\n' + lines[1] + '\n'},
        {"unknown headings", QByteArray(room, 'x').replace("xx", "x,") + '\n'},
        {"one-cell rows", table + QByteArray(room, '\n').replace("\n\n", "1\n")},
        {"over the limit", table + QByteArray(int(TableFile::MaxBytes), '\n')},
    };
    std::printf("\nlmdtool import-csv, median of %d runs:\n%-22s %9s %10s %9s %7s\n", runs, "table",
                "bytes", "wall ms", "peak MB", "exit");
    for (const Case& c : cases) {
        const QString csv = dir.filePath(QStringLiteral("bench.csv"));
        if (!ConfigFile::writeBytes(csv, c.bytes).ok())
            return 1;
        const QStringList args{QStringLiteral("import-csv"), file, csv, QStringLiteral("-o"),
                               dir.filePath(QStringLiteral("out.L47"))};
        std::vector<ToolRun> all;
        for (int i = 0; i < runs; ++i)
            all.push_back(runTool(tool, args, true));
        std::sort(all.begin(), all.end(),
                  [](const ToolRun& a, const ToolRun& b) { return a.wallMs < b.wallMs; });
        const ToolRun& m = all[all.size() / 2];
        std::printf("%-22s %9lld %10.1f %9.1f %7d\n", c.name,
                    static_cast<long long>(c.bytes.size()), m.wallMs, m.peakKb / 1024.0, m.status);
    }
    return 0;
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
    for (const Case& c : {Case{analogKit().profile, "edited.L47", analogKit().channelTable()},
                          Case{p25Kit().profile, "edited.D47", p25Kit().channelTable()}}) {
        const Document source = fixture(c.profile, c.fixture);
        std::vector<double> exportMs, enterMs, sameMs;
        QByteArray csv;
        bool ok = true;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            csv = exportChannelTable(source, c.table);
            exportMs.push_back(t.nsecsElapsed() / 1e6);

            if (&c.profile == &analogKit().profile) {
                Document fresh(c.profile);
                buildStartupImage(fresh, source.band.bandIndex);
                const QByteArray changed = everyCellChanged(fresh);
                t.restart();
                ok = importChannelTable(fresh, c.table, changed).ok() && ok;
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
    return hostileTables(std::max(1, runs / 10));
}
