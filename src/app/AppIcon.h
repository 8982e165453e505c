#pragma once
#include <QImage>

namespace ledclock {

inline constexpr int kAppIconSide = 48;

// The application's 48x48 icon, the installed PNG's pixels (red, in the PNG's coverage),
// made from the coverage compiled into the program (AppIconCoverage.inc, the alpha of each
// pixel row by row, written by tools/make_icon): no image file is read or decoded, and no
// image library loaded, to give the window its icon.
QImage AppIcon();

}  // namespace ledclock
