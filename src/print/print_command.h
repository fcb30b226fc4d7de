#pragma once

#include "print/print_report.h"

class Document;
class Prompter;

// File > Print, after the main window closed the child windows: the help topic "~PRINT", the
// printer dialog, then the report as one print job. Cancel and a printer failure end silently;
// the help topic is "~ABOUT" again on every path. The data is only read.
void printConfiguration(Document& doc, Prompter& prompter, const ReportBuilder& buildReport);
