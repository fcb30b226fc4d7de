/*
 * A modeless dialog shows a ConfigDiff: two heading lines naming the sides, a bold summary, and,
 * when there are differences, a fixed-font list with one row per DiffLine. The list's columns and
 * height are sized to fit its contents. The constructor also gathers the headings and each line,
 * as diffLineText writes it, into text_ for the Copy button. Close is the default button and takes
 * focus when the window is shown.
 */
#include "compare/comparison_window.h"

#include "forms/fixed_font.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Up to this many lines show at once; the list scrolls beyond them.
constexpr int MaxShownRows = 24;
// Cap, in pixels, on the minimum width the list asks for, however wide its columns add up to.
constexpr int MaxListWidth = 1100;

// The count is followed by the singular phrase only for exactly 1: plural(1, ...) gives "1 value
// differs", plural(3, ...) gives "3 values differ".
QString plural(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Field lines and unexplained bytes are separate clauses, e.g. "2 values differ; 1 byte differs in
// bits no value shows."
QString summary(const ConfigDiff& diff) {
    if (diff.equal())
        return QStringLiteral("No differences: the radio holds the current data.");
    QStringList parts;
    if (!diff.fields.isEmpty())
        parts << plural(diff.fields.size(), "value differs", "values differ");
    if (!diff.bytes.isEmpty())
        parts << plural(diff.bytes.size(), "byte differs", "bytes differ") +
                     QStringLiteral(" in bits no value shows");
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}
} // namespace

ComparisonWindow::ComparisonWindow(const ConfigDiff& diff, const QString& current,
                                   const QString& radio, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Compare with Radio"));
    // Nothing else keeps the window; it is freed when closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(current + QLatin1Char('\n') + radio, this);
    heading->setObjectName(QStringLiteral("lblCompareHeading"));
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(heading);

    auto* result = new QLabel(summary(diff), this);
    result->setObjectName(QStringLiteral("lblCompareSummary"));
    QFont bold = result->font();
    bold.setBold(true);
    result->setFont(bold);
    layout->addWidget(result);

    const QVector<DiffLine> lines = diffLines(diff);
    // Copy's text starts with the same two heading lines. When there are no lines, the summary
    // stands in so the copied text still states the result.
    text_ = current + QLatin1Char('\n') + radio + QLatin1Char('\n');
    if (lines.isEmpty())
        text_ += summary(diff) + QLatin1Char('\n');
    for (const DiffLine& line : lines)
        text_ += diffLineText(line) + QLatin1Char('\n');

    if (!lines.isEmpty()) {
        auto* list = new QTreeWidget(this);
        list->setObjectName(QStringLiteral("lstCompare"));
        // The Note column appears only when some line has a note.
        bool notes = false;
        for (const DiffLine& line : lines)
            notes = notes || !line.note.isEmpty();
        QStringList headings{QStringLiteral("Field"), QStringLiteral("Current data"),
                             QStringLiteral("Radio")};
        if (notes)
            headings << QStringLiteral("Note");
        list->setHeaderLabels(headings);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAlternatingRowColors(true);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFont(fixedFont());
        for (const DiffLine& line : lines) {
            QStringList cells{line.name, line.a, line.b};
            if (notes)
                cells << line.note;
            auto* item = new QTreeWidgetItem(list, cells);
            item->setToolTip(0, diffLineText(line));
        }
        // Each column as wide as its longest text and a gap, so neighbouring values never touch;
        // the list as tall as its lines, up to a screenful of them (then it scrolls).
        const int gap = list->fontMetrics().horizontalAdvance(QStringLiteral("   "));
        // The width starts with both frame edges; each column then adds its content width plus the
        // gap.
        int width = 2 * list->frameWidth();
        for (int c = 0; c < list->columnCount(); ++c) {
            list->resizeColumnToContents(c);
            list->setColumnWidth(c, list->columnWidth(c) + gap);
            width += list->columnWidth(c);
        }
        // With 30 lines, 24 rows are sized in and a scroll bar's width is added, since the other 6
        // scroll.
        const int shownRows = qMin(int(lines.size()), MaxShownRows);
        if (shownRows < lines.size())
            width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        // The height is the header plus shownRows rows at the first row's height (uniform row
        // heights make that true of every row), plus both frames and 2 pixels.
        list->setMinimumSize(qMin(width, MaxListWidth),
                             list->header()->sizeHint().height() +
                                 shownRows * list->sizeHintForRow(0) + 2 * list->frameWidth() + 2);
        layout->addWidget(list, 1);
    } else {
        layout->addStretch(1);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* copyButton =
        buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    copyButton->setObjectName(QStringLiteral("btnCopy"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    close_ = close;
    connect(copyButton, &QPushButton::clicked, this, &ComparisonWindow::copy);
    // The Close button has the reject role, so both it and Escape arrive here.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Keeps the dialog at least 480 pixels wide even when there is no list and only the headings
    // show.
    setMinimumWidth(480);
    adjustSize();
    // No taller than its lines need: the list asked for its height as its minimum.
    resize(width(), layout->minimumSize().height());
}

// Return and Escape both close; the focus starts on Close, so no line looks picked.
void ComparisonWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    close_->setFocus(Qt::ActiveWindowFocusReason);
}

// Copies the whole text built in the constructor, including rows scrolled out of view.
void ComparisonWindow::copy() {
    QApplication::clipboard()->setText(text_);
}
