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
    if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

TLitRuns LitRunsWithin(const QImage& image, const QRect& area)
{
    const QImage readable = LitRowsReadable(image);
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

namespace {

void Step(std::uint64_t& lane, const uchar* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    lane = (lane ^ word) * 0x9E3779B97F4A7C15ULL;
    lane ^= lane >> 29;
}

std::uint64_t Finish(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
}

// Four lanes side by side keep the multiplications from waiting on each other.
std::uint64_t TileDigest(const QImage& image, const QRect& tile)
{
    const auto bytes = static_cast<std::size_t>(tile.width()) * static_cast<std::size_t>(image.depth() / 8);
    const auto offset = static_cast<std::size_t>(tile.left()) * static_cast<std::size_t>(image.depth() / 8);
    std::uint64_t a = 1, b = 2, c = 3, d = 4;
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        const uchar* row = image.constScanLine(y) + offset;
        std::size_t i = 0;
        for (; i + 32 <= bytes; i += 32) {
            Step(a, row + i);
            Step(b, row + i + 8);
            Step(c, row + i + 16);
            Step(d, row + i + 24);
        }
        for (; i + 8 <= bytes; i += 8) Step(a, row + i);
        if (i < bytes) {
            uchar rest[8] = {};
            std::memcpy(rest, row + i, bytes - i);
            Step(b, rest);
        }
    }
    return Finish(a ^ Finish(b + 1) ^ Finish(c + 2) ^ Finish(d + 3));
}

}  // namespace

TTileDigests::TTileDigests(int tile) : FTile(std::max(1, tile)) {}

void TTileDigests::Forget()
{
    FSize = QSize();
    FFormat = QImage::Format_Invalid;
    FDigests.clear();
}

std::vector<QRect> TTileDigests::Changed(const QImage& image, const QRegion* within)
{
    std::vector<QRect> rects;
    if (image.isNull() || image.depth() < 8) {
        Forget();
        if (!image.isNull()) rects.push_back(image.rect());
        return rects;
    }
    const int columns = (image.width() + FTile - 1) / FTile;
    const int tileRows = (image.height() + FTile - 1) / FTile;
    const bool known = FSize == image.size() && FFormat == image.format();
    if (!known) {
        FSize = image.size();
        FFormat = image.format();
        FDigests.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(tileRows), 0);
    }
    for (int row = 0; row < tileRows; ++row) {
        const int top = row * FTile;
        const int height = std::min(FTile, image.height() - top);
        int runStart = -1;
        for (int column = 0; column <= columns; ++column) {  // one past the last closes a run
            const int left = column * FTile;
            bool changed = false;
            const QRect tile(left, top, std::min(FTile, image.width() - left), height);
            if (column < columns && (!known || !within || within->intersects(tile))) {
                const std::uint64_t digest = TileDigest(image, tile);
                std::uint64_t& held = FDigests[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                                               static_cast<std::size_t>(column)];
                changed = known && digest != held;
                held = digest;
            }
            if (changed && runStart < 0) runStart = left;
            if (!changed && runStart >= 0) {
                rects.emplace_back(runStart, top, std::min(left, image.width()) - runStart, height);
                runStart = -1;
            }
        }
    }
    if (!known) rects.assign(1, image.rect());
    return rects;
}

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
    for (int top = within.top() / FTile * FTile; top <= within.bottom(); top += FTile) {
        for (int left = within.left() / FTile * FTile; left <= within.right(); left += FTile) {
            const QRect part = QRect(left, top, FTile, FTile).intersected(within);
            const auto bytes = static_cast<std::size_t>(part.width() * bytesPerPixel);
            bool changed = false;
            for (int y = part.top(); y <= part.bottom() && !changed; ++y) {
                const uchar* a = was.constScanLine(y - area.top()) + (part.left() - area.left()) * bytesPerPixel;
                const uchar* b = now.constScanLine(y) + part.left() * bytesPerPixel;
                changed = std::memcmp(a, b, bytes) != 0;
            }
            if (changed) FMarked[static_cast<std::size_t>(top / FTile * FColumns + left / FTile)] = true;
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
    const int rows = FColumns > 0 ? static_cast<int>(FMarked.size()) / FColumns : 0;
    for (int row = 0; row < rows; ++row) {
        const int top = row * FTile;
        const int height = std::min(FTile, FSize.height() - top);
        int runStart = -1;
        for (int column = 0; column <= FColumns; ++column) {
            const int left = column * FTile;
            const bool marked = column < FColumns && FMarked[static_cast<std::size_t>(row * FColumns + column)];
            if (marked && runStart < 0) runStart = left;
            if (!marked && runStart >= 0) {
                rects.emplace_back(runStart, top, std::min(left, FSize.width()) - runStart, height);
                runStart = -1;
            }
        }
    }
    return rects;
}

}  // namespace ledclock
