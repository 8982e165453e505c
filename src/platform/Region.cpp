/*
 * Works out which parts of a picture are lit and which have changed. Lit pixels are gathered as
 * runs, united into bands and turned into a QRegion. Separately, TChangedTiles compares old and
 * new pixels tile by tile, gathers marks over any number of Compare calls, and gives the marked
 * tiles as rectangles. The old pixels are a cut-out of one area, so they are indexed from that
 * area's corner, while the new ones are indexed from the whole picture's.
 */
#include "Region.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Rects.h"

namespace ledclock {

QRegion ScaledOutwards(const QRegion& region, qreal factor)
{
    if (factor == 1.0) return region;
    QRegion scaled;
    for (const QRect& r : region) {
        // At factor 1.5 the single column 1 spans 1.5 to 3, so it becomes columns 1 and 2.
        // Neighbours may overlap after rounding, which adding them to the region one by one
        // allows.
        const int left = static_cast<int>(std::floor(r.left() * factor));
        const int top = static_cast<int>(std::floor(r.top() * factor));
        const int right = static_cast<int>(std::ceil((r.right() + 1) * factor));
        const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) * factor));
        scaled += QRect(left, top, right - left, bottom - top);
    }
    return scaled;
}

namespace {

// The image in a format whose 32-bit pixels LitRunsOf reads: colour bits 0 when the pixel
// is pure black (whatever its alpha) or, premultiplied, fully transparent.
QImage LitRowsReadable(const QImage& source)
{
    const QImage::Format format = source.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                   format == QImage::Format_ARGB32_Premultiplied
               ? source
               : source.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QRegion RegionOf(const std::vector<TRect>& bands, QPoint origin)
{
    std::vector<QRect> rects;
    rects.reserve(bands.size());
    for (const TRect& r : bands) rects.push_back(ToQRect(r).translated(origin));
    QRegion region;
    // setRects takes the rectangles as they are, so they must already be y-x banded and must not
    // overlap.
    if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

TLitRuns LitRunsWithin(const QImage& image, const QRect& area)
{
    const QImage readable = LitRowsReadable(image);
    // Clipping keeps the row pointers inside the image. The runs then count from the clipped
    // corner, which is area's own only when that lies within the image.
    const QRect within = area.intersected(readable.rect());
    return LitRunsOf(within.width(), within.height(), [&](std::int32_t y) {
        return reinterpret_cast<const std::uint32_t*>(readable.constScanLine(within.y() + y)) + within.x();
    });
}

std::vector<TRect> NonBlackBands(const QImage& image)
{
    const TLitRuns lit = LitRunsWithin(image, image.rect());
    return UniteParts({{TPoint{}, &lit}});
}

QRegion NonBlackRegion(const QImage& image, QPoint origin)
{
    return RegionOf(NonBlackBands(image), origin);
}

// A tile of at least 1 keeps the divisions valid. Counts round up so that a cut tile has its
// place: 100 pixels in tiles of 32 make 4 columns, the last 4 pixels wide.
TChangedTiles::TChangedTiles(QSize size, int tile)
    : FSize(size), FTile(std::max(1, tile)), FColumns((size.width() + FTile - 1) / FTile)
{
    FMarked.assign(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>((size.height() + FTile - 1) / FTile),
                   false);
}

void TChangedTiles::Compare(const QImage& was, const QImage& now, const QRect& area)
{
    const QRect within = area.intersected(QRect(QPoint(), FSize));
    const int bytesPerPixel = now.depth() / 8;
    // Starts on the tile grid at or before the area: with tiles of 32, a top of 40 starts at 32.
    // An empty intersection has its bottom above its top, so nothing is compared.
    for (int top = within.top() / FTile * FTile; top <= within.bottom(); top += FTile) {
        for (int left = within.left() / FTile * FTile; left <= within.right(); left += FTile) {
            const QRect part = QRect(left, top, FTile, FTile).intersected(within);
            const auto bytes = static_cast<std::size_t>(part.width() * bytesPerPixel);
            bool changed = false;
            // One differing row is enough to mark the tile, so the rest of it is not read.
            for (int y = part.top(); y <= part.bottom() && !changed; ++y) {
                const uchar* a = was.constScanLine(y - area.top()) + (part.left() - area.left()) * bytesPerPixel;
                const uchar* b = now.constScanLine(y) + part.left() * bytesPerPixel;
                changed = std::memcmp(a, b, bytes) != 0;
            }
            // Marks are only ever set here, so a later Compare that finds no difference leaves
            // earlier ones standing.
            if (changed) FMarked[static_cast<std::size_t>(top / FTile * FColumns + left / FTile)] = true;
        }
    }
}

void KeepGoneDark(const QImage& was, QImage& now, const QRect& area)
{
    // The sizes must agree because was is indexed by offsets from area's corner, even where area
    // reaches outside now.
    if (was.size() != area.size() || was.depth() != 32 || now.depth() != 32) return;
    const QRect within = area.intersected(now.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(was.constScanLine(y - area.top()));
        auto* b = reinterpret_cast<QRgb*>(now.scanLine(y));
        // Where now is black, was is taken: lit, its colour; black, black again.
        for (int x = within.left(); x <= within.right(); ++x) {
            // The mask leaves alpha out of the test: 0xFF000000 counts as black and takes the old
            // pixel whole, alpha included.
            b[x] = (b[x] & 0xFFFFFFu) != 0 ? b[x] : a[x - area.left()];
        }
    }
}

void TChangedTiles::MarkAll()
{
    std::fill(FMarked.begin(), FMarked.end(), true);
}

std::vector<QRect> TChangedTiles::Rects() const
{
    std::vector<QRect> rects;
    // A picture of no width has no columns; the test avoids dividing by zero.
    const int rows = FColumns > 0 ? static_cast<int>(FMarked.size()) / FColumns : 0;
    for (int row = 0; row < rows; ++row) {
        const int top = row * FTile;
        const int height = std::min(FTile, FSize.height() - top);
        int runStart = -1;
        // Goes one step past the last column, which counts as unmarked, so that a run reaching the
        // right edge is closed too.
        for (int column = 0; column <= FColumns; ++column) {
            const int left = column * FTile;
            const bool marked = column < FColumns && FMarked[static_cast<std::size_t>(row * FColumns + column)];
            if (marked && runStart < 0) runStart = left;
            if (!marked && runStart >= 0) {
                // The end is cut to the picture: at width 100 with tiles of 32, marked columns 2
                // and 3 run from 64 to 100, not 128, giving a width of 36.
                rects.emplace_back(runStart, top, std::min(left, FSize.width()) - runStart, height);
                runStart = -1;
            }
        }
    }
    return rects;
}

}  // namespace ledclock
