/*
 * Replaces a document's image, derives again what the bytes decide, reports the band the data
 * settles on and clears the undo history.
 */
#include "models/document_loader.h"

#include "image/config_file.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"

void deriveImageCopies(Document& doc) {
    doc.channelCount = doc.image.at(ImageOffset::NumChannels);
    // FullDuplex stays false on a model without a duplex build, whatever opFlags bit 5 holds.
    doc.fullDuplex =
        doc.profile().hasDuplexBuild && doc.image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex);
}

void loadImage(Document& doc, const QByteArray& bytes, BandRecovery form) {
    doc.image.loadBytes(bytes);
    doc.filePath.clear(); // the data no longer comes from that file; Open names its own
    deriveImageCopies(doc);
    doc.profile().bandPlan->bandFromImage(doc, form);
    doc.bandSettled();
    doc.clearEdits();
}

Result<> openConfiguration(Document& doc, const QString& path) {
    Result<QByteArray> file = ConfigFile::read(path);
    // A file that cannot be read returns here, before the image is touched.
    if (!file)
        return file.failure();
    loadImage(doc, file.value(), BandRecovery::File);
    // Set after loadImage(), which clears the path.
    doc.filePath = path;
    // Keeps these bytes as the saved ones and tells the history which of its steps now count as
    // saved.
    doc.markSaved();
    return done();
}

Result<std::unique_ptr<Document>> openConfiguration(const ModelProfile& profile,
                                                    const QString& path) {
    auto doc = std::make_unique<Document>(profile);
    // The startup image fills the document first, so a short file leaves startup bytes in the
    // rest; a failure drops the whole document.
    buildStartupImage(*doc, profile.defaultBand);
    if (Result<> opened = openConfiguration(*doc, path); !opened)
        return opened.failure();
    return Result<std::unique_ptr<Document>>(std::move(doc));
}
