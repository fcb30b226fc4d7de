/*
 * Fills a document with the image a new session starts from. The band plan's defaults go in first,
 * then the model's fixed system bytes and the default radio name. The checksum is stored after all
 * of these writes, and the document is then marked saved with no pending edits.
 */
#include "models/startup_image.h"

#include "models/band_plan.h"
#include "models/document.h"
#include "models/document_loader.h"
#include "models/model_profile.h"

void buildStartupImage(Document& doc, int storedBand) {
    const ModelProfile& profile = doc.profile();
    // The image and path are cleared first, so nothing from an earlier document survives into the
    // bytes the band plan and system bytes write.
    doc.image.clear();
    doc.filePath.clear();
    profile.bandPlan->writeStartupBand(doc, storedBand);
    // These come after the band defaults, so a system byte at an offset the band plan also wrote
    // keeps the profile's value.
    for (const auto& [offset, value] : profile.startupSystemBytes)
        doc.image.set(offset, value);
    doc.image.setRadioNameText(QString::fromLatin1(DefaultRadioName));
    deriveImageCopies(doc);
    // This goes after every byte write above, including deriveImageCopies, so the stored checksum
    // matches the finished image.
    doc.image.storeChecksum();
    doc.markSaved();
    doc.clearEdits();
}
