/*
 * Resets a document to a new configuration: it clears the image, lets the band plan write the
 * stored band, applies the profile's fixed system bytes, and sets the default name and one
 * channel. The checksum is stored last so it covers all of those writes.
 */
#include "startup_image.h"

#include "band_plan.h"
#include "document.h"
#include "model_profile.h"

void buildStartupImage(Document& doc, int storedBand) {
    const ModelProfile& profile = doc.profile();
    doc.image.clear();
    profile.bandPlan->writeStartupBand(doc, storedBand);
    for (const auto& [offset, value] : profile.startupSystemBytes)
        doc.image.set(offset, value);
    doc.image.setRadioNameText(QString::fromLatin1(DefaultRadioName));
    doc.channelCount = 1;
    doc.image.storeChecksum();
    doc.dataSaved = true;
}
