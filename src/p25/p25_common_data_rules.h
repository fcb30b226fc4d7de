#pragma once

#include "common_data/common_data_rules.h"

// The P25 radio's common data: the unit ID, the P25 emergency and beacon options, and audio
// groups on the opposite bits from the analog radio.
class P25CommonDataRules : public CommonDataRules {
public:
    explicit P25CommonDataRules(Document& doc);

    // Choosing the legacy priority format also clears and disables "Audible KAV in P25".
    void selectOption(OptionGroup group, int index) override;
    bool beaconAudibleEnabled() const;

    // The seven digits of bytes 10..13.
    QString unitIdText() const;
    // The unit-ID box was left after an edit: the entry is padded with zeros to seven digits
    // and stored one digit per nibble. Returns the text the box shows.
    QString leaveUnitId(const QString& boxText);

protected:
    void addModelLines(QVector<CommonDataLine>& lines) const override;
};
