/*
 * Turns a PrintReport into pages of positioned text, shade and rule items in a paint device's
 * units, then paints them. Layouter moves a running y down each page: first the common data in up
 * to three columns, then the channel table, whose font shrinks until its columns span the page
 * width. A section that runs past the footer continues on a new page under a "(continued)" title.
 * Headers and footers are added last, once the page count is known; preferredOrientation lays the
 * report out in both orientations without printing.
 */
#include "print/report_painter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

const QColor Ink(0, 0, 0);
const QColor LabelInk(64, 64, 64);
const QColor DisabledInk(96, 96, 96);
const QColor StripeShade(239, 239, 239); // every second channel row, as the form stripes them
const QColor DisabledShade(214, 214, 214);
const QColor HeadingShade(226, 226, 226);
const QColor RuleInk(128, 128, 128);

// The smallest table font the layout shrinks to on a narrow page.
constexpr double MinTableScale = 0.25;

// Asks for the first of three sans families that is available; the style hint lets the font system
// fall back to some sans serif when none is installed.
QFont reportFont(double points, bool bold = false) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Greedy word wrap of a heading into lines no wider than width; a word never breaks.
QStringList wrapWords(const QString& text, const QFontMetricsF& fm, double width) {
    // Splitting drops empty parts, so runs of blanks collapse; a word wider than width still gets
    // a line of its own, and an empty heading gives no lines.
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() &&
            fm.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= width)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

class Layouter {
public:
    // Page size and dpi are read once here, so the device's page layout must be set before a
    // Layouter is built on it; report and device are held by reference and must outlive it.
    Layouter(const PrintReport& report, const QPaintDevice& device)
        : report_(report), device_(device), dpi_(device.logicalDpiY()), width_(device.width()),
          height_(device.height()), titleFont_(reportFont(13, true)), headerFont_(reportFont(9.5)),
          headerValueFont_(reportFont(9.5, true)), sectionFont_(reportFont(11.5, true)),
          labelFont_(reportFont(9.5)), valueFont_(reportFont(9.5, true)),
          footerFont_(reportFont(8)) {}

    // The body is laid out first because each footer shows the total page count; newPage() already
    // leaves the room the headers added at the end will take.
    QVector<ReportPage> run() {
        newPage();
        layOutCommonData();
        y_ += pt(14);
        layOutChannelTable();
        addHeadersAndFooters();
        return pages_;
    }

    // The table's font scale after run(); 1 when the table fits the page width at full size.
    double tableScale() const { return scale_; }

private:
    // Converts points to device units at the device's vertical dpi: at 300 dpi, pt(14) = 14 * 300
    // / 72 = 58.3 units.
    double pt(double points) const { return points * dpi_ / 72.0; }
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }
    double lineHeight(const QFont& font) const { return metrics(font).lineSpacing(); }
    double textWidth(const QFont& font, const QString& text) const {
        return metrics(font).horizontalAdvance(text);
    }

    ReportPage& page() { return pages_.last(); }
    void newPage() {
        pages_.append(ReportPage());
        y_ = headerHeight();
    }
    // The lowest y a body item may reach: one footer line plus 6 pt of gap above it.
    double bottom() const { return height_ - lineHeight(footerFont_) - pt(6); }

    static PageItem textItem(const QRectF& rect, const QString& text, const QFont& font,
                             const QColor& ink, int align = Qt::AlignLeft | Qt::AlignVCenter) {
        PageItem item;
        item.rect = rect;
        item.text = text;
        item.font = font;
        item.colour = ink;
        item.align = align;
        return item;
    }
    void text(const QRectF& rect, const QString& text, const QFont& font, const QColor& ink,
              int align = Qt::AlignLeft | Qt::AlignVCenter) {
        page().append(textItem(rect, text, font, ink, align));
    }
    void shade(const QRectF& rect, const QColor& colour,
               PageItem::Kind kind = PageItem::Kind::Shade) {
        PageItem item;
        item.kind = kind;
        item.rect = rect;
        item.colour = colour;
        page().append(item);
    }
    void rule(double y) { shade(QRectF(0, y, width_, pt(0.75)), RuleInk, PageItem::Kind::Rule); }

    // Text that must stay inside width: a value too long for the page is shortened in the middle.
    QString fitted(const QFont& font, const QString& text, double width) const {
        // A hair of tolerance: the width was often measured from this very text.
        return textWidth(font, text) <= width + pt(0.1)
                   ? text
                   : metrics(font).elidedText(text, Qt::ElideMiddle, width);
    }

    // --- Header and footer: the same on every page.
    struct HeaderField {
        QString label;
        QString value;
    };
    QVector<HeaderField> headerFields() const {
        QVector<HeaderField> fields{{QStringLiteral("Radio model:"), report_.radioModel},
                                    {QStringLiteral("Radio name:"), report_.radioName}};
        if (!report_.fileName.isEmpty())
            fields.append({QStringLiteral("File:"), report_.fileText()});
        fields.append({QStringLiteral("Printed:"), report_.printedText()});
        return fields;
    }

    // The header's fields flow into lines; each field is a label and a value.
    struct PlacedField {
        QRectF label;
        QRectF value;
        QString valueText;
    };
    // Fields flow left to right, 20 pt apart; a field that would cross the right edge starts a new
    // line unless it is already first on its line. Each value is shortened to the page width less
    // its label and the 4 pt gap, so even a lone field stays on the page.
    QVector<PlacedField> placeHeaderFields(double top) const {
        QVector<PlacedField> placed;
        const double gap = pt(4);
        const double spacing = pt(20);
        const double line = lineHeight(headerValueFont_);
        double x = 0;
        double y = top;
        for (const HeaderField& f : headerFields()) {
            const double labelWidth = textWidth(headerFont_, f.label);
            const QString value =
                fitted(headerValueFont_, f.value, std::max(0.0, width_ - labelWidth - gap));
            const double valueWidth = textWidth(headerValueFont_, value);
            const double fieldWidth = labelWidth + gap + valueWidth;
            if (x > 0 && x + fieldWidth > width_) {
                x = 0;
                y += line;
            }
            placed.append({QRectF(x, y, labelWidth, line),
                           QRectF(x + labelWidth + gap, y, valueWidth, line), value});
            x += fieldWidth + spacing;
        }
        return placed;
    }

    // Repeats the placement addHeadersAndFooters draws, so the space reserved and the header drawn
    // agree; headerFields() always returns at least three fields, so last() has an entry.
    double headerHeight() const {
        const double top = lineHeight(titleFont_) + pt(3);
        const QVector<PlacedField> fields = placeHeaderFields(top);
        // The rule sits 4 pt under the last field line, as addHeadersAndFooters draws it, and 10
        // pt more separate it from the body.
        return fields.last().value.bottom() + pt(4) + pt(10);
    }

    // Each page's header and footer items are put before its body items in the list, so they are
    // painted first.
    void addHeadersAndFooters() {
        const int count = static_cast<int>(pages_.size());
        for (int n = 0; n < count; ++n) {
            ReportPage& items = pages_[n];
            ReportPage header;
            auto add = [&header](const QRectF& rect, const QString& text, const QFont& font,
                                 const QColor& ink, int align) {
                header.append(textItem(rect, text, font, ink, align));
            };
            const double titleLine = lineHeight(titleFont_);
            const QString program = fitted(titleFont_, report_.program, width_);
            add(QRectF(0, 0, textWidth(titleFont_, program), titleLine), program, titleFont_, Ink,
                Qt::AlignLeft | Qt::AlignVCenter);
            const QVector<PlacedField> fields = placeHeaderFields(titleLine + pt(3));
            const QVector<HeaderField> texts = headerFields();
            for (int i = 0; i < fields.size(); ++i) {
                add(fields[i].label, texts[i].label, headerFont_, LabelInk,
                    Qt::AlignLeft | Qt::AlignVCenter);
                add(fields[i].value, fields[i].valueText, headerValueFont_, Ink,
                    Qt::AlignLeft | Qt::AlignVCenter);
            }
            PageItem line;
            line.kind = PageItem::Kind::Rule;
            line.rect = QRectF(0, fields.last().value.bottom() + pt(4), width_, pt(0.75));
            line.colour = RuleInk;
            header.append(line);

            const double footerLine = lineHeight(footerFont_);
            const double footerTop = height_ - footerLine;
            const QString legend =
                PrintReport::checkMark() +
                QStringLiteral(" checked     Shaded: shown disabled on the form");
            const QString pageText = QStringLiteral("Page %1 of %2").arg(n + 1).arg(count);
            const double pageWidth = textWidth(footerFont_, pageText);
            // The legend leaves room for the page number plus 12 pt and is shortened in the middle
            // when it does not fit; the page number itself is never shortened.
            const QString shownLegend =
                fitted(footerFont_, legend, std::max(0.0, width_ - pageWidth - pt(12)));
            add(QRectF(0, footerTop, textWidth(footerFont_, shownLegend), footerLine), shownLegend,
                footerFont_, LabelInk, Qt::AlignLeft | Qt::AlignVCenter);
            add(QRectF(width_ - pageWidth, footerTop, pageWidth, footerLine), pageText, footerFont_,
                Ink, Qt::AlignRight | Qt::AlignVCenter);
            items = header + items;
        }
    }

    // --- Section 1: the common data in columns of label and value, read down each column.
    void sectionTitle(const QString& title, bool continued) {
        const QString shown = continued ? title + QStringLiteral(" (continued)") : title;
        const double line = lineHeight(sectionFont_);
        text(QRectF(0, y_, textWidth(sectionFont_, fitted(sectionFont_, shown, width_)), line),
             fitted(sectionFont_, shown, width_), sectionFont_, Ink);
        y_ += line + pt(4);
    }

    // Labels line up across columns: labelWidth and valueWidth are the widest over all labelled
    // fields, while a field without a label needs only its own value's width.
    void layOutCommonData() {
        const QVector<ReportField>& fields = report_.common;
        const double gap = pt(8);
        const double columnGap = pt(28);
        double labelWidth = 0;
        double valueWidth = 0;
        double captionWidth = 0;
        for (const ReportField& f : fields) {
            if (f.label.isEmpty()) {
                captionWidth = std::max(captionWidth, textWidth(valueFont_, f.value));
                continue;
            }
            labelWidth = std::max(labelWidth, textWidth(labelFont_, f.label));
            valueWidth = std::max(valueWidth, textWidth(valueFont_, f.value));
        }
        const double columnWidth =
            std::min(width_, std::max(labelWidth + gap + valueWidth, captionWidth));
        // Fits as many equal columns as the page allows with 28 pt between them, from one to
        // three: on a page 2000 units wide, with columns of 600 and a gap of 100, (2000 + 100) /
        // (600 + 100) = 3.
        const int columns = std::clamp(
            static_cast<int>(std::floor((width_ + columnGap) / (columnWidth + columnGap))), 1, 3);
        const double rowHeight = lineHeight(valueFont_) * 1.45;

        int next = 0;
        bool continued = false;
        while (next < fields.size()) {
            const double titleHeight = lineHeight(sectionFont_) + pt(4);
            // A title is never left at the foot of a page without room for at least one row under
            // it.
            if (y_ + titleHeight + rowHeight > bottom())
                newPage();
            sectionTitle(report_.commonTitle, continued);
            const int rowsLeft = static_cast<int>(fields.size()) - next;
            // At least one row per pass, so the loop always advances even when no full row fits
            // below the title.
            const int fitRows = std::max(1, static_cast<int>((bottom() - y_) / rowHeight));
            // Rows are balanced over the columns, then cut to what the page holds: 10 fields in 3
            // columns give 4 rows and place all 10; if only 2 rows fit, 6 are placed here and the
            // other 4 follow under "(continued)".
            const int rows = std::min((rowsLeft + columns - 1) / columns, fitRows);
            const int count = std::min(rowsLeft, rows * columns);
            for (int i = 0; i < count; ++i) {
                const ReportField& f = fields[next + i];
                // Fields read down each column: field i of this pass goes to column i / rows and
                // row i % rows, so with 4 rows, fields 0 to 3 fill the first column.
                const double x = (i / rows) * (columnWidth + columnGap);
                const double y = y_ + (i % rows) * rowHeight;
                const double line = lineHeight(valueFont_);
                QRectF valueRect;
                QString value;
                if (f.label.isEmpty()) {
                    value = fitted(valueFont_, f.value, columnWidth);
                    valueRect = QRectF(x, y, textWidth(valueFont_, value), line);
                } else {
                    text(QRectF(x, y, textWidth(labelFont_, f.label), line), f.label, labelFont_,
                         LabelInk);
                    const double valueX = x + labelWidth + gap;
                    value = fitted(valueFont_, f.value, columnWidth - labelWidth - gap);
                    valueRect = QRectF(valueX, y, textWidth(valueFont_, value), line);
                }
                // An empty disabled value gets no shade; the shade reaches 2 pt past the text on
                // each side.
                if (!f.enabled && !value.isEmpty())
                    shade(valueRect.adjusted(-pt(2), 0, pt(2), 0), DisabledShade);
                text(valueRect, value, valueFont_, f.enabled ? Ink : DisabledInk);
            }
            y_ += rows * rowHeight;
            next += count;
            continued = true;
        }
    }

    // --- Section 2: the channel table.
    QFont tableFont() const { return reportFont(9 * scale_); }
    QFont tableHeadFont() const { return reportFont(8.5 * scale_, true); }
    // Heading font, body font and pad all follow scale_, so they hold their final values only
    // after measureTable().
    double pad() const { return pt(4) * scale_; }

    // Column widths at the current scale: the widest cell or the longest heading word.
    double naturalWidths() {
        widths_.clear();
        const QFont head = tableHeadFont();
        const QFont body = tableFont();
        double total = 0;
        // Each width is the largest of a scaled 10 pt minimum, the widest heading word (headings
        // wrap only between words) and the widest cell text, plus a pad on each side.
        for (int c = 0; c < report_.columns.size(); ++c) {
            double w = pt(10) * scale_;
            for (const QString& word :
                 report_.columns[c].heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                w = std::max(w, textWidth(head, word));
            // Every row must hold at least one cell per column.
            for (const QVector<ReportCell>& row : report_.rows)
                w = std::max(w, textWidth(body, row[c].text));
            widths_.append(w + 2 * pad());
            total += widths_.last();
        }
        return total;
    }

    // Shrinks the table's font until the columns fit the page width, then spreads what is left
    // of the width over the columns.
    void measureTable() {
        scale_ = 1.0;
        double total = naturalWidths();
        // At most 8 passes, and never below MinTableScale; a pass that still leaves the table
        // wider than the page is retried from the new measurement.
        for (int tries = 0; total > width_ && scale_ > MinTableScale && tries < 8; ++tries) {
            // Scales by the ratio of page to table width with 2% to spare: a table 3000 units wide
            // on a 2000-unit page goes from 1.0 to 2000 / 3000 * 0.98 = 0.653.
            scale_ = std::max(MinTableScale, scale_ * width_ / total * 0.98);
            total = naturalWidths();
        }
        // Leftover width is shared equally, so narrow columns gain as much as wide ones and the
        // table spans the page.
        if (total < width_ && !widths_.isEmpty()) {
            const double extra = (width_ - total) / widths_.size();
            for (double& w : widths_)
                w += extra;
        } else if (total > width_) {
            // Only a page narrower than any paper: squeeze evenly rather than run off it.
            for (double& w : widths_)
                w *= width_ / total;
        }
    }

    // Wraps each heading to its column's width less the pads, the same wrap layOutChannelTable
    // used to size headHeight.
    void tableHeading(double headHeight) {
        const QFont head = tableHeadFont();
        const double line = lineHeight(head);
        shade(QRectF(0, y_, width_, headHeight), HeadingShade);
        double x = 0;
        for (int c = 0; c < report_.columns.size(); ++c) {
            const QStringList lines =
                wrapWords(report_.columns[c].heading, metrics(head), widths_[c] - 2 * pad());
            // Headings sit on the bottom of the heading row, as the form's captions do.
            double ly = y_ + headHeight - pad() * 0.75 - lines.size() * line;
            for (const QString& l : lines) {
                text(QRectF(x + pad(), ly, widths_[c] - 2 * pad(), line), l, head, Ink,
                     Qt::AlignHCenter | Qt::AlignVCenter);
                ly += line;
            }
            x += widths_[c];
        }
        y_ += headHeight;
        rule(y_);
        y_ += pt(0.75);
    }

    void layOutChannelTable() {
        measureTable();
        const QFont head = tableHeadFont();
        const QFont body = tableFont();
        int headLines = 1;
        for (int c = 0; c < report_.columns.size(); ++c)
            headLines = std::max<int>(headLines, wrapWords(report_.columns[c].heading,
                                                           metrics(head), widths_[c] - 2 * pad())
                                                     .size());
        // The heading row is as tall as its most wrapped heading, at least one line, plus 1.5
        // pads.
        const double headHeight = headLines * lineHeight(head) + 1.5 * pad();
        const double rowHeight = lineHeight(body) * 1.5;
        const double titleHeight = lineHeight(sectionFont_) + pt(4);
        const int rowCount = static_cast<int>(report_.rows.size());

        // A table that fits a page of its own is not split; a longer one starts here when its
        // heading and a few rows fit.
        const double tableHeight = titleHeight + headHeight + rowCount * rowHeight;
        // The height a page offers below its header: the most any part of the table can get.
        const double freshPage = bottom() - headerHeight();
        // A table that fits on a fresh page is kept whole and moves to a new page unless it fits
        // here. A taller one needs only its title, heading and up to 3 rows to start on this page.
        const int firstRows = tableHeight <= freshPage ? rowCount : std::min(rowCount, 3);
        if (y_ + titleHeight + headHeight + firstRows * rowHeight > bottom())
            newPage();
        sectionTitle(report_.channelTitle, false);
        tableHeading(headHeight);
        for (int k = 0; k < rowCount; ++k) {
            // A full page is closed with a rule, and the next page repeats the title with
            // "(continued)" and the heading row.
            if (y_ + rowHeight > bottom()) {
                rule(y_);
                newPage();
                sectionTitle(report_.channelTitle, true);
                tableHeading(headHeight);
            }
            // Stripes follow the row's index in the whole table, not its place on the page, so a
            // continued page may begin on a striped row.
            if (k % 2 == 1)
                shade(QRectF(0, y_, width_, rowHeight), StripeShade);
            double x = 0;
            for (int c = 0; c < report_.columns.size(); ++c) {
                const ReportCell& cell = report_.rows[k][c];
                const QRectF box(x, y_, widths_[c], rowHeight);
                // Inset by 0.5 pt, so two disabled cells side by side stay visibly apart.
                if (!cell.enabled)
                    shade(box.adjusted(pt(0.5), pt(0.5), -pt(0.5), -pt(0.5)), DisabledShade);
                text(box.adjusted(pad(), 0, -pad(), 0), cell.text, body,
                     cell.enabled ? Ink : DisabledInk, Qt::AlignHCenter | Qt::AlignVCenter);
                x += widths_[c];
            }
            y_ += rowHeight;
        }
        rule(y_);
    }

    const PrintReport& report_;
    const QPaintDevice& device_;
    const double dpi_;
    const double width_;
    const double height_;
    const QFont titleFont_;
    const QFont headerFont_;
    const QFont headerValueFont_;
    const QFont sectionFont_;
    const QFont labelFont_;
    const QFont valueFont_;
    const QFont footerFont_;

    QVector<ReportPage> pages_;
    double y_ = 0;
    double scale_ = 1.0;
    QVector<double> widths_;
};

} // namespace

namespace ReportPainter {

QVector<ReportPage> layOut(const PrintReport& report, const QPaintDevice& device) {
    return Layouter(report, device).run();
}

// layout is taken by value, so setting its orientation for each trial leaves the caller's layout
// untouched.
QPageLayout::Orientation preferredOrientation(const PrintReport& report, QPageLayout layout) {
    struct Fit {
        int pages;
        double scale;
    };
    const auto fit = [&report, &layout](QPageLayout::Orientation orientation) {
        // Laid out on a PDF writer that never writes: it only gives the page's metrics.
        QBuffer nowhere;
        QPdfWriter probe(&nowhere);
        layout.setOrientation(orientation);
        probe.setPageLayout(layout);
        Layouter layouter(report, probe);
        const int pages = int(layouter.run().size());
        return Fit{pages, layouter.tableScale()};
    };
    const Fit portrait = fit(QPageLayout::Portrait);
    const Fit landscape = fit(QPageLayout::Landscape);
    // The fewest sheets; on a tie the larger table font, then portrait.
    if (portrait.pages != landscape.pages)
        return portrait.pages < landscape.pages ? QPageLayout::Portrait : QPageLayout::Landscape;
    // On equal page counts the larger table scale wins: portrait at 0.7 against landscape at 1.0
    // gives landscape. Equal scales give portrait.
    return landscape.scale > portrait.scale ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A page after the first needs device.newPage() to succeed; if it fails, painting stops and false
// is returned.
bool paint(const QVector<ReportPage>& pages, QPainter& painter, QPagedPaintDevice& device) {
    for (int n = 0; n < pages.size(); ++n) {
        if (n > 0 && !device.newPage())
            return false;
        for (const PageItem& item : pages[n]) {
            // Shade and rule items are both plain filled rectangles.
            if (item.kind != PageItem::Kind::Text) {
                painter.fillRect(item.rect, item.colour);
                continue;
            }
            if (item.text.isEmpty())
                continue;
            painter.setFont(item.font);
            painter.setPen(item.colour);
            // Text is neither wrapped nor clipped to its rectangle, so text a little wider than
            // its rectangle still prints in full.
            painter.drawText(item.rect, item.align | Qt::TextSingleLine | Qt::TextDontClip,
                             item.text);
        }
    }
    return true;
}

// Lays out on the same device the painter draws on, so item coordinates are in that device's
// units. Returns false if the painter cannot begin or a page cannot be added.
bool print(const PrintReport& report, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const bool painted = paint(layOut(report, device), painter, device);
    // end() runs even after a failed page, so a painter that began is always ended.
    return painter.end() && painted;
}

} // namespace ReportPainter
