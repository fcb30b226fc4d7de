#pragma once

#include "print/print_report.h"

// The printout of an LMD-D470 configuration.
PrintReport p25PrintReport(const Document& doc, const QDateTime& printedAt);
