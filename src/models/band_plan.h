#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class Document;
class ProgrammingImage;

// How a band is recovered from an image: after a read the duplex flag comes from the image too,
// after an open the reference divider does; the P25 model has only one form.
enum class BandRecovery { Read, File };

// The band logic of one model: its band table, the channel-table reset and the recovery of the
// band from an image. The two models implement it differently; callers never ask which.
class BandPlan {
public:
    virtual ~BandPlan() = default;

    virtual int bandCount() const = 0;
    // The bits of the band code the band is read from.
    virtual uint8_t bandBits() const = 0;
    virtual QStringList bandListEntries() const = 0;
    bool isValidBand(int index) const { return index >= 0 && index < bandCount(); }

    // Steps of the start-up image that depend on the band: records, band code, band variables
    // and the model's narrow-band marks. Out-of-range bands follow the model's own rule.
    virtual void writeStartupBand(Document& doc, int storedBand) const = 0;

    // The reset after a confirmed band (or simplex/duplex) change: band code, the 20 channel
    // records and the band variables for doc.band.bandIndex. Leaves DataSaved and byte 383 alone.
    virtual void resetChannels(Document& doc) const = 0;

    // Recovers the band variables from the image after a read or an open. ChannelCount and
    // FullDuplex are already derived from the image (loadImage) when it runs.
    virtual void bandFromImage(Document& doc, BandRecovery form) const = 0;

    // Texts of the analog common-data form; empty where the model shows no such label.
    virtual QString ifLabelText(const Document&) const { return {}; }
    virtual QString ifLabelTextOnLoad(const Document&) const { return {}; }
    virtual QString stepTextOnLoad(int) const { return {}; }
    virtual QString stepTextAfterReset(int) const { return {}; }
};
