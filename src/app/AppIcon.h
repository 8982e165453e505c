#pragma once
#include <QImage>

namespace ledclock {

inline constexpr int kAppIconSide = 48;

// The application's 48x48 icon, the installed PNG's pixels (red, in the PNG's coverage),
// made from the coverage compiled into the program: no image file is read or decoded,
// and no image library loaded, to give the window its icon.
QImage AppIcon();

// Writes the coverage of a red-on-transparent icon as AppIcon reads it back; false when
// the image is not 48x48 or has a pixel of another colour.
bool WriteAppIconCoverage(const QImage& icon, QByteArray& text);

}  // namespace ledclock
