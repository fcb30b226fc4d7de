#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>
#include <cstdint>

class Document;

// The differences between two configurations of one model: first what the forms show
// differently ("common.timeOut", "ch3.rx"), then the bytes whose differing bits no shown
// difference accounts for, by offset.
struct ConfigDiff {
    struct Field {
        QString name; // "common.timeOut", "ch3.rx", "checksum"
        QString a, b; // as the forms show them
    };
    struct Byte {
        int offset;
        uint8_t a, b;
    };
    QVector<Field> fields;
    QVector<Byte> bytes;

    bool equal() const { return fields.isEmpty() && bytes.isEmpty(); }
};

ConfigDiff diffConfigurations(const Document& a, const Document& b);

// One line per difference: "common.timeOut: 30 Sec -> 45 Sec", "byte 78 (ch3 byte 14): 0x40 ->
// 0x60".
QString diffText(const ConfigDiff& diff);
QJsonObject diffJson(const ConfigDiff& diff);
