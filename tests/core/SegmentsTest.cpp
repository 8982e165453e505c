/*
 * Checks the path from a character to a drawn seven-segment digit. CharToSegments turns the
 * character into a bit mask, SegmentShape gives the outline of one segment in a cell, and
 * DrawDigit paints the eight segments of a mask on a canvas. Each stage is checked alone, the last
 * through a canvas that records calls instead of painting. The segment number ties them together:
 * it is the bit in the mask, the argument of SegmentShape and the place in the drawing order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Segments.h"

using namespace ledclock;

namespace {

// Starts from the clock's own style, so the expected coordinates below depend on its measures;
// only allowDecimal varies between the cases.
TSegmentStyle ClockStyle(bool allowDecimal)
{
    TSegmentStyle s = ClockFieldStyle();
    s.allowDecimal = allowDecimal;
    return s;
}

// Only the first count entries belong to the shape, four or six in the cases here, so the rest of
// the array is left out of the comparison.
std::vector<TPoint> Vertices(const TSegmentShape& s)
{
    return std::vector<TPoint>(s.vertices.begin(), s.vertices.begin() + s.count);
}

// Setting a colour only changes the current brush or pen. Each drawing call stores a copy of both
// with its points, so later colour changes do not alter what was recorded. An ellipse is kept as
// the two corners of its box.
struct TRecordingCanvas : TCanvas {
    struct TOp {
        char what;  // 'P' polygon, 'E' ellipse
        TColor brush, pen;
        std::vector<TPoint> points;
    };
    TColor brush = 0, pen = 0;
    std::vector<TOp> ops;
    void SetBrushColor(TColor c) override { brush = c; }
    void SetPenColor(TColor c) override { pen = c; }
    void Polygon(const TPoint* v, int n) override { ops.push_back({'P', brush, pen, {v, v + n}}); }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override
    {
        ops.push_back({'E', brush, pen, {{x1, y1}, {x2, y2}}});
    }
};

// A glyph drawn in three rows of text, as seven-segment digits are usually sketched.
std::string Sketch(TSegmentMask mask)
{
    // A dark segment becomes a blank, so a sketch has three rows of three characters for any mask.
    // The point has no place in it and needs its own check.
    const auto at = [mask](TSegment s, char c) { return SegmentLit(mask, s) ? c : ' '; };
    return std::string{' ', at(sgTop, '_'), ' ', '\n'} +
           std::string{at(sgUpperLeft, '|'), at(sgMiddle, '_'), at(sgUpperRight, '|'), '\n'} +
           std::string{at(sgLowerLeft, '|'), at(sgBottom, '_'), at(sgLowerRight, '|'), '\n'};
}

}  // namespace

TEST(Glyphs, DigitsLookAsDrawn)
{
    // Nine without its bottom bar, seven without the upper left one.
    const char* const rows[] = {
        " _     _  _     _  _  _  _  _ ",
        "| |  | _| _||_||_ |_   ||_||_|",
        "|_|  ||_  _|  | _||_|  ||_|  |",
    };
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::string expected;
        // Each digit takes three columns: 7 starts at column 21 and reads " _ ", "  |", "  |".
        for (const char* row : rows) expected += std::string(row + 3 * (digit - '0'), 3) + '\n';
        const TSegmentMask mask = CharToSegments(digit);
        EXPECT_EQ(Sketch(mask), expected) << digit;
        EXPECT_FALSE(SegmentLit(mask, sgPoint)) << digit << " lights no point";
    }
}

TEST(Glyphs, SignsAndEverythingElse)
{
    EXPECT_EQ(CharToSegments('-'), TSegmentMask{1} << sgMiddle);
    EXPECT_EQ(CharToSegments('.'), TSegmentMask{1} << sgPoint);
    // The last two codes are negative where char is signed, so they would index before the start
    // of a table if used unconverted.
    for (const char c : {' ', 'A', 'O', 'o', ':', '/', '\0', static_cast<char>(0xB7), static_cast<char>(0xFF)})
        EXPECT_EQ(CharToSegments(c), 0) << "char " << int(c) << " is dark";
}

TEST(SegmentShape, WorkedExampleTable)
{
    // Reserving room for the point moves the right-hand side 12 pixels left: segment 2 goes from x
    // 41 to 29, while segments 4 and 5 on the left stay put.
    const TRect cell{0, 0, 45, 60};
    const struct {
        bool allowDecimal;
        int segment;
        std::vector<TPoint> points;
    } rows[] = {
        {false, 1, {{4, 29}, {7, 26}, {37, 26}, {40, 29}, {37, 32}, {7, 32}}},
        {false, 2, {{41, 5}, {41, 27}, {35, 21}, {35, 11}}},
        {false, 3, {{4, 3}, {40, 3}, {34, 9}, {10, 9}}},
        {false, 4, {{3, 5}, {3, 27}, {9, 21}, {9, 11}}},
        {false, 5, {{3, 31}, {3, 53}, {9, 47}, {9, 37}}},
        {false, 6, {{4, 55}, {40, 55}, {34, 49}, {10, 49}}},
        {false, 7, {{41, 31}, {41, 53}, {35, 47}, {35, 37}}},
        {true, 1, {{4, 29}, {7, 26}, {25, 26}, {28, 29}, {25, 32}, {7, 32}}},
        {true, 2, {{29, 5}, {29, 27}, {23, 21}, {23, 11}}},
        {true, 3, {{4, 3}, {28, 3}, {22, 9}, {10, 9}}},
        {true, 4, {{3, 5}, {3, 27}, {9, 21}, {9, 11}}},
        {true, 5, {{3, 31}, {3, 53}, {9, 47}, {9, 37}}},
        {true, 6, {{4, 55}, {28, 55}, {22, 49}, {10, 49}}},
        {true, 7, {{29, 31}, {29, 53}, {23, 47}, {23, 37}}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Vertices(SegmentShape(r.segment, cell, ClockStyle(r.allowDecimal))), r.points)
            << "segment " << r.segment << " allowDecimal " << r.allowDecimal;
    }
    // Without reserved room the point's box starts at 47, beyond the 45-pixel cell; with it, the
    // box ends at 44, inside.
    EXPECT_EQ(SegmentShape(0, cell, ClockStyle(false)).box, (TRect{47, 43, 56, 56}));
    EXPECT_EQ(SegmentShape(0, cell, ClockStyle(true)).box, (TRect{35, 43, 44, 56}));
    // The second cell is the same, 45 pixels to the right.
    const auto moved = Vertices(SegmentShape(3, TRect{45, 0, 90, 60}, ClockStyle(false)));
    EXPECT_EQ(moved, (std::vector<TPoint>{{49, 3}, {85, 3}, {79, 9}, {55, 9}}));
}

TEST(SegmentShape, DefaultControlPointBox)
{
    const TSegmentStyle defaults;  // 15 x 34, G 1, T 2, point reserved
    EXPECT_EQ(SegmentShape(0, TRect{0, 0, 15, 34}, defaults).box, (TRect{11, 25, 14, 32}));
}

TEST(SegmentShape, DegenerateSizesTruncateTowardZero)
{
    TSegmentStyle s = ClockStyle(false);
    // 4 pixels high with G = 3: yT 3, yB 0, half = -3 div 2 = -1, yM 2, yL 1.
    const TRect cell{0, 0, 45, 4};
    EXPECT_EQ(Vertices(SegmentShape(3, cell, s)), (std::vector<TPoint>{{4, 3}, {40, 3}, {34, 9}, {10, 9}}));
    // Nothing is clamped to the cell: the bottom bar's inner edge is 1 - 6 = -5, above the cell's
    // top.
    EXPECT_EQ(Vertices(SegmentShape(6, cell, s)), (std::vector<TPoint>{{4, 1}, {40, 1}, {34, -5}, {10, -5}}));
    const TRect box = SegmentShape(0, cell, s).box;
    EXPECT_EQ(box.top, box.bottom) << "point box of height 0";
    EXPECT_EQ(box.bottom, 0);
    s.segmentThickness = -3;  // t2 = -1
    // Dividing -3 by 2 toward zero gives -1, so the vertex is 4 - 1 = 3 and 29 + 1 = 30; rounding
    // down to -2 would give 2 and 31.
    EXPECT_EQ(Vertices(SegmentShape(1, TRect{0, 0, 45, 60}, s))[1], (TPoint{3, 30}));
}

TEST(DrawDigit, OrderAndColours)
{
    TRecordingCanvas canvas;
    TSegmentStyle s;  // on red, off maroon, border red
    DrawDigit(canvas, CharToSegments('7'), TRect{0, 0, 45, 60}, s);
    // Stops the test here on a wrong count, since the checks below index all eight entries.
    ASSERT_EQ(canvas.ops.size(), 8u);
    EXPECT_EQ(canvas.ops[0].what, 'E') << "the point comes first";
    for (int n = 1; n < 8; ++n) EXPECT_EQ(canvas.ops[static_cast<std::size_t>(n)].what, 'P');
    const TSegmentMask seven = CharToSegments('7');
    // Unlit segments are painted too, in the off colour, and the pen takes the same colour as the
    // brush.
    for (int n = 0; n < 8; ++n) {
        const bool lit = (seven >> n) & 1;
        const auto& op = canvas.ops[static_cast<std::size_t>(n)];
        EXPECT_EQ(op.brush, lit ? clRed : clMaroon) << n;
        EXPECT_EQ(op.pen, lit ? clRed : clMaroon) << n;
    }
}
