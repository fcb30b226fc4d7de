/*
 * Builds the hex-dump window in its constructor. It fills a read-only, non-wrapping box with the
 * dump rows, puts the column header above the box and the row offsets to its left, and sizes
 * everything from one fixed font so the label lines stay level with the box rows. The text is set
 * once, so the window is a snapshot of the image.
 */
#include "service/memory_view.h"

#include "service/memory_dump.h"
#include "forms/fixed_font.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

MemoryView::MemoryView(const ProgrammingImage& image, QWidget* parent)
    : QWidget(parent), columns_(new QLabel(MemoryDump::columnHeader())), offsets_(new QLabel),
      text_(new QPlainTextEdit) {
    setObjectName(QStringLiteral("frmSram"));
    setWindowTitle(QStringLiteral("Hexdump"));
    text_->setObjectName(QStringLiteral("Text1"));
    columns_->setObjectName(QStringLiteral("Label1"));
    offsets_->setObjectName(QStringLiteral("Label2"));

    const QFont font = fixedFont();
    for (QWidget* w : {static_cast<QWidget*>(columns_), static_cast<QWidget*>(offsets_),
                       static_cast<QWidget*>(text_)})
        w->setFont(font);

    // One row per line, so the 24 rows stay aligned with the offsets whatever the box width.
    text_->setPlainText(MemoryDump::rows(image).join(QLatin1Char('\n')));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A zero document margin, together with the frame-width margins given to the labels below,
    // keeps row 0 level with the first offset and column 0 under the header.
    text_->document()->setDocumentMargin(0);
    text_->setFrameShape(QFrame::Box);
    text_->setContentsMargins(0, 0, 0, 0);

    // Lines of the label and of the box use the same pitch: the box's line height.
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const int frame = text_->frameWidth();
    QStringList offsets;
    for (int r = 0; r < MemoryDump::Rows; ++r)
        offsets << MemoryDump::rowOffset(r);
    offsets_->setText(offsets.join(QLatin1Char('\n')));
    offsets_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    offsets_->setContentsMargins(0, frame, 0, 0);
    columns_->setContentsMargins(frame, 0, 0, 0);
    columns_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    // The width fits 65 character cells plus both frames plus 2 pixels. The height is exactly 24
    // line heights plus both frames, so no row is cut off and no scroll bar is needed.
    text_->setFixedSize(
        metrics.horizontalAdvance(QString(MemoryDump::RowLength, QLatin1Char('0'))) + 2 * frame + 2,
        lineHeight * MemoryDump::Rows + 2 * frame);

    auto* layout = new QGridLayout(this);
    // One blank's width separates the offsets from the box and the header.
    layout->setHorizontalSpacing(metrics.horizontalAdvance(QLatin1Char(' ')));
    layout->addWidget(columns_, 0, 1);
    layout->addWidget(offsets_, 1, 0);
    layout->addWidget(text_, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
