// A configuration file of any bytes, opened by each model as lmdtool and the programs open it,
// then everything that reads it: 'show' (JSON and table), both editors' rows before and after
// their opening repairs, the printout's data, 'diff' against the default, and the CSV export,
// which must import again into the same configuration without an error and without a change.

#include "fuzz_support.h"

#include "compare/config_diff.h"
#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "kits/model_kits.h"
#include "model_kit/config_report.h"
#include "models/startup_image.h"
#include "service/memory_dump.h"

#include <QDateTime>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

namespace {

QVector<ChannelRow> shownRows(const Document& doc) {
    Document copy = doc;
    const std::unique_ptr<ChannelRules> rules = ModelKits::of(doc.profile()).channelRules(copy);
    QVector<ChannelRow> rows;
    for (int k = 0; k < ImageOffset::RecordCount; ++k)
        rows << rules->openedRow(k);
    return rows;
}

void applyEditorOpening(Document& doc) {
    ModelKits::of(doc.profile()).channelRules(doc)->openEditor();
}

void readConfiguration(const ModelProfile& profile, const QByteArray& bytes) {
    const std::unique_ptr<Document> doc = Fuzz::openBytes(profile, bytes);
    if (!doc)
        return;
    const ModelKit& kit = ModelKits::of(profile);

    // All 20 records: the rows in use are the same code.
    const QJsonObject report = configReport(kit, *doc, true);
    QJsonDocument(report).toJson();
    configReportText(kit, report);
    kit.printReport(*doc, QDateTime(QDate(2026, 5, 4), QTime(14, 7)));
    MemoryDump::rows(doc->image);
    // The check reads any configuration without changing it, and places each problem.
    const DocumentState unchecked = doc->state();
    const bool savedBefore = doc->dataSaved;
    const ConfigCheck check = kit.check(*doc);
    Fuzz::check(doc->state() == unchecked && doc->rowStates == unchecked.rowStates &&
                    doc->dataSaved == savedBefore,
                "the check only reads");
    for (const ConfigProblem& p : check.problems) {
        p.line();
        Fuzz::check(!p.control.isEmpty() && !p.message.isEmpty() &&
                        (p.channel == 0 || (p.channel <= doc->shownRowCount() && p.column >= 0)),
                    "each problem names its place and what is wrong");
    }
    if (kit.dialogValue.name)
        kit.dialogValue.text(*doc);

    Document fresh(profile);
    buildStartupImage(fresh, profile.defaultBand);
    const ConfigDiff diff = diffConfigurations(kit, fresh, *doc);
    diffText(diff);
    diffJson(diff);
    Fuzz::check(fresh.image == doc->image || !diff.equal(), "diff sees every changed byte");

    // The rows show the editor's repairs already: opening the editor, which writes them, changes
    // nothing that is shown, and a second opening writes nothing more.
    const QVector<ChannelRow> before = shownRows(*doc);
    Document opened = *doc;
    applyEditorOpening(opened);
    Fuzz::check(shownRows(opened) == before, "the rows show the editor's opening repairs");
    const ProgrammingImage repaired = opened.image;
    applyEditorOpening(opened);
    Fuzz::check(opened.image == repaired, "a second opening repairs nothing");

    // Export, then import into the same configuration: the same bytes.
    const QByteArray csv = exportChannelTable(*doc, kit.channelTable());
    Document imported = *doc;
    const ChannelImport result = importChannelTable(imported, kit.channelTable(), csv);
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
    for (const ModelKit* kit : ModelKits::all())
        readConfiguration(kit->profile, bytes);
    return 0;
}
