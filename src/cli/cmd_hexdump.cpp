/*
 * Implements hexdump: it reads a file's raw bytes into a ProgrammingImage without treating them as
 * any model's document, then prints MemoryDump's column header and its rows, each preceded by its
 * offset.
 */
#include "cli/cli_common.h"
#include "cli/command_line.h"

#include "image/config_file.h"
#include "image/programming_image.h"
#include "service/memory_dump.h"

namespace {
const char* const Usage = "Usage: lmdtool hexdump FILE\n"
                          "Prints the memory view of a configuration file: column numbers, then\n"
                          "24 rows of 16 bytes, each with its start offset in hexadecimal.\n";

int runHexdump(const Cli::Arguments& line) {
    // The bytes as the file holds them, whatever model they are for.
    const Result<QByteArray> file = ConfigFile::read(line.files().constFirst());
    if (!file)
        return Cli::fail(file.error());
    ProgrammingImage image;
    // The bytes are loaded as they are, with no model check or opening step that could change
    // them.
    image.loadBytes(file.value());

    QString out = QStringLiteral("    ") + MemoryDump::columnHeader() + QLatin1Char('\n');
    // Each row's offset is padded to a field width of 3 and indented to line up with the header's
    // four leading spaces.
    for (int r = 0; r < MemoryDump::Rows; ++r)
        out += QStringLiteral("%1 ").arg(MemoryDump::rowOffset(r), 3) + MemoryDump::row(image, r) +
               QLatin1Char('\n');
    Cli::printOut(out);
    return Cli::Ok;
}
} // namespace

CliCommand hexdumpCommand() {
    return {QStringLiteral("hexdump"), QStringLiteral("print the memory view of a file"),
            Cli::Syntax(QString::fromLatin1(Usage), {})
                .files(1, 1, QStringLiteral("give exactly one FILE")),
            runHexdump};
}
