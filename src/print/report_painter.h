#pragma once

#include "print/print_report.h"

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QVector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// One thing drawn on a page, in the device's pixels from the top left of its printable area.
struct PageItem {
    enum class Kind { Text, Shade, Rule };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    QColor colour;
    int align = 0;
};

using ReportPage = QVector<PageItem>;

// Lays the report out on any paged device (a printer, a PDF writer) as real text: a header on
// every page (program, radio model, radio name, file name, date and time), the common data,
// then the channel table with its headings repeated on each page, and "Page n of m" below.
namespace ReportPainter {

// The pages for the device's page size, orientation, margins and resolution. The channel table
// always fits the page width: on a page too narrow for it its font gets smaller.
QVector<ReportPage> layOut(const PrintReport& report, const QPaintDevice& device);

// The orientation of this layout's paper that takes the fewest pages; of two that take as many,
// the one that prints the channel table larger, and portrait when that is the same too.
QPageLayout::Orientation preferredOrientation(const PrintReport& report, QPageLayout layout);

// Draws laid-out pages with a painter that is active on the device. False when the device
// failed to start a new page.
bool paint(const QVector<ReportPage>& pages, QPainter& painter, QPagedPaintDevice& device);

// The whole job: begin, lay out, draw, end. False when the device could not be painted on.
bool print(const PrintReport& report, QPagedPaintDevice& device);

} // namespace ReportPainter
