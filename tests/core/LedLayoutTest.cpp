/*
 * Checks the drawing steps that LayoutLedText writes for a text, a cell count, an alignment and a
 * control size. D and P build the expected steps, and the table compares whole lists, so the order
 * of steps counts as well as their place. Two more tests fix where a surplus cell starts and bound
 * the output for huge input.
 */
#include <gtest/gtest.h>

#include "LedLayout.h"

using namespace ledclock;

namespace {

using K = TLedStep::Kind;

TLedStep D(char c, int left, int w, int h)
{
    return {K::Digit, CharToSegments(c), TRect{left, 0, left + w, h}};
}
// A point carries no segments, and its rectangle is that of the whole cell it belongs to: P(45,
// 45, 60) covers the same area as the digit drawn at 45.
TLedStep P(int left, int w, int h)
{
    return {K::Point, 0, TRect{left, 0, left + w, h}};
}

}  // namespace

TEST(LedLayout, Cases)
{
    const auto L = TTextAlign::TTALeft;
    const auto R = TTextAlign::TTARight;
    // Cells are as wide as the whole-number quotient of width and count: 90 / 2 gives 45, 91 / 3
    // gives 30 and leaves one pixel over.
    const struct {
        const char* name;
        TLedText in;
        int width, height;
        std::vector<TLedStep> steps;
    } rows[] = {
        {"07 in the clock field", {"07", 2, R, false}, 90, 60, {D('0', 0, 45, 60), D('7', 45, 45, 60)}},
        {"empty text, two blank cells", {"", 2, R, false}, 90, 60, {D(' ', 0, 45, 60), D(' ', 45, 45, 60)}},
        {"5 right", {"5", 2, R, false}, 90, 60, {D(' ', 0, 45, 60), D('5', 45, 45, 60)}},
        {"5 left", {"5", 2, L, false}, 90, 60, {D('5', 0, 45, 60), D(' ', 45, 45, 60)}},
        {"123: the surplus cell at 2W is past the edge",
         {"123", 2, R, false},
         90,
         60,
         {D('1', 0, 45, 60), D('2', 45, 45, 60)}},
        {"1.5 with points", {"1.5", 2, R, true}, 90, 60, {D('1', 0, 45, 60), P(0, 45, 60), D('5', 45, 45, 60)}},
        {".5 right: blank cell with its point",
         {".5", 2, R, true},
         90,
         60,
         {D(' ', 0, 45, 60), P(0, 45, 60), D('5', 45, 45, 60)}},
        {"5.. right: the point drawn twice",
         {"5..", 2, R, true},
         90,
         60,
         {D(' ', 0, 45, 60), D('5', 45, 45, 60), P(45, 45, 60), P(45, 45, 60)}},
        {"1.5 without points: three cells",
         {"1.5", 3, R, false},
         90,
         60,
         {D('1', 0, 30, 60), D('.', 30, 30, 60), D('5', 60, 30, 60)}},
        {"12.5 left, 91 wide",
         {"12.5", 3, L, true},
         91,
         60,
         {D('1', 0, 30, 60), D('2', 30, 30, 60), P(30, 30, 60), D('5', 60, 30, 60)}},
        {".5 left: leading point dropped", {".5", 2, L, true}, 90, 60, {D('5', 0, 45, 60), D(' ', 45, 45, 60)}},
        {"zero cells", {"88", 0, R, false}, 90, 60, {}},
        {"negative cells", {"88", -3, R, false}, 90, 60, {}},
    };
    // One vector serves all rows, so steps left over from the row before would show up as a
    // failure, above all in the rows that expect none.
    std::vector<TLedStep> steps;
    for (const auto& r : rows) {
        LayoutLedText(r.in, r.width, r.height, steps);
        EXPECT_EQ(steps, r.steps) << r.name;
    }
}

TEST(LedLayout, SurplusCellStartsWhereRemainderStrip)
{
    // 91 wide, 3 cells of 30: a fourth character would start at 90, inside the control.
    std::vector<TLedStep> steps;
    LayoutLedText({"1234", 3, TTextAlign::TTALeft, false}, 91, 60, steps);
    // Ends the test on a wrong count, since steps[3] would then be read out of range.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[3].cell.left, 90);
}

TEST(LedLayout, HugeInputsStayBounded)
{
    std::vector<TLedStep> steps;
    LayoutLedText({"88", 2147483647, TTextAlign::TTARight, true}, 90, 60, steps);
    EXPECT_LE(steps.size(), 4096u);
    const std::string many(100000, '8');
    // Cells of 45 start at 0, 45 and 90, and 90 is already past the edge, so 100000 characters
    // leave two steps.
    LayoutLedText({many, 2, TTextAlign::TTALeft, false}, 90, 60, steps);
    EXPECT_EQ(steps.size(), 2u);
}
