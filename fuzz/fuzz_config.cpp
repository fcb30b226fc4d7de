// A configuration file of any bytes, opened by each model as lmdtool and the programs open it,
// then everything that reads it: 'show' (JSON and table), both editors' rows before and after
// their opening repairs, the printout's data, 'diff' against the default, and the CSV export,
// which must import again into the same configuration without an error and without a change.

#include "fuzz_support.h"

#include "analog/analog_channel_rows.h"
#include "cli/config_diff.h"
#include "cli/config_report.h"
#include "cli/model_parts.h"
#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "models/startup_image.h"
#include "p25/p25_channel_rows.h"
#include "service/memory_dump.h"

#include <QDateTime>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

namespace {

QVector<QVector<ShownCell>> shownRows(const Document& doc) {
    QVector<QVector<ShownCell>> rows;
    for (int k = 0; k < ImageOffset::RecordCount; ++k) {
        if (doc.profile().model == Model::Lmd470) {
            const AnalogRow row = analogRow(doc, k);
            rows << QVector<ShownCell>(row.begin(), row.end());
        } else {
            const P25Row row = p25Row(doc, k);
            rows << QVector<ShownCell>(row.begin(), row.end());
        }
    }
    return rows;
}

void applyEditorOpening(Document& doc) {
    if (doc.profile().model == Model::Lmd470)
        applyAnalogEditorOpening(doc);
    else
        applyP25EditorOpening(doc);
}

void readConfiguration(const ModelProfile& profile, const QByteArray& bytes) {
    const std::unique_ptr<Document> doc = Fuzz::openBytes(profile, bytes);
    if (!doc)
        return;
    const ModelParts& parts = modelParts(profile);

    // All 20 records: the rows in use are the same code.
    const QJsonObject report = configReport(*doc, true);
    QJsonDocument(report).toJson();
    configReportText(report, profile);
    parts.printReport(*doc, QDateTime(QDate(2026, 5, 4), QTime(14, 7)));
    MemoryDump::rows(doc->image);
    if (parts.txOffset)
        parts.txOffset(*doc);

    Document fresh(profile);
    buildStartupImage(fresh, profile.defaultBand);
    const ConfigDiff diff = diffConfigurations(fresh, *doc);
    diffText(diff);
    diffJson(diff);
    Fuzz::check(fresh.image == doc->image || !diff.equal(), "diff sees every changed byte");

    // The rows show the editor's repairs already: opening the editor, which writes them, changes
    // nothing that is shown, and a second opening writes nothing more.
    const QVector<QVector<ShownCell>> before = shownRows(*doc);
    Document opened = *doc;
    applyEditorOpening(opened);
    Fuzz::check(shownRows(opened) == before, "the rows show the editor's opening repairs");
    const ProgrammingImage repaired = opened.image;
    applyEditorOpening(opened);
    Fuzz::check(opened.image == repaired, "a second opening repairs nothing");

    // Export, then import into the same configuration: the same bytes.
    const QByteArray csv = exportChannelTable(*doc, parts.channelTable);
    Document imported = *doc;
    const ChannelImport result = importChannelTable(imported, parts.channelTable, csv);
    if (!result.ok())
        std::fprintf(stderr, "%s\n", qUtf8Printable(result.errors.first().text()));
    Fuzz::check(result.ok(), "a configuration's own export imports");
    if (doc->channelCount == doc->shownRowCount())
        Fuzz::check(!result.changed && imported.image == doc->image,
                    "a configuration's own export changes nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const ModelProfile* profile : Fuzz::Models)
        readConfiguration(*profile, bytes);
    return 0;
}
