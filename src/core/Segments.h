#pragma once
#include <array>
#include <cstdint>

#include "Colour.h"
#include "Geometry.h"

namespace ledclock {

using TSegmentMask = std::uint8_t;

// The segments of a digit cell, by the bit each has in a glyph's mask:
//
//        --3--
//       |     |
//       4     2
//       |     |
//        --1--
//       |     |
//       5     7
//       |     |
//        --6--  (0)
enum TSegment : int {
    sgPoint = 0,
    sgMiddle = 1,
    sgUpperRight = 2,
    sgTop = 3,
    sgUpperLeft = 4,
    sgLowerLeft = 5,
    sgBottom = 6,
    sgLowerRight = 7,
};
constexpr int kSegmentCount = 8;
constexpr int kPointSegment = sgPoint;

TSegmentMask CharToSegments(char c);

// The control's geometry and colour settings that the renderer reads.
struct TSegmentStyle {
    std::int32_t borderGap = 1;         // G
    std::int32_t segmentThickness = 2;  // T
    std::int32_t horzMargine = 1;       // H
    std::int32_t vertMargine = 2;       // V
    bool allowDecimal = true;
    TColor onColor = clRed;
    TColor offColor = clMaroon;
    TColor segmentBorderColor = clRed;

    bool operator==(const TSegmentStyle&) const = default;
};

// The style of the clock's hour, minute and second fields: wide segments in red, unlit
// segments black (so they vanish with the window's black), no decimal point.
TSegmentStyle ClockFieldStyle();

// One segment's shape: a polygon of `count` vertices, or (count == 0) an ellipse
// inscribed in `box`.
struct TSegmentShape {
    std::array<TPoint, 6> vertices{};
    int count = 0;
    TRect box{};
};

TSegmentShape SegmentShape(int segment, const TRect& cell, const TSegmentStyle& style);

// What the renderer draws on; the platform fills and outlines one pixel wide.
class TCanvas {
public:
    virtual ~TCanvas() = default;
    virtual void SetBrushColor(TColor color) = 0;
    virtual void SetPenColor(TColor color) = 0;
    virtual void Polygon(const TPoint* vertices, int count) = 0;
    virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
};

void DrawSegment(TCanvas& canvas, int segment, bool lit, const TRect& cell, const TSegmentStyle& style);
// Whether a glyph's mask lights the segment; a digit draws its segments 0 to
// kSegmentCount - 1 in that order, each lit or unlit after this.
constexpr bool SegmentLit(TSegmentMask mask, int segment)
{
    return ((mask >> segment) & 1) != 0;
}
void DrawDigit(TCanvas& canvas, TSegmentMask mask, const TRect& cell, const TSegmentStyle& style);

}  // namespace ledclock
