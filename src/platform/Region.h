#pragma once
#include <QImage>
#include <QRegion>
#include <functional>
#include <vector>

class QPainter;

namespace ledclock {

// The pixels of image that are not pure black, offset by origin.
QRegion NonBlackRegion(const QImage& image, QPoint origin = QPoint());

// The non-black pixels of what paint draws on an image of the given size.
QRegion NonBlackRegionOf(QSize size, const std::function<void(QPainter&)>& paint);

// Where two images of the same size and format differ: the tiles (tile x tile pixels,
// cut at the right and bottom edges) holding a changed pixel, those side by side in
// one row of tiles joined into one rectangle. Images that do not match in size or
// format differ everywhere.
std::vector<QRect> ChangedTiles(const QImage& before, const QImage& after, int tile);

}  // namespace ledclock
