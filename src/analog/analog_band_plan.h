#pragma once

#include "models/band_plan.h"

#include <array>
#include <cstdint>

// The nine bands of the analog radio: band code, reference divider, first IF and its sign,
// limits for the simplex and the full-duplex build, and the default channel of each band.
class AnalogBandPlan : public BandPlan {
public:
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
    };

    static const std::array<Band, 9>& bands();

    int bandCount() const override { return 9; }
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
