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
        EXPECT_EQ(PlaceClockWindow(r.args, TPrimaryDisplay{{0, 0}, 1024, 768, 1.0}, 361, 105), r.at)
            << (r.args.empty() ? "" : r.args[0]);
    }
}

TEST(PlaceClockWindow, DefaultOnThePrimaryDisplayAtAnyScale)
{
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
    for (const auto& r : rows) EXPECT_EQ(PlaceAfterScreenChange(r.byArguments, r.window, r.screens, home), r.at) << r.name;
}

TEST(PlacedByArguments, AnyOfTheFirstTwo)
{
    EXPECT_FALSE(PlacedByArguments({}));
    EXPECT_FALSE(PlacedByArguments({"", ""}));
    EXPECT_FALSE(PlacedByArguments({"", "", "7"})) << "a third argument is ignored";
    EXPECT_TRUE(PlacedByArguments({"abc"}));
    EXPECT_TRUE(PlacedByArguments({"", "5"}));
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
