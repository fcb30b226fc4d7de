#pragma once

#include "print/print_report.h"

#include <QJsonObject>
#include <QString>
#include <functional>

class ChannelTable;
class Document;
struct ModelProfile;

// What lmdtool shows and prints of one model, so the commands never ask which model it is.
struct ModelParts {
    // One channel row of 'show' as the editor shows it, under lmdtool's JSON keys.
    std::function<QJsonObject(const Document&, int k)> channelRow;
    bool analogBand;            // the band line names the IF offset and the divider
    const char* const* columns; // show's table columns by JSON key, in lmdtool's order
    std::function<QString(const char* key)> heading; // show's table heading of a column
    ReportBuilder printReport;                       // what 'print' prints
    const ChannelTable& channelTable;                // the channel table of export/import-csv
};

const ModelParts& modelParts(const ModelProfile& profile);
