#pragma once

#include <QIcon>
#include <QString>

class QStyle;

// The toolbar's pictures: the style's standard icons where one fits, small drawings otherwise
// (no image files or SVG support are needed at run time).
namespace ToolbarIcons {

// The icon of a toolbar key ("Open", "Print", ...); a null icon for an unknown key.
QIcon icon(const QString& key, const QStyle* style);
// The programs' window icon: the program's desktop-entry icon (by the application's desktop
// file name), else a small repeater radio.
QIcon programIcon();

} // namespace ToolbarIcons
