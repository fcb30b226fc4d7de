#pragma once

#include <QJsonObject>

class ChannelRules;
class Document;
struct ModelKit;

// One channel row of 'show' as the editor shows it, under lmdtool's JSON keys (a list and its
// NAC box under one: the one the row shows), with what the model adds to it.
QJsonObject channelReport(const ModelKit& kit, const ChannelRules& rules, int k);

// What the two forms would show of a configuration of the kit's model, as one JSON object:
// model, checksum, band, common settings and channel rows. Both output forms of 'lmdtool show'
// come from it.
QJsonObject configReport(const ModelKit& kit, const Document& doc, bool allChannels);
QString configReportText(const ModelKit& kit, const QJsonObject& report);
// A value of the report as the table shows it: "yes"/"no", "-" for nothing, numbers as text.
QString reportCellText(const QJsonValue& value);
