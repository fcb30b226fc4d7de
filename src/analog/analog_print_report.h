#pragma once

#include "print/print_report.h"

// The printout of an LMD-470 configuration.
PrintReport analogPrintReport(const Document& doc, const QDateTime& printedAt);
