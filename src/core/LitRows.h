#pragma once
#include <cstdint>
#include <vector>

#include "Geometry.h"

namespace ledclock {

// Which pixels of a picture are lit, row by row as runs of lit pixels. Kept up to date by
// scanning again only the parts of the picture that changed, and given out as the y-x
// banded rectangles a window's shape is made of: rows with the same runs make one band,
// each run a rectangle, bands top to bottom and runs left to right.
// A pixel is a 32-bit word 0xAARRGGBB; it is lit when its colour is not pure black,
// whatever its alpha (premultiplied, a fully transparent pixel is black too).
class TLitRows {
public:
    // A picture of that size with no pixel lit.
    void Reset(std::int32_t width, std::int32_t height);
    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return static_cast<std::int32_t>(FRows.size()); }

    // Looks at the pixels of area again (cut to the picture); rowAt(y) gives row y's
    // first pixel.
    template <class RowAt>
    void Rescan(const TRect& area, RowAt rowAt)
    {
        const std::int32_t left = area.left < 0 ? 0 : area.left;
        const std::int32_t right = area.right > FWidth ? FWidth : area.right;
        const std::int32_t top = area.top < 0 ? 0 : area.top;
        const std::int32_t bottom = area.bottom > Height() ? Height() : area.bottom;
        if (left >= right) return;
        for (std::int32_t y = top; y < bottom; ++y) {
            const std::uint32_t* row = rowAt(y);
            FScanned.clear();
            std::int32_t x = left;
            while (x < right) {
                while (x < right && (row[x] & 0xFFFFFFu) == 0) ++x;
                const std::int32_t start = x;
                while (x < right && (row[x] & 0xFFFFFFu) != 0) ++x;
                if (x > start) FScanned.push_back({start, x});
            }
            Splice(FRows[static_cast<std::size_t>(y)], left, right);
        }
    }

    // The lit pixels as y-x banded rectangles.
    std::vector<TRect> Bands() const;

private:
    struct TRun {
        std::int32_t left;
        std::int32_t right;  // just past the run
        friend bool operator==(const TRun&, const TRun&) = default;
    };
    // Puts FScanned, the runs now found between left and right, in place of what row had there.
    void Splice(std::vector<TRun>& row, std::int32_t left, std::int32_t right);

    std::int32_t FWidth = 0;
    std::vector<std::vector<TRun>> FRows;
    std::vector<TRun> FScanned, FJoined;
};

}  // namespace ledclock
