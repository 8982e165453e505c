#pragma once
#include <QImage>
#include <QRegion>

namespace ledclock {

// The pixels of image that are not pure black, offset by origin.
QRegion NonBlackRegion(const QImage& image, QPoint origin = QPoint());

}  // namespace ledclock
