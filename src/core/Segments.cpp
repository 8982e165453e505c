/*
 * Draws a seven-segment digit with its point on a TCanvas. CharToSegments turns a character into a
 * mask, and DrawDigit takes the mask's bits in turn and has DrawSegment colour and draw each one
 * from the outline SegmentShape computes. The outlines rest on one set of coordinates, which
 * FrameOf derives from the cell and the style. Unlit segments are drawn too, in the off colour, so
 * a new digit paints over what the last one lit in the same cell.
 */
#include "Segments.h"

namespace ledclock {

TSegmentStyle ClockFieldStyle()
{
    TSegmentStyle style;
    style.borderGap = 3;
    style.segmentThickness = 6;
    style.horzMargine = 1;
    style.vertMargine = 2;
    style.allowDecimal = false;
    style.onColor = clRed;
    style.offColor = clBlack;
    style.segmentBorderColor = clRed;
    return style;
}

// Bit n of the mask stands for segment n: '1' is 0x84, bits 7 and 2, the two right-hand sides, and
// '7' is 0x8C, which adds bit 3, the top. A character not listed gives 0, a cell with all segments
// unlit.
TSegmentMask CharToSegments(char c)
{
    switch (c) {
        case '-': return 0x02;
        case '.': return 0x01;
        case '0': return 0xFC;
        case '1': return 0x84;
        case '2': return 0x6E;
        case '3': return 0xCE;
        case '4': return 0x96;
        case '5': return 0xDA;
        case '6': return 0xFA;
        case '7': return 0x8C;
        case '8': return 0xFE;
        case '9': return 0x9E;
        default: return 0x00;
    }
}

namespace {

// The digit area of a cell, all in 32-bit signed arithmetic; C++ division truncates
// toward zero as the formulas require.
struct TDigitFrame {
    std::int32_t xL, xR, yT, yB, half, t2, yM, yL;
};

TDigitFrame FrameOf(const TRect& cell, const TSegmentStyle& s)
{
    const std::int32_t g = s.borderGap;
    const std::int32_t t = s.segmentThickness;
    TDigitFrame f{};
    f.xL = cell.left + g;
    // With a point allowed, the digit gives up two thicknesses on the right: in a cell from 0 to
    // 40 with gap 3 and thickness 6, xR is 24 instead of 36.
    f.xR = s.allowDecimal ? cell.right - g - 1 - 2 * t : cell.right - g - 1;
    f.yT = cell.top + g;
    // From the cell's height, not its bottom: every cell of a label begins at y = 0, and
    // a cell given lower down keeps its digit where the label would draw it.
    f.yB = (cell.bottom - cell.top) - g - 1;
    f.half = (f.yB - f.yT) / 2;
    f.t2 = t / 2;
    f.yM = f.yT + f.half;
    // Built from two equal halves instead of taken from yB, so the upper and lower parts match. A
    // cell 40 high with gap 3 has yT 3, yB 36, half 16, yM 19 and yL 35, one pixel short of yB.
    f.yL = f.yT + 2 * f.half;
    return f;
}

}  // namespace

TSegmentShape SegmentShape(int segment, const TRect& cell, const TSegmentStyle& style)
{
    const TDigitFrame f = FrameOf(cell, style);
    const std::int32_t t = style.segmentThickness;
    const std::int32_t h = style.horzMargine;
    const std::int32_t v = style.vertMargine;
    TSegmentShape shape;
    auto quad = [&shape](TPoint a, TPoint b, TPoint c, TPoint d) {
        // Callers give the outer edge first and then the inner edge backwards, so the outline does
        // not cross itself. The last two vertices are unused.
        shape.vertices = {a, b, c, d, TPoint{}, TPoint{}};
        shape.count = 4;
    };
    switch (segment) {
        // Leaves count at 0, which tells DrawSegment to draw an ellipse in the box.
        case sgPoint: shape.box = TRect{f.xR + t, f.yB - f.half / 2, f.xR + 2 * t + f.t2, f.yB}; break;
        case sgMiddle:
            // A hexagon with its tips on yM, reaching t2 above and below it.
            shape.vertices = {
                TPoint{f.xL + h, f.yM}, TPoint{f.xL + h + f.t2, f.yM - f.t2}, TPoint{f.xR - h - f.t2, f.yM - f.t2},
                TPoint{f.xR - h, f.yM}, TPoint{f.xR - h - f.t2, f.yM + f.t2}, TPoint{f.xL + h + f.t2, f.yM + f.t2}};
            shape.count = 6;
            break;
        case sgUpperRight:
            // The inner edge is one thickness shorter at each end, which slants the ends to face
            // the neighbouring segments, and the margin v leaves a gap there. With yT 3, yM 29, v
            // 2 and t 6 the outer edge runs from 5 to 27 and the inner from 11 to 21.
            quad({f.xR, f.yT + v}, {f.xR, f.yM - v}, {f.xR - t, f.yM - v - t}, {f.xR - t, f.yT + v + t});
            break;
        case sgTop: quad({f.xL + h, f.yT}, {f.xR - h, f.yT}, {f.xR - h - t, f.yT + t}, {f.xL + h + t, f.yT + t}); break;
        case sgUpperLeft:
            quad({f.xL, f.yT + v}, {f.xL, f.yM - v}, {f.xL + t, f.yM - v - t}, {f.xL + t, f.yT + v + t});
            break;
        case sgLowerLeft:
            quad({f.xL, f.yM + v}, {f.xL, f.yL - v}, {f.xL + t, f.yL - v - t}, {f.xL + t, f.yM + v + t});
            break;
        case sgBottom:
            quad({f.xL + h, f.yL}, {f.xR - h, f.yL}, {f.xR - h - t, f.yL - t}, {f.xL + h + t, f.yL - t});
            break;
        case sgLowerRight:
            quad({f.xR, f.yM + v}, {f.xR, f.yL - v}, {f.xR - t, f.yL - v - t}, {f.xR - t, f.yM + v + t});
            break;
        default: break;
    }
    return shape;
}

void DrawSegment(TCanvas& canvas, int segment, bool lit, const TRect& cell, const TSegmentStyle& style)
{
    canvas.SetBrushColor(lit ? style.onColor : style.offColor);
    // An unlit segment gets its outline in the off colour as well, or its border would still show.
    canvas.SetPenColor(lit ? style.segmentBorderColor : style.offColor);
    const TSegmentShape shape = SegmentShape(segment, cell, style);
    if (shape.count == 0) {
        canvas.Ellipse(shape.box.left, shape.box.top, shape.box.right, shape.box.bottom);
    } else {
        canvas.Polygon(shape.vertices.data(), shape.count);
    }
}

void DrawDigit(TCanvas& canvas, TSegmentMask mask, const TRect& cell, const TSegmentStyle& style)
{
    for (int n = 0; n < kSegmentCount; ++n) DrawSegment(canvas, n, SegmentLit(mask, n), cell, style);
}

}  // namespace ledclock
