#include "models/document_loader.h"

#include "models/document.h"
#include "models/model_profile.h"

void deriveImageCopies(Document& doc) {
    doc.channelCount = doc.image.at(ImageOffset::NumChannels);
    doc.fullDuplex =
        doc.profile().hasDuplexBuild && doc.image.bit(ImageOffset::OpFlags, OpFlag::FullDuplex);
}

void loadImage(Document& doc, const QByteArray& bytes, BandRecovery form) {
    doc.image.loadBytes(bytes);
    doc.filePath.clear(); // the data no longer comes from that file; Open names its own
    deriveImageCopies(doc);
    doc.profile().bandPlan->bandFromImage(doc, form);
    doc.clearEdits();
}
