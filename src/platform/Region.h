#pragma once
#include <QImage>
#include <QRegion>
#include <functional>

class QPainter;

namespace ledclock {

// The pixels of image that are not pure black, offset by origin.
QRegion NonBlackRegion(const QImage& image, QPoint origin = QPoint());

// The non-black pixels of what paint draws on an image of the given size.
QRegion NonBlackRegionOf(QSize size, const std::function<void(QPainter&)>& paint);

}  // namespace ledclock
