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

// Where a pixel of now within area is black and was had it lit, now gets was's colour
// back; was holds area's pixels as they were, from its top left (area's size). Both 32
// bits a pixel; otherwise nothing changes.
void KeepGoneDark(const QImage& was, QImage& now, const QRect& area);

// The region of y-x banded rectangles, offset by origin.
QRegion RegionOf(const std::vector<TRect>& bands, QPoint origin = QPoint());

// Each rectangle of region scaled by factor, rounding outwards so that no pixel it
// touches is left out: logical to device pixels by the device pixel ratio, and back by
// its inverse.
QRegion ScaledOutwards(const QRegion& region, qreal factor);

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
    // rows from the top.
    std::vector<QRect> Rects() const;

private:
    QSize FSize;
    int FTile;
    int FColumns;
    std::vector<bool> FMarked;
};

}  // namespace ledclock
