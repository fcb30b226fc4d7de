#pragma once

#include "image/programming_image.h"

#include <QString>

struct ModelProfile;

// Band-dependent values that several editors share (derived from the image or the settings).
struct BandVariables {
    int bandIndex = 0;
    int bandRefDivider = 0; // analog only: divider written by new frequency entries
    int ifMHz = 0;          // analog only: first-IF magnitude, 45, 48 or 70
    int ifOffsetMHz = 0;    // analog only: receive LO minus receive frequency
    float bandLowMHz = 0.0f;
    float bandHighMHz = 0.0f;

    bool operator==(const BandVariables& o) const {
        return bandIndex == o.bandIndex && bandRefDivider == o.bandRefDivider && ifMHz == o.ifMHz &&
               ifOffsetMHz == o.ifOffsetMHz && bandLowMHz == o.bandLowMHz &&
               bandHighMHz == o.bandHighMHz;
    }
};

// The one configuration the program works on: the image and the program-wide variables.
// The main window owns it for the whole run; forms get it by reference and keep no copies.
class Document {
public:
    explicit Document(const ModelProfile& profile) : profile_(profile) {}

    const ModelProfile& profile() const { return profile_; }

    ProgrammingImage image;
    bool dataSaved = true;    // image unchanged since start-up, the last Open or the last Save
    bool formLoading = false; // an editor is copying the image into its controls
    QString helpTopic;        // key of the current help topic, "~" included
    BandVariables band;
    bool fullDuplex = false; // analog only: copy of opFlags bit 5
    int channelCount = 0;    // copy of numChannels
    QString filePath;        // the file last opened or saved; empty after start-up or a Read

    // Rows the channel editors show: the channel count, or all 20 records when the stored count
    // is not a channel count at all (erased or empty memory), so such data can still be seen.
    int shownRowCount() const {
        return channelCount >= 1 && channelCount <= ImageOffset::RecordCount
                   ? channelCount
                   : ImageOffset::RecordCount;
    }

    // Every common-data edit ends here: the data now differs from the file, and the
    // checksum byte follows the image.
    void markImageChanged() {
        dataSaved = false;
        image.storeChecksum();
    }

private:
    const ModelProfile& profile_;
};
