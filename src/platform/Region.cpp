#include "Region.h"

#include <QPainter>
#include <vector>

namespace ledclock {

QRegion NonBlackRegion(const QImage& source, QPoint origin)
{
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    // Rows with the same runs as the row above extend that band downwards, so the
    // region comes out in the banded form QRegion keeps.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> band, row;
    int bandTop = 0;
    auto flush = [&](int bottom) {
        for (const auto& [x, w] : band) rects.emplace_back(origin.x() + x, origin.y() + bandTop, w, bottom - bandTop);
    };
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        row.clear();
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && (line[x] & 0xFFFFFF) == 0) ++x;
            const int start = x;
            while (x < image.width() && (line[x] & 0xFFFFFF) != 0) ++x;
            if (x > start) row.emplace_back(start, x - start);
        }
        if (row != band) {
            flush(y);
            band.swap(row);
            bandTop = y;
        }
    }
    flush(image.height());
    QRegion region;
    if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

QRegion NonBlackRegionOf(QSize size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paint(painter);
    }
    return NonBlackRegion(image);
}

}  // namespace ledclock
