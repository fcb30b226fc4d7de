#pragma once

#include "models/band_plan.h"
#include "p25/p25_encodings.h"

#include <array>
#include <cstdint>

// The five bands of the P25 radio: one band-code bit each, limits, and the default channel.
class P25BandPlan : public BandPlan {
public:
    struct Band {
        const char* listEntry;
        uint8_t bandCode;
        float low, high;
        BcdFrequency defaultFrequency;
    };

    static const std::array<Band, 5>& bands();

    int bandCount() const override { return 5; }
    QStringList bandListEntries() const override;
    void writeStartupBand(Document& doc, int storedBand) const override;
    void resetChannels(Document& doc) const override;
    void bandFromImage(Document& doc, BandRecovery form) const override;

private:
    static void writeRecords(Document& doc, const Band& band);
};
