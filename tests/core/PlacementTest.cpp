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
    EXPECT_EQ(RoundHalfEven(10.5), 10);
    EXPECT_EQ(RoundHalfEven(11.5), 12);
    EXPECT_EQ(RoundHalfEven(-19.5), -20);
}

TEST(PlaceClockWindow, Arguments)
{
    using V = std::vector<std::string>;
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
    for (const auto& r : rows) {
        EXPECT_EQ(PlaceClockWindow(r.args, 1024, 768, 361, 105), r.at) << (r.args.empty() ? "" : r.args[0]);
    }
}

TEST(PlaceCalendarWindow, AboveBelowOrTop)
{
    const TRect screen{0, 0, 1024, 768};
    // Room above: bottom edge 10 above the clock.
    EXPECT_EQ(PlaceCalendarWindow({643, 700, 1004, 805}, 246, 627, TRect{0, 0, 1024, 1024}), (TPoint{643, 63}));
    // The default place on 1024 x 768 leaves no room above or below: the area's top.
    EXPECT_EQ(PlaceCalendarWindow({643, 613, 1004, 718}, 246, 627, screen), (TPoint{643, 0}));
    // Near the top: no room above, room below.
    EXPECT_EQ(PlaceCalendarWindow({100, 20, 461, 125}, 246, 627, screen), (TPoint{100, 135}));
    // Neither fits: the top of the available area.
    EXPECT_EQ(PlaceCalendarWindow({100, 300, 461, 405}, 246, 627, TRect{0, 30, 1024, 768}), (TPoint{100, 30}));
    // Exactly fits above.
    EXPECT_EQ(PlaceCalendarWindow({0, 637, 361, 742}, 246, 627, screen), (TPoint{0, 0}));
    // A clock partly off the right or left edge keeps the calendar on the area.
    EXPECT_EQ(PlaceCalendarWindow({900, 700, 1261, 805}, 246, 627, screen).x, 1024 - 246);
    EXPECT_EQ(PlaceCalendarWindow({-50, 700, 311, 805}, 246, 627, screen).x, 0);
}
