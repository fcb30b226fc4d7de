#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVector>
#include <cstdint>

class Document;
struct ModelKit;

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

// a and b are configurations of the kit's model.
ConfigDiff diffConfigurations(const ModelKit& kit, const Document& a, const Document& b);

// Compare with Radio: how the data a read of radioBytes (384 bytes) would put in place of the
// current data differs from it, current as A and the radio as B. The radio's side is what
// Receive Download would leave in the program (the same band recovery from the same starting
// point), the current side what Send Upload would send (its checksum byte refreshed); both are
// copies: the current document, its history and the stored band are not touched.
ConfigDiff diffWithRead(const ModelKit& kit, const Document& current, const QByteArray& radioBytes);

// One difference as every view of it names it: "ch3.rx", "460.03750", "460.05000"; a byte
// "byte 78 (ch3 byte 14)", "0x62", "0x40", and where a field line accounts for some of its
// changed bits, the others in note ("bits 0x10 not in the lines above").
struct DiffLine {
    QString name;
    QString a, b; // "(none)" for a value one side does not show
    QString note;
};
QVector<DiffLine> diffLines(const ConfigDiff& diff);

// One line per difference: "common.timeOut: 30 Sec -> 45 Sec", "byte 78 (ch3 byte 14): 0x40 ->
// 0x60"; a byte some of whose changed bits a field line accounts for names the others: "byte 2:
// 0x04 -> 0x12 (bits 0x10 not in the lines above)".
QString diffLineText(const DiffLine& line);
QString diffText(const ConfigDiff& diff);
QJsonObject diffJson(const ConfigDiff& diff);
