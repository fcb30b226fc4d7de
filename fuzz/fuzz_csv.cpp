// A channel table of any bytes, imported as File > Import Channels and lmdtool import-csv
// import it, by each model. Built twice: fuzz_csv imports the whole input into each model's
// start-up configuration; fuzz_csv_image (FUZZ_CSV_IMAGE) takes the first 384 bytes as the
// configuration file and the rest as the table.
//
// An import that fails changes nothing; one that succeeds changes the image exactly when it
// says so, and both its export and the same table import again without an error and without a
// change.

#include "fuzz_support.h"

#include "exchange/channel_import.h"
#include "exchange/channel_table.h"
#include "exchange/csv_text.h"
#include "image/config_file.h"
#include "kits/model_kits.h"
#include "models/startup_image.h"

#include <cstddef>
#include <cstdint>

namespace {

void importInto(Document& doc, const QByteArray& csv) {
    const ChannelTable table = ModelKits::of(doc.profile()).channelTable();
    const DocumentState before = doc.state();
    const ChannelImport result = importChannelTable(doc, table, csv);
    for (const ImportNote& note : result.errors + result.warnings)
        note.text();
    if (!result.ok()) {
        Fuzz::check(!result.changed && doc.state() == before, "a failed import changes nothing");
        return;
    }
    Fuzz::check(result.changed == (doc.image != before.image),
                "an import changes the image exactly when it says so");
    Fuzz::check(result.changed || doc.state() == before, "an import without a change is none");
    Fuzz::check(doc.channelCount == result.channels, "the channel count is the table's rows");

    // What the import left is what the table says: its export and the same table import again
    // without an error and without a change.
    const DocumentState imported = doc.state();
    const ChannelImport exported = importChannelTable(doc, table, exportChannelTable(doc, table));
    if (!exported.ok())
        std::fprintf(stderr, "%s\n", qUtf8Printable(exported.errors.first().text()));
    Fuzz::check(exported.ok() && !exported.changed && doc.state() == imported,
                "the export of an import imports without a change");
    const ChannelImport again = importChannelTable(doc, table, csv);
    if (!again.ok())
        std::fprintf(stderr, "%s\n", qUtf8Printable(again.errors.first().text()));
    Fuzz::check(again.ok() && !again.changed && doc.state() == imported,
                "an import taken again imports without a change");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
#ifdef FUZZ_CSV_IMAGE
    if (bytes.size() < ConfigFile::FileSize)
        return 0;
    const QByteArray file = bytes.left(ConfigFile::FileSize);
    const QByteArray csv = bytes.mid(ConfigFile::FileSize);
#else
    const QByteArray& csv = bytes;
#endif
    CsvText::parse(csv);
    for (const ModelKit* kit : ModelKits::all()) {
        const ModelProfile* profile = &kit->profile;
#ifdef FUZZ_CSV_IMAGE
        const std::unique_ptr<Document> doc = Fuzz::openBytes(*profile, file);
        Fuzz::check(doc != nullptr, "a file of 384 bytes opens");
#else
        const auto doc = std::make_unique<Document>(*profile);
        buildStartupImage(*doc, profile->defaultBand);
#endif
        importInto(*doc, csv);
    }
    return 0;
}
