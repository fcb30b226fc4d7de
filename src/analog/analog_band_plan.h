#pragma once

#include "models/band_plan.h"

#include <array>
#include <cstdint>

// The nine bands of the analog radio: band code, reference divider, first IF and its sign,
// limits for the simplex and the full-duplex build, the default channel, and how the band's
// channels behave, each band in one row.
class AnalogBandPlan : public BandPlan {
public:
    struct Limits {
        double low, high;
    };
    struct Band {
        const char* listEntry;
        uint8_t bandCode;
        int divider;
        int ifOffsetSimplex;
        int ifOffsetDuplex;
        int ifMHz;
        float lowSimplex, highSimplex;
        float lowDuplex, highDuplex;
        const char* stepTextOnLoad;
        const char* stepTextAfterReset;
        char loadSign; // the IF sign the common-data form shows on opening, whatever the build
        // Default channel record bytes.
        std::array<uint8_t, 3> tx;
        std::array<uint8_t, 3> rxSimplex;
        std::array<uint8_t, 3> rxDuplex;
        uint8_t txOffsetSteps; // record byte 11 after a reset
        uint8_t optionFlags;   // record byte 15 after a reset: narrow band in bands 4, 7 and 8
        // Every channel is narrow band and the box cannot be changed (start-up marks them).
        bool narrowForced;
        // Each frequency entry chooses its own divider (2048 for a frequency on the 6.25 kHz
        // grid, else 2560) and makes it BandRefDivider at once.
        bool dividerByEntry;
        int minimumOffsetKHz; // the smallest transmit offset the radio takes
        // Recovering the band from an image: where channel 1's transmit frequency tells this
        // band from the others of its band code, and the limits the band then takes (the
        // full-duplex build's second). A band code of one band needs no frequency.
        Limits recovered;
        Limits recoveredDuplex;
        // The band of its band code that a frequency outside every band of the code means.
        bool recoveredOtherwise;
    };

    // Bits 0 to 3 of the band code name the band's family; the IF has bits 5 to 7 of its own.
    static constexpr uint8_t BandFamilyBits = 0x0F;

    static const std::array<Band, 9>& bands();
    // The row of a band index; null outside the table.
    static const Band* band(int index);

    int bandCount() const override { return 9; }
    uint8_t bandBits() const override { return BandFamilyBits; }
    QStringList bandListEntries() const override;
    void writeStartupBand(Document& doc, int storedBand) const override;
    void resetChannels(Document& doc) const override;
    void bandFromImage(Document& doc, BandRecovery form) const override;
    QString ifLabelText(const Document& doc) const override;
    QString ifLabelTextOnLoad(const Document& doc) const override;
    QString stepTextOnLoad(int band) const override;
    QString stepTextAfterReset(int band) const override;

    // IfMHz as the band code's bits 6 and 7 give it: 48, 70 or 45.
    static int ifMHzFromBandCode(uint8_t bandCode);

private:
    static void writeRecords(Document& doc, const Band& band, bool duplex, uint8_t optionFlags);
};
