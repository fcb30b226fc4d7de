#pragma once

#include "print/print_report.h"

#include <QJsonObject>
#include <QString>
#include <QVector>
#include <functional>

class ChannelTable;
class Document;
struct ModelProfile;

// Bits of the image a shown value is stored in: the byte (within the channel record for a
// channel's value) and the bits of it.
struct FieldBits {
    int offset;
    uint8_t mask;
};

// What lmdtool shows and prints of one model, so the commands never ask which model it is.
struct ModelParts {
    // One channel row of 'show' as the editor shows it, under lmdtool's JSON keys.
    std::function<QJsonObject(const Document&, int k)> channelRow;
    bool analogBand;            // the band line names the IF offset and the divider
    const char* const* columns; // show's table columns by JSON key, in lmdtool's order
    std::function<QString(const char* key)> heading; // show's table heading of a column
    ReportBuilder printReport;                       // what 'print' prints
    const ChannelTable& channelTable;                // the channel table of export/import-csv
    // The bits of record k a channel value of channelRow (by its key) is read from, for
    // 'diff': what the row shows depends on its state (a P25 row's NAC has 12 bits, an analog
    // row's code list reads only the code's second byte).
    QVector<FieldBits> (*channelBits)(const QString& key, const Document& doc, int k);
    // The bits of the band code the band is read from.
    uint8_t bandBits;
    // The transmit offset as its dialog shows it (one value for all records, in byte 11 of
    // each); empty where the model has no offset dialog.
    std::function<QString(const Document&)> txOffset;
};

const ModelParts& modelParts(const ModelProfile& profile);
