#include "analog/tx_offset_rules.h"

#include "analog/analog_band_plan.h"
#include "analog/analog_channel_record.h"
#include "analog/analog_channel_rules.h"
#include "image/conversions.h"
#include "models/document.h"

#include <cmath>

namespace TxOffset {

namespace {
// Every record is shown and stored in record 0's step; an unusable divider there (erased
// memory) gives way to the band's.
double stepKHz(const Document& doc) {
    const AnalogChannelRecord first(doc.image, 0);
    const int divider = first.hasUsableDivider() ? first.refDivider() : analogEntryDivider(doc);
    return 12800.0 / divider;
}

QString entryText(int steps, double step) {
    QString value = numberToText(steps * step);
    // The number form drops the zero before the point; an offset reads better with it.
    if (value.startsWith(QLatin1Char('.')))
        value.prepend(QLatin1Char('0'));
    else if (value.startsWith(QLatin1String("-.")))
        value.insert(1, QLatin1Char('0'));
    return (steps > 0 ? QStringLiteral("+") : QString()) + value + QStringLiteral(" kHz");
}

bool inList(int position) {
    return position >= 0 && position < EntryCount;
}
} // namespace

Choices choices(const Document& doc) {
    const double step = stepKHz(doc);
    Choices c;
    for (int steps = -StepsEachWay; steps <= StepsEachWay; ++steps)
        c.entries << entryText(steps, step);
    const int stored = AnalogChannelRecord(doc.image, 0).txOffsetSteps();
    c.index = std::abs(stored) <= StepsEachWay ? stored + StepsEachWay : -1;
    return c;
}

int minimumKHz(int bandIndex) {
    const AnalogBandPlan::Band* band = AnalogBandPlan::band(bandIndex);
    return band ? band->minimumOffsetKHz : 50;
}

Message check(const Document& doc, int position) {
    if (!inList(position))
        return {};
    const double size = std::fabs((position - StepsEachWay) * stepKHz(doc));
    const int minimum = minimumKHz(doc.band.bandIndex);
    // 24 steps of 6.25 kHz are 150 kHz exactly; no rounding may refuse them.
    if (size + 1e-9 >= minimum)
        return {};
    return {QStringLiteral("Offset must be ") + QString::number(minimum) +
                QStringLiteral("kHz or more!"),
            {},
            MessageIcon::Critical};
}

Message choose(Document& doc, int position) {
    if (!inList(position))
        return {};
    const Message refusal = check(doc, position);
    if (!refusal.isNull())
        return refusal;
    // An offset change must not be lost on exit without the unsaved-data question.
    doc.dataSaved = false;
    for (int k = 0; k < ImageOffset::RecordCount; ++k)
        AnalogChannelRecord(doc.image, k).setTxOffsetSteps(position - StepsEachWay);
    return {};
}

} // namespace TxOffset
