/*
 * Gives the analog radio's channel table through the shared ChannelTable interface. Its columns
 * come from AnalogChannelRules, each shown row is the analog row copied into a ChannelRow, and
 * each rules call builds a new rules object for the given document.
 */
#include "exchange/channel_table.h"

#include "analog/analog_channel_rows.h"
#include "analog/analog_channel_rules.h"
#include "analog/analog_common_data_rules.h"
#include "models/document.h"

namespace {

class AnalogChannelTable : public ChannelTable {
public:
    QVector<ChannelColumn> fieldTable() const override { return AnalogChannelRules::columnTable(); }
    ChannelRow shownRow(const Document& doc, int k) const override {
        const AnalogRow row = analogRow(doc, k);
        return ChannelRow(row.begin(), row.end());
    }
    std::unique_ptr<ChannelRules> rules(Document& doc) const override {
        return std::make_unique<AnalogChannelRules>(doc);
    }
    std::unique_ptr<CommonDataRules> commonRules(Document& doc) const override {
        return std::make_unique<AnalogCommonDataRules>(doc);
    }
};

} // namespace

const ChannelTable& analogChannelTable() {
    // A function-local static, built on the first call and then handed to every caller.
    static const AnalogChannelTable table;
    return table;
}
