#pragma once

#include "models/band_plan.h"
#include "p25/p25_encodings.h"

#include <array>
#include <cstdint>

// The five bands of the P25 radio: one band-code bit each, limits, the default channel, and how
// the band's channels behave, each band in one row.
class P25BandPlan : public BandPlan {
public:
    struct Band {
        const char* listEntry;
        uint8_t bandCode;
        float low, high;
        BcdFrequency defaultFrequency;
        // Narrow band is forced (checked, not editable) for a transmit frequency up to this;
        // 0: never. A P25 row switched to in such a band keeps the box disabled; start-up marks
        // records 0 to 10 narrow.
        double narrowUpToMHz;
        // A transmit entry above narrowUpToMHz warns that wideband needs a waiver, and each
        // transmit entry decides whether the row's narrow-band box is editable.
        bool wideWarning;
        // Frequencies between these two lie outside the band (its two parts); 0: none.
        double gapLowMHz, gapHighMHz;
        // The range message of a band in two parts; null: "Data must be in the range of" the
        // limits.
        const char* rangeMessage;
        bool lowPower; // the power list of the low-power radio of this band (".25W" ..)
    };

    static const std::array<Band, 5>& bands();
    // The row of a band index; null outside the table (a stored band no band list holds).
    static const Band* band(int index);

    int bandCount() const override { return 5; }
    // One bit per band.
    uint8_t bandBits() const override { return uint8_t((1u << bandCount()) - 1); }
    QStringList bandListEntries() const override;
    void writeStartupBand(Document& doc, int storedBand) const override;
    void resetChannels(Document& doc) const override;
    void bandFromImage(Document& doc, BandRecovery form) const override;

private:
    static void writeRecords(Document& doc, const Band& band);
};
