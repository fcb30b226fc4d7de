#include "model_kit/model_kit.h"

#include "common_data/common_data_rules.h"
#include "models/document.h"

ChannelTable ModelKit::channelTable() const {
    return {channelRules, tableLead, readTableBox};
}

PrintReport ModelKit::printReport(const Document& doc, const QDateTime& printedAt) const {
    // The rules need a document they could edit: a copy, so the real one is never touched.
    Document copy = doc;
    return ::printReport(doc, printedAt, *commonDataRules(copy), *channelRules(copy));
}

ConfigCheck ModelKit::check(const Document& doc) const {
    return checkConfiguration(doc, channelRules, commonDataRules);
}
