/*
 * Checks the arithmetic that places the clock and calendar windows, using plain numbers instead of
 * real windows or displays. The first cases settle the common ground: halves round to the even
 * neighbour, and a rectangle's right and bottom edges lie outside it. The placement cases rest on
 * both and follow a window's life: the start-up arguments and display scale, then a change of
 * screens, then the calendar opening next to the clock. The cases run through tables of rows, and
 * the failure message prints the row's name or input.
 */
#include <gtest/gtest.h>

#include "Geometry.h"
#include "Placement.h"

using namespace ledclock;

TEST(CentreLeft, HalvesToEven)
{
    const struct {
        int panel, label, left;
    } rows[] = {{361, 340, 10},  {361, 338, 12}, {361, 339, 11}, {361, 341, 10}, {361, 400, -20}, {361, 402, -20},
                {361, 398, -18}, {360, 341, 10}, {0, 0, 0},      {1, 0, 0},      {3, 0, 2}};
    for (const auto& r : rows) EXPECT_EQ(CentreLeft(r.panel, r.label), r.left) << r.panel << " " << r.label;
}

// Rounding halves away from zero would turn 10.5 into 11 and -18.5 into -19, hence rows on both
// sides of zero. Values off the half, such as 10.4 and -0.6, go to the nearest integer.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double value;
        int rounded;
    } rows[] = {{10.5, 10}, {11.5, 12}, {-19.5, -20}, {-18.5, -18}, {0.5, 0}, {10.4, 10}, {10.6, 11}, {-0.6, -1}};
    for (const auto& r : rows) EXPECT_EQ(RoundHalfEven(r.value), r.rounded) << r.value;
}

TEST(Overlap, SharedPixelsOnly)
{
    // Covers columns 10 to 29 and rows 20 to 39, so a rectangle starting at 29,39 shares one pixel
    // with it and one starting at 30,20 only touches it.
    const TRect r{10, 20, 30, 40};
    const struct {
        const char* name;
        TRect other;
        bool overlap;
    } rows[] = {
        {"the same", r, true},
        {"inside", {15, 25, 16, 26}, true},
        {"around", {0, 0, 100, 100}, true},
        {"one corner pixel", {29, 39, 50, 50}, true},
        {"one pixel from the left", {0, 0, 11, 21}, true},
        {"touching on the right", {30, 20, 50, 40}, false},
        {"touching below", {10, 40, 30, 60}, false},
        {"touching on the left", {0, 20, 10, 40}, false},
        {"touching above", {10, 0, 30, 20}, false},
        {"touching at a corner", {30, 40, 50, 60}, false},
        {"beside, rows shared", {40, 20, 50, 40}, false},
        {"below, columns shared", {10, 50, 30, 60}, false},
        {"empty inside", {15, 25, 15, 35}, false},
        {"flat inside", {15, 25, 25, 25}, false},
        {"turned inside out", {30, 40, 10, 20}, false},
    };
    // The answer must not depend on the order of the arguments. The empty row needs more than a
    // comparison of edges: {15, 25, 15, 35} lies between the edges of r, yet it has no pixel to
    // share.
    for (const auto& row : rows) {
        EXPECT_EQ(Overlap(r, row.other), row.overlap) << row.name;
        EXPECT_EQ(Overlap(row.other, r), row.overlap) << row.name << ", the other way round";
    }
}

TEST(Contains, RightAndBottomOutside)
{
    // The corner 10,20 belongs to the rectangle and 29,39 is its last pixel; column 30 and row 40
    // are already outside.
    const TRect r{10, 20, 30, 40};
    const struct {
        TPoint p;
        bool inside;
    } rows[] = {
        {{10, 20}, true}, {{29, 39}, true},  {{29, 20}, true},    {{10, 39}, true},
        {{20, 30}, true}, {{30, 30}, false}, {{20, 40}, false},   {{30, 40}, false},
        {{9, 30}, false}, {{20, 19}, false}, {{-20, -30}, false},
    };
    for (const auto& row : rows) EXPECT_EQ(Contains(r, row.p), row.inside) << row.p.x << "," << row.p.y;
    // With left equal to right no column is both at least 10 and below 10, so even the rectangle's
    // own corner is not inside.
    EXPECT_FALSE(Contains(TRect{10, 20, 10, 40}, TPoint{10, 20})) << "no width";
    EXPECT_FALSE(Contains(TRect{10, 20, 30, 20}, TPoint{10, 20})) << "no height";
    EXPECT_FALSE(Contains(TRect{}, TPoint{})) << "the empty rectangle at the origin";
}

TEST(PlaceClockWindow, Arguments)
{
    using V = std::vector<std::string>;
    // For a 361 x 105 window on 1024 x 768 the default is 1024 - 361 - 20 = 643 and 768 - 105 - 50
    // = 613. An empty or absent argument takes the default of its axis. Text that is not a 32-bit
    // integer gives 10 for x, but the default 613 for y. Hexadecimal after $ or 0x, a sign and a
    // leading blank are accepted; a trailing blank or an exponent is not. A third argument is
    // ignored.
    const struct {
        V args;
        TPoint at;
    } rows[] = {
        {{}, {643, 613}},
        {{"100", "200"}, {100, 200}},
        {{"abc"}, {10, 613}},
        {{"100", "xyz"}, {100, 613}},
        {{"$64", "-5"}, {100, -5}},
        {{"0x10", "+7"}, {16, 7}},
        {{"1e3"}, {10, 613}},
        {{"2147483648"}, {10, 613}},
        {{"-2147483648"}, {INT32_MIN, 613}},
        {{" 50"}, {50, 613}},
        {{"50 "}, {10, 613}},
        {{"", "300"}, {643, 300}},
        {{"1", "2", "3"}, {1, 2}},
    };
    // The message may read args[0] only when there is one, hence the check for an empty list.
    for (const auto& r : rows) {
        EXPECT_EQ(PlaceClockWindow(r.args, TPrimaryDisplay{{0, 0}, 1024, 768, 1.0}, 361, 105), r.at)
            << (r.args.empty() ? "" : r.args[0]);
    }
}

TEST(PlaceClockWindow, DefaultOnThePrimaryDisplayAtAnyScale)
{
    // The display's size is logical and the result is in screen pixels, so the default offset
    // grows with the scale: at 1.25, 643 and 613 become 803.75 and 766.25, rounded to 804 and 766.
    // The fallback 10 for unreadable text is not scaled. With the corner at -1280 and a width of
    // 1280, x is -1280 + 1280 - 361 - 20 = -381.
    const struct {
        TPrimaryDisplay primary;
        std::vector<std::string> args;
        TPoint at;
    } rows[] = {
        // 1024 x 768 logical at 2: 643, 613 doubled, the gaps too.
        {{{0, 0}, 1024, 768, 2.0}, {}, {1286, 1226}},
        // At 1.5: 964.5 and 919.5, halves to even.
        {{{0, 0}, 1024, 768, 1.5}, {}, {964, 920}},
        {{{0, 0}, 1024, 768, 1.25}, {}, {804, 766}},
        // The primary display right of another and lower: its own corner counts.
        {{{1024, 168}, 1024, 600, 1.0}, {}, {1667, 613}},
        {{{-1280, -200}, 1280, 1024, 1.0}, {}, {-381, 669}},
        // Arguments are screen coordinates whatever the scale.
        {{{0, 0}, 1024, 768, 2.0}, {"100", "200"}, {100, 200}},
        {{{0, 0}, 1024, 768, 1.5}, {"abc"}, {10, 920}},
        {{{1024, 168}, 1024, 600, 1.0}, {"", "5"}, {1667, 5}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(PlaceClockWindow(r.args, r.primary, 361, 105), r.at)
            << r.primary.origin.x << "," << r.primary.origin.y << " scale " << r.primary.scale;
    }
}

TEST(PlaceAfterScreenChange, DefaultFollowsArgumentsStayUnlessLost)
{
    // Where a window goes when it follows the default or is lost. One placed by arguments stays as
    // long as it shares a single pixel with some screen: at 1023,767 it still does, at 1024,200 it
    // only touches the edge. An empty screen list moves nothing.
    const TPoint home{643, 613};
    const std::vector<TRect> one{{0, 0, 1024, 768}};
    const std::vector<TRect> two{{0, 0, 1024, 768}, {1024, 0, 2048, 768}};
    const struct {
        const char* name;
        bool byArguments;
        TRect window;
        std::vector<TRect> screens;
        TPoint at;
    } rows[] = {
        {"default place follows", false, {1667, 613, 2028, 718}, one, home},
        {"arguments on a screen stay", true, {100, 200, 461, 305}, one, {100, 200}},
        {"arguments on the second screen stay", true, {1500, 200, 1861, 305}, two, {1500, 200}},
        {"partly on a screen stays", true, {1000, 700, 1361, 805}, one, {1000, 700}},
        {"one pixel on a screen stays", true, {1023, 767, 1384, 872}, one, {1023, 767}},
        {"touching the edge only is lost", true, {1024, 200, 1385, 305}, one, home},
        {"on a screen that went away", true, {1500, 200, 1861, 305}, one, home},
        {"above every screen", true, {100, -105, 461, 0}, two, home},
        {"no screens at all: stays", true, {5000, 5000, 5361, 5105}, {}, {5000, 5000}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PlaceAfterScreenChange(r.byArguments, r.window, r.screens, home), r.at) << r.name;
}

TEST(PlacedByArguments, AnyOfTheFirstTwo)
{
    using V = std::vector<std::string>;
    // An argument counts when it is not empty, whether or not it can be read: "abc" counts,
    // although PlaceClockWindow falls back to 10 for it.
    const struct {
        V args;
        bool placed;
    } rows[] = {
        {{}, false}, {{"", ""}, false}, {{"", "", "7"}, false}, {{"abc"}, true}, {{"", "5"}, true}, {{"0", ""}, true},
    };
    for (const auto& r : rows) EXPECT_EQ(PlacedByArguments(r.args), r.placed) << testing::PrintToString(r.args);
}

// The calendar is 246 x 627 and keeps a gap of 10. Above or below goes before a place beside the
// clock, and left before right. A clock top of 700 gives 700 - 10 - 627 = 63; a clock left of 643
// gives 643 - 10 - 246 = 387, at the top of the area. Above and below keep the clock's left edge
// unless the calendar would leave the area: 900 becomes 1024 - 246 = 778.
TEST(PlaceCalendarWindow, AboveBelowBesideOrTopLeft)
{
    const TRect screen{0, 0, 1024, 768};
    const struct {
        const char* name;
        TRect clock;
        TRect area;
        TPoint expected;
    } rows[] = {
        {"room above: bottom edge 10 above the clock", {643, 700, 1004, 805}, {0, 0, 1024, 1024}, {643, 63}},
        {"exactly fits above", {0, 637, 361, 742}, screen, {0, 0}},
        {"near the top: below", {100, 20, 461, 125}, screen, {100, 135}},
        {"exactly fits below", {100, 20, 461, 131}, screen, {100, 141}},
        {"default place on 1024x768: to the left, at the top", {643, 613, 1004, 718}, screen, {387, 0}},
        {"work area below a top panel", {643, 300, 1004, 405}, {0, 30, 1024, 768}, {387, 30}},
        {"no room to the left: to the right", {100, 300, 461, 405}, screen, {471, 0}},
        {"exactly fits to the left", {256, 300, 617, 405}, screen, {0, 0}},
        {"exactly fits to the right", {100, 300, 768, 405}, screen, {778, 0}},
        {"no room anywhere: the top-left", {150, 300, 900, 405}, screen, {0, 0}},
        {"area lower than the calendar: the top-left", {643, 300, 1004, 405}, {0, 0, 1024, 600}, {0, 0}},
        {"clock past the right edge: calendar kept on the area", {900, 700, 1261, 805}, {0, 0, 1024, 1024}, {778, 63}},
        {"clock past the left edge", {-50, 700, 311, 805}, {0, 0, 1024, 1024}, {0, 63}},
        {"second monitor's area", {1667, 613, 2028, 718}, {1024, 0, 2048, 768}, {1411, 0}},
        {"far coordinates do not overflow", {2147483000, 300, 2147483600, 405}, screen, {0, 0}},
    };
    for (const auto& r : rows) {
        // In the row with far coordinates, 2147483600 + 10 + 246 exceeds the largest 32-bit
        // integer, 2147483647, so the sums need a wider type.
        const TPoint at = PlaceCalendarWindow(r.clock, 246, 627, r.area);
        EXPECT_EQ(at, r.expected) << r.name;
    }
}

TEST(PlaceCalendarWindow, NeverOverTheClockWhileTheAreaHasRoom)
{
    // Every clock place on a grid over a 1024x768 area: the calendar stays on the area,
    // and wherever one of the four sides has room it does not cover the clock.
    const TRect area{0, 0, 1024, 768};
    const std::int32_t w = 246, h = 627;
    // The grid starts with the clock wholly off the area, its right edge at -39 and its bottom at
    // -45, and ends with it off the other side, at 1080,778.
    for (std::int32_t x = -400; x <= 1100; x += 37) {
        for (std::int32_t y = -150; y <= 800; y += 29) {
            const TRect clock{x, y, x + 361, y + 105};
            const TPoint at = PlaceCalendarWindow(clock, w, h, area);
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + w <= 1024 && at.y + h <= 768) << x << "," << y;
            const bool room = clock.top - 10 - h >= 0 || clock.bottom + 10 + h <= 768 || clock.left - 10 - w >= 0 ||
                              clock.right + 10 + w <= 1024;
            // Without room on any side the calendar has to go somewhere on the area and may cover
            // the clock, so only the check above applies.
            if (room) {
                EXPECT_FALSE(Overlap(TRect{at.x, at.y, at.x + w, at.y + h}, clock)) << x << "," << y;
            }
        }
    }
}
