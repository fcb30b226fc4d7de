#pragma once

#include <QString>
#include <QStringList>

class ProgrammingImage;

// The memory view's text: 24 rows of 16 bytes (image bytes 0..383), each row 65 characters:
// 16 hex pairs each followed by a blank, 16 characters (bytes 32..127 as themselves, others
// as "."), and one blank.
namespace MemoryDump {

constexpr int Rows = 24;
constexpr int RowLength = 65;

QString row(const ProgrammingImage& image, int r);
QStringList rows(const ProgrammingImage& image);

// The two labels beside the dump.
QString columnHeader();   // " 0  1  2 ... F"
QString rowOffset(int r); // "00", "10", ... "170"

} // namespace MemoryDump
