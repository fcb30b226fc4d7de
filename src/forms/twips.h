#pragma once

#include <QtGlobal>

// Form sizes, positions and the service hot spot are given in twips: 1440 per inch, turned
// into pixels at the screen's logical DPI so the layout keeps its size on any screen.
namespace Twips {

constexpr int PerInch = 1440;

inline int toPixels(int twips, double logicalDpi) {
    return qRound(twips * logicalDpi / PerInch);
}

inline double fromPixels(int pixels, double logicalDpi) {
    return pixels * PerInch / logicalDpi;
}

} // namespace Twips
