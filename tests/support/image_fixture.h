#pragma once

#include "image/programming_image.h"

#include <QByteArray>
#include <QPair>
#include <QVector>

// The image a program starts with, written out by hand from the tables: system bytes, the
// band's default record in all 20 slots (the first narrowRecords of them as narrowRecord),
// the banner and the checksum.
inline QByteArray expectedStartupImage(const QVector<QPair<int, int>>& system,
                                       const QByteArray& record, const QByteArray& narrowRecord,
                                       int narrowRecords, int checksum) {
    QByteArray bytes(ProgrammingImage::Size, '\0');
    for (const auto& [offset, value] : system)
        bytes[offset] = char(value);
    for (int k = 0; k < 20; ++k)
        bytes.replace(32 + 16 * k, 16, k < narrowRecords ? narrowRecord : record);
    bytes.replace(368, 15, QByteArray("TALVERN COMMS  "));
    bytes[383] = char(checksum);
    return bytes;
}

// All 385 bytes of an image, the spare one included.
inline QByteArray allBytes(const ProgrammingImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), ProgrammingImage::Size);
}
