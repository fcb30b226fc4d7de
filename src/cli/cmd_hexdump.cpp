#include "cli/cli_common.h"

#include "image/programming_image.h"
#include "service/memory_dump.h"
#include "image/config_file.h"

#include <QCommandLineParser>

namespace {
const char* const Usage = "Usage: lmdtool hexdump FILE\n"
                          "Prints the memory view of a configuration file: column numbers, then\n"
                          "24 rows of 16 bytes, each with its start offset in hexadecimal.\n";

int runHexdump(const QStringList& args) {
    QCommandLineParser parser;
    if (!parser.parse(QStringList(QStringLiteral("lmdtool")) + args))
        return Cli::usageError(parser.errorText(), QString::fromLatin1(Usage));
    if (parser.positionalArguments().size() != 1)
        return Cli::usageError(QStringLiteral("give exactly one FILE"), QString::fromLatin1(Usage));
    const ConfigFile::ReadResult file = ConfigFile::read(parser.positionalArguments().constFirst());
    if (!file.ok())
        return Cli::fail(file.error);
    ProgrammingImage image;
    image.loadBytes(file.bytes);

    QString out = QStringLiteral("    ") + MemoryDump::columnHeader() + QLatin1Char('\n');
    for (int r = 0; r < MemoryDump::Rows; ++r)
        out += QStringLiteral("%1 ").arg(MemoryDump::rowOffset(r), 3) + MemoryDump::row(image, r) +
               QLatin1Char('\n');
    Cli::printOut(out);
    return Cli::Ok;
}
} // namespace

CliCommand hexdumpCommand() {
    return {QStringLiteral("hexdump"), QStringLiteral("print the memory view of a file"),
            QString::fromLatin1(Usage), runHexdump};
}
