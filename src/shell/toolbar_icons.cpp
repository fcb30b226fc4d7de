/*
 * Gives toolbar pictures by key: the style's standard icons where one matches, and for Undo, Redo
 * and Print 32-pixel pictures painted onto a transparent pixmap. The program icon prefers PNG
 * resources named after the desktop file name and falls back to a painted radio. Every call paints
 * or loads anew; nothing is cached.
 */
#include "shell/toolbar_icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {
// Every drawn picture uses this one square size, and QIcon scales it for smaller toolbar sizes.
constexpr int Size = 32;

QPixmap canvas() {
    QPixmap pixmap(Size, Size);
    // A new pixmap's contents are undefined. The fill makes everything outside the drawing
    // see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon printerIcon() {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    // The .5 offsets put outlines on pixel centres, so antialiased edges stay sharp.
    p.drawRect(QRectF(9.5, 3.5, 13, 10)); // paper going in
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2, 2); // body
    p.setBrush(Qt::white);
    // Shapes drawn later cover earlier ones: the sheet overlaps the body's lower edge, and its
    // line at y 28.5 stays inside the 32-pixel canvas.
    p.drawRect(QRectF(8.5, 19.5, 15, 9)); // printed sheet
    p.setPen(QPen(QColor(40, 90, 170), 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(18, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 180, 80));
    p.drawEllipse(QPointF(24.5, 15.5), 1.5, 1.5); // power lamp
    return QIcon(pixmap);
}

// A curved arrow that turns back to the left (undo), or mirrored to the right (redo).
QIcon turnArrowIcon(bool back) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For redo the x axis is flipped: translate by 32, then scale by -1, so x maps to 32 - x. For
    // example, the head's tip at x 3 lands at x 29, and the same paths draw the mirror image.
    if (!back) {
        p.translate(Size, 0);
        p.scale(-1, 1);
    }
    const QColor ink(40, 90, 170);
    QPainterPath path;
    path.moveTo(10, 12);
    path.lineTo(19, 12);
    // The curve bulges right to about x 27 and comes back to x 19 at y 27, making the U-turn. The
    // stroke is 3.5 wide with round ends.
    path.cubicTo(30, 12, 30, 27, 19, 27);
    path.lineTo(12, 27);
    p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPainterPath head;
    // The head is a filled triangle. Its tip at (3, 12) points left, and its base at x 12 spans y
    // 4.5 to 19.5, centred on the shaft's start at y 12.
    head.moveTo(3, 12);
    head.lineTo(12, 4.5);
    head.lineTo(12, 19.5);
    head.closeSubpath();
    p.setPen(QPen(ink, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(head);
    return QIcon(pixmap);
}

QIcon radioIcon() {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(23, 12), QPointF(23, 2)); // antenna
    p.setBrush(QColor(70, 75, 85));
    p.drawRoundedRect(QRectF(3.5, 12.5, 25, 15), 2, 2);
    p.setBrush(QColor(120, 200, 140));
    p.drawRect(QRectF(7.5, 16.5, 11, 5)); // display
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QPointF(23.5, 19.5), 2.5, 2.5); // knob
    return QIcon(pixmap);
}
} // namespace

namespace ToolbarIcons {

// Keys match exactly, case included. style is dereferenced for the standard keys, so it must not
// be null there.
QIcon icon(const QString& key, const QStyle* style) {
    if (key == QLatin1String("Open"))
        return style->standardIcon(QStyle::SP_DialogOpenButton);
    if (key == QLatin1String("Save"))
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    if (key == QLatin1String("Undo"))
        return turnArrowIcon(true);
    if (key == QLatin1String("Redo"))
        return turnArrowIcon(false);
    if (key == QLatin1String("Print"))
        return printerIcon();
    if (key == QLatin1String("Frequencies"))
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    if (key == QLatin1String("Common Data"))
        return style->standardIcon(QStyle::SP_FileDialogInfoView);
    if (key == QLatin1String("Upload")) // reads the radio into the program
        return style->standardIcon(QStyle::SP_ArrowDown);
    if (key == QLatin1String("Download")) // sends the program's data to the radio
        return style->standardIcon(QStyle::SP_ArrowUp);
    if (key == QLatin1String("Help"))
        return style->standardIcon(QStyle::SP_DialogHelpButton);
    return {};
}

QIcon programIcon() {
    // The picture of the installed desktop entry, so the window, the task bar and the
    // launcher agree; the drawn radio where the program has no entry of its own.
    const QString id = QGuiApplication::desktopFileName();
    QIcon icon;
    // Each size found is added so QIcon can choose the nearer one. A missing size is just skipped.
    for (const int size : {48, 256}) {
        const QString file = QStringLiteral(":/icons/%1-%2.png").arg(id).arg(size);
        // With an empty id no file is looked up at all.
        if (!id.isEmpty() && QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    // When no file was found the icon is still null, and the painted radio is used.
    return icon.isNull() ? radioIcon() : icon;
}

} // namespace ToolbarIcons
