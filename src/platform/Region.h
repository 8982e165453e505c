#pragma once
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "LitRows.h"

namespace ledclock {

// The pixels of image that are not pure black (nor fully transparent), offset by origin.
QRegion NonBlackRegion(const QImage& image, QPoint origin = QPoint());
// The same as y-x banded rectangles.
std::vector<TRect> NonBlackBands(const QImage& image);

// The lit runs of image within area, from area's top left.
TLitRuns LitRunsWithin(const QImage& image, const QRect& area);

// The region of y-x banded rectangles, offset by origin.
QRegion RegionOf(const std::vector<TRect>& bands, QPoint origin = QPoint());

// Each rectangle of region scaled by factor, rounding outwards so that no pixel it
// touches is left out: logical to device pixels by the device pixel ratio, and back by
// its inverse.
QRegion ScaledOutwards(const QRegion& region, qreal factor);

// Remembers an image by one 64-bit digest per tile (tile x tile pixels, cut at the
// right and bottom edges), so that the next image can be compared with it without a
// copy of its pixels.
class TTileDigests {
public:
    explicit TTileDigests(int tile);

    // The tiles where image differs from the image last given, those side by side in
    // one row of tiles joined into one rectangle; all of image when there was none, or
    // it had another size or format. Remembers image in its place.
    // With within, only the tiles that meet it are compared: the caller knows the rest
    // to be as before.
    std::vector<QRect> Changed(const QImage& image, const QRegion* within = nullptr);
    // Back to remembering no image.
    void Forget();
    // The size of the image remembered; empty when none is.
    QSize Size() const { return FSize; }

private:
    int FTile;
    QSize FSize;
    QImage::Format FFormat = QImage::Format_Invalid;
    std::vector<std::uint64_t> FDigests;
};

// Which tiles of a picture (tile x tile pixels, cut at its right and bottom edges) changed,
// found by comparing the pixels of the areas that may have.
class TChangedTiles {
public:
    TChangedTiles(QSize size, int tile);
    // Marks the tiles where now differs from was within area; was holds area's pixels as
    // they were, from its top left.
    void Compare(const QImage& was, const QImage& now, const QRect& area);
    void MarkAll();
    // The tiles marked, those side by side in one row of tiles joined into one rectangle,
    // rows from the top: as TTileDigests gives them.
    std::vector<QRect> Rects() const;

private:
    QSize FSize;
    int FTile;
    int FColumns;
    std::vector<bool> FMarked;
};

}  // namespace ledclock
