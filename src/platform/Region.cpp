#include "Region.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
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

std::vector<QRect> ChangedTiles(const QImage& before, const QImage& after, int tile)
{
    std::vector<QRect> rects;
    if (after.isNull() || tile <= 0) return rects;
    if (before.size() != after.size() || before.format() != after.format()) {
        rects.push_back(after.rect());
        return rects;
    }
    const int bytesPerPixel = after.depth() / 8;
    if (bytesPerPixel <= 0) {
        rects.push_back(after.rect());
        return rects;
    }
    for (int top = 0; top < after.height(); top += tile) {
        const int bottom = std::min(top + tile, after.height());
        int runStart = -1;
        const int columns = (after.width() + tile - 1) / tile;
        for (int column = 0; column <= columns; ++column) {  // one past the last closes a run
            const int left = column * tile;
            bool changed = false;
            if (column < columns) {
                const int width = std::min(tile, after.width() - left);
                const auto bytes = static_cast<std::size_t>(width * bytesPerPixel);
                const auto offset = static_cast<std::size_t>(left * bytesPerPixel);
                for (int y = top; y < bottom && !changed; ++y)
                    changed = std::memcmp(before.constScanLine(y) + offset, after.constScanLine(y) + offset, bytes) != 0;
            }
            if (changed && runStart < 0) runStart = left;
            if (!changed && runStart >= 0) {
                rects.emplace_back(runStart, top, std::min(left, after.width()) - runStart, bottom - top);
                runStart = -1;
            }
        }
    }
    return rects;
}

}  // namespace ledclock
