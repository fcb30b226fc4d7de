#pragma once

#include "common_data/common_data_rules.h"

// The analog radio's common data: the simplex/duplex build, emergency I/O, the outputs, the
// accessory unit and the IF and step labels.
class AnalogCommonDataRules : public CommonDataRules {
public:
    explicit AnalogCommonDataRules(Document& doc);

    static Message duplexWarning();

    int optionIndex(OptionGroup group) const override;
    void selectOption(OptionGroup group, int index) override;

    // A change of the build is confirmed first; on OK the duplex bit and FullDuplex follow the
    // option and the channel table is reset for the new build. Returns the option the group
    // shows afterwards (the stored build after Cancel).
    int chooseDuplex(int index, const Confirm& confirm);

    // Form load: IfMHz from the band code's IF bits, then the labels' opening texts.
    void deriveIfFromBandCode();
    QString ifTextOnLoad() const;
    QString stepTextOnLoad() const;
    // The labels after a band or build reset.
    QString ifTextAfterReset() const;
    QString stepTextAfterReset() const;

protected:
    void addModelLines(QVector<CommonDataLine>& lines) const override;
};
