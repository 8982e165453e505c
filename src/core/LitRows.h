#pragma once
#include <cstdint>
#include <vector>

#include "Geometry.h"

namespace ledclock {

// A picture's lit pixels row by row, in one block: row y's runs of lit pixels, left to
// right, are runs[rowStart[y]] up to runs[rowStart[y + 1]].
struct TLitRuns {
    struct TRun {
        std::int32_t left;
        std::int32_t right;  // just past the run
        friend bool operator==(const TRun&, const TRun&) = default;
    };
    std::vector<std::uint32_t> rowStart{0};
    std::vector<TRun> runs;

    std::int32_t Height() const { return static_cast<std::int32_t>(rowStart.size()) - 1; }
    // Ends a row made of the runs added since the last.
    void EndRow() { rowStart.push_back(static_cast<std::uint32_t>(runs.size())); }
    friend bool operator==(const TLitRuns&, const TLitRuns&) = default;
};

// A picture's lit runs read from its pixels; rowAt(y) gives row y's first pixel.
// A pixel is a 32-bit word 0xAARRGGBB; it is lit when its colour is not pure black,
// whatever its alpha (premultiplied, a fully transparent pixel is black too).
template <class RowAt>
TLitRuns LitRunsOf(std::int32_t width, std::int32_t height, RowAt rowAt)
{
    TLitRuns lit;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* row = rowAt(y);
        std::int32_t x = 0;
        while (x < width) {
            while (x < width && (row[x] & 0xFFFFFFu) == 0) ++x;
            const std::int32_t start = x;
            while (x < width && (row[x] & 0xFFFFFFu) != 0) ++x;
            if (x > start) lit.runs.push_back({start, x});
        }
        lit.EndRow();
    }
    return lit;
}

// One part of a picture: its lit runs, and where its top left lies in the picture.
struct TPlacedRuns {
    TPoint at;
    const TLitRuns* lit = nullptr;
};

// The lit pixels of a picture made of parts, which may touch or overlap, as the y-x banded
// rectangles a window's shape is made of: rows with the same runs make one band, each run
// a rectangle, bands top to bottom and runs left to right. Of one part at 0,0: that
// picture's own.
std::vector<TRect> UniteParts(std::vector<TPlacedRuns> parts);

}  // namespace ledclock
