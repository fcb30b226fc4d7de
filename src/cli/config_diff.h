#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>
#include <cstdint>

class Document;

// The differences between two configurations of one model: first what the forms show
// differently ("common.timeOut", "ch3.rx"), then the bytes with changed bits that no shown
// difference accounts for, by offset. Each field line accounts for the bits its value is read
// from, so a byte that holds a shown value and other bits is listed when those others change.
struct ConfigDiff {
    struct Field {
        QString name; // "common.timeOut", "ch3.rx", "checksum"
        QString a, b; // as the forms show them
    };
    struct Byte {
        int offset;
        uint8_t a, b;
        uint8_t bits; // the changed bits no field line accounts for
    };
    QVector<Field> fields;
    QVector<Byte> bytes;

    bool equal() const { return fields.isEmpty() && bytes.isEmpty(); }
};

ConfigDiff diffConfigurations(const Document& a, const Document& b);

// One line per difference: "common.timeOut: 30 Sec -> 45 Sec", "byte 78 (ch3 byte 14): 0x40 ->
// 0x60"; a byte some of whose changed bits a field line accounts for names the others: "byte 2:
// 0x04 -> 0x12 (bits 0x10 not in the lines above)".
QString diffText(const ConfigDiff& diff);
QJsonObject diffJson(const ConfigDiff& diff);
