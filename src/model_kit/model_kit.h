#pragma once

#include "check/config_check.h"
#include "exchange/channel_table.h"
#include "image/shown_cell.h"
#include "models/channel_rules.h"
#include "print/print_report.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <QVector>
#include <memory>

class CommonDataRules;
class Document;
class ProgrammingImage;
struct ModelProfile;

// A value lmdtool shows of each channel beside the editor's columns, read from the record
// (an analog record's divider): its JSON key, its heading in show's table and where it is stored.
struct RecordValue {
    const char* key;
    const char* brief;
    RecordBits bits;
};

// A value that a dialog of its own sets in every record at once (a transmit offset): diff shows it
// as one line under name rather than a line per record.
struct DialogValue {
    const char* name = nullptr; // diff's name of the line; null: the model has none
    QString (*text)(const Document& doc) = nullptr; // as the dialog shows it
    const char* key = nullptr;                      // show's key of the value in each record
    int recordByte = 0;                             // where each record stores it
};

// One radio model, all of it that the programs and lmdtool share without widgets: the profile
// (names, extension, help file, captions, protocol, band plan), the rules of its common-data
// form and of its channel editor, the channel table's ways in a spreadsheet, and what lmdtool
// shows of it. Each model registers one in its own folder; the list of kits is the only place
// that names them all. A program adds the widget half: its editors (see kits/program_kits.h).
struct ModelKit {
    const ModelProfile& profile;
    std::unique_ptr<CommonDataRules> (*commonDataRules)(Document& doc);
    std::unique_ptr<ChannelRules> (*channelRules)(Document& doc);

    // The channel table in a spreadsheet: the control entered first in a row (-1: none) and how
    // a cell goes into an entry box (null: as a frequency).
    int tableLead = -1;
    BoxReading (*readTableBox)(int column, const QString& text, const QString& shown) = nullptr;

    // lmdtool. show's table columns by JSON key, in its order: the editor's columns and the
    // record values.
    QStringList showColumns{};
    QVector<RecordValue> recordValues{};
    // What a channel's JSON object holds beyond the editor's cells, as the model says it (the
    // record values; a P25 row's mode and key as a word and a number).
    void (*channelJson)(QJsonObject& object, const ChannelRow& row, const Document& doc,
                        int k) = nullptr;
    // The band line names the IF offset and the reference divider.
    bool bandHasIf = false;
    // The radio unit ID as show gives it; null: the model has none.
    QString (*unitId)(const ProgrammingImage& image) = nullptr;
    DialogValue dialogValue{};

    // The channel table of export and import.
    ChannelTable channelTable() const;
    // The printout of a configuration, as File > Print and lmdtool print make it. The document
    // is only read.
    PrintReport printReport(const Document& doc, const QDateTime& printedAt) const;
    // What the model's editors would refuse, warn about or store otherwise in a configuration
    // (see checkConfiguration). The document is only read.
    ConfigCheck check(const Document& doc) const;
};
