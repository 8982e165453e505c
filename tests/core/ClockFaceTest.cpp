/*
 * Checks what the clock shows as text and where its window puts it. The face tests make a
 * TClockFaceState at one time, tick it with another, and compare both the changes reported and the
 * face then held. The layout tests follow the width of the date line: to its place under the
 * digits, to the rectangles of a whole window, to the question whether a new width needs another
 * layout, and to the window's new position around the same centre.
 */
#include <gtest/gtest.h>

#include "ClockFace.h"
#include "ClockLayout.h"
#include "Fixtures.h"

using namespace ledclock;

namespace {

TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    // The time is summed in whole milliseconds and divided once, so 09:05:07.640 becomes 32707640
    // parts of a day. The divisor must be a double, since an integer division would give 0 for any
    // time of day.
    return *EncodeDate(y, mo, d) + (((h * 60 + mi) * 60 + s) * 1000 + ms) / static_cast<double>(kMsecPerDay);
}

TClockFaceState FaceAt(TDateTime t)
{
    // With no TFaceOptions given, the face has 24-hour digits, seconds and blinking dots.
    return TClockFaceState("dddd, dd.mm.yyyy", EnglishUS(), t);
}

}  // namespace

TEST(ClockFace, ShowsTheTimeItWasMadeAtWithTheDotsLit)
{
    const TClockFaceState state = FaceAt(At(2012, 7, 5, 9, 5, 7, 640));
    // The 640 milliseconds are dropped, not rounded up to second 08, and they do not darken the
    // dots either.
    EXPECT_EQ(state.Face(), (TClockFace{"09", "05", "07", true, "Thursday, 05.07.2012"}));
}

TEST(ClockFace, ATickSaysWhatChanged)
{
    struct TChangesRow {
        const char* what;
        TDateTime from;
        // A tick takes two times, one for the digits and one for the date line, because two
        // readings of the clock can fall on either side of midnight. The face then shows 23:59:59
        // with the new day's date.
        TDateTime digitsAt;
        TDateTime dateLineAt;
        TClockFace shown;
        // The flags stand for hours, minutes, seconds, dots and date line, in that order.
        TFaceChanges changes;
    };
    // A part counts as changed when its text differs from what was shown, not because time has
    // passed. Setting the clock back a day at the same hour therefore reports only the date line,
    // besides the dots, which turn over at each tick.
    const TChangesRow rows[] = {
        {"half a second on: the dots alone",
         At(2012, 7, 5, 9, 5, 7, 2),
         At(2012, 7, 5, 9, 5, 7, 502),
         At(2012, 7, 5, 9, 5, 7, 502),
         {"09", "05", "07", false, "Thursday, 05.07.2012"},
         {false, false, false, true, false}},
        {"a new second",
         At(2012, 7, 5, 9, 5, 7, 502),
         At(2012, 7, 5, 9, 5, 8, 2),
         At(2012, 7, 5, 9, 5, 8, 2),
         {"09", "05", "08", false, "Thursday, 05.07.2012"},
         {false, false, true, true, false}},
        {"a new minute",
         At(2012, 7, 5, 9, 5, 59, 502),
         At(2012, 7, 5, 9, 6, 0, 2),
         At(2012, 7, 5, 9, 6, 0, 2),
         {"09", "06", "00", false, "Thursday, 05.07.2012"},
         {false, true, true, true, false}},
        {"a new day",
         At(2012, 7, 5, 23, 59, 59, 502),
         At(2012, 7, 6, 0, 0, 0, 2),
         At(2012, 7, 6, 0, 0, 0, 2),
         {"00", "00", "00", false, "Friday, 06.07.2012"},
         {true, true, true, true, true}},
        {"the date line read after midnight, the digits before",
         At(2012, 7, 5, 23, 59, 58, 2),
         At(2012, 7, 5, 23, 59, 59, 998),
         At(2012, 7, 6, 0, 0, 0, 1),
         {"23", "59", "59", false, "Friday, 06.07.2012"},
         {false, false, true, true, true}},
        {"the wall clock set back a day",
         At(2012, 7, 5, 9, 5, 7, 2),
         At(2012, 7, 4, 9, 5, 7, 2),
         At(2012, 7, 4, 9, 5, 7, 2),
         {"09", "05", "07", false, "Wednesday, 04.07.2012"},
         {false, false, false, true, true}},
    };
    for (const TChangesRow& row : rows) {
        // Each row starts from a new face, whose dots are lit; a face carried over would bring its
        // dots along.
        TClockFaceState state = FaceAt(row.from);
        // Made on a half second, so the first tick's dots go dark.
        EXPECT_EQ(state.Tick(row.digitsAt, row.dateLineAt), row.changes) << row.what;
        EXPECT_EQ(state.Face(), row.shown) << row.what;
    }
}

TEST(ClockFace, DotsTurnOverFromWhatIsShown)
{
    TClockFaceState state = FaceAt(At(2012, 7, 5, 9, 5, 7));
    const TDateTime t = At(2012, 7, 5, 9, 5, 7, 500);
    std::vector<bool> lit;
    for (int tick = 0; tick < 4; ++tick) {
        // The same time is passed at each tick, so the dots can only be following the number of
        // ticks and not the milliseconds.
        state.Tick(t, t);
        lit.push_back(state.Face().dotsLit);
    }
    EXPECT_EQ(lit, (std::vector<bool>{false, true, false, true}));
    // Shown dark by the front end: the next tick lights them, and saying so again changes nothing.
    EXPECT_TRUE(state.SetDotsLit(false).dots);
    EXPECT_FALSE(state.SetDotsLit(false).Any());
    state.Tick(t, t);
    EXPECT_TRUE(state.Face().dotsLit);
}

TEST(ClockFace, NewLocaleDataShowsTheDateLineAgainAtOnce)
{
    const TDateTime t = At(2012, 7, 5, 9, 5, 7);
    TClockFaceState state = FaceAt(t);
    const TFaceChanges changes = state.SetFormatSettings(Polish(), t);
    // Only the date line is reported: the digits are the same in both languages, and new settings
    // do not turn the dots over as a tick would.
    EXPECT_EQ(changes, (TFaceChanges{false, false, false, false, true}));
    EXPECT_EQ(state.Face().dateLine, "czwartek, 05.07.2012");
    // The same settings give the same text, so nothing is reported.
    EXPECT_FALSE(state.SetFormatSettings(Polish(), t).Any());
}

TEST(ClockFace, TwelveHourHoursWithTheFirstDigitDark)
{
    // Hours 0 and 12 both read "12" on the twelve-hour face. Below ten a space takes the first
    // place, so the text stays two characters long.
    const struct {
        int hour;
        const char* twentyFour;
        const char* twelve;
    } rows[] = {{0, "00", "12"},  {1, "01", " 1"},  {9, "09", " 9"},  {10, "10", "10"}, {12, "12", "12"},
                {13, "13", " 1"}, {21, "21", " 9"}, {22, "22", "10"}, {23, "23", "11"}};
    for (const auto& row : rows) {
        const TDateTime t = At(2012, 7, 5, row.hour, 5, 0);
        EXPECT_EQ(HoursText(t, false), row.twentyFour) << row.hour;
        EXPECT_EQ(HoursText(t, true), row.twelve) << row.hour;
    }
}

TEST(ClockFace, WithoutSecondsOrBlinkingNothingChangesWithinTheMinute)
{
    // The options are, in order, the twelve-hour face on, seconds off and blinking off. The
    // seconds text is then empty and the dots stay lit.
    TClockFaceState state("dddd", EnglishUS(), At(2012, 7, 5, 13, 5, 0), TFaceOptions{true, false, false});
    EXPECT_EQ(state.Face(), (TClockFace{" 1", "05", "", true, "Thursday"}));
    // Steps through the rest of the minute: step 3 is second 1 at 502 ms, and step 119 is second
    // 59 at 502 ms.
    for (int halfSecond = 1; halfSecond < 120; ++halfSecond) {
        const TDateTime t = At(2012, 7, 5, 13, 5, halfSecond / 2, halfSecond % 2 * 500 + 2);
        EXPECT_FALSE(state.Tick(t, t).Any()) << halfSecond;
    }
    const TDateTime next = At(2012, 7, 5, 13, 6, 0, 2);
    EXPECT_EQ(state.Tick(next, next), (TFaceChanges{false, true, false, false, false}));
}

TEST(ClockLayout, DateLineCentredUnderTheFields)
{
    // Halves go to the even neighbour, as the window's layout was always centred.
    const struct {
        std::int32_t width;
        std::int32_t left;
    } rows[] = {{0, 180}, {361, 0}, {300, 30}, {301, 30}, {303, 29}, {400, -20}};
    // The digits are 361 wide, so a line of 300 has 30.5 to its left and goes to 30, while one of
    // 400 has -19.5 and goes to -20. A line wider than the digits thus starts left of the window.
    for (const auto& row : rows) {
        EXPECT_EQ(DateLineAt(row.width), (TPoint{row.left, kDateLineTop})) << row.width;
    }
}

// What each window draws where, for each look and date line.
TEST(ClockLayout, FaceLayoutForEachLook)
{
    // With seconds the window is 361 wide whatever the date line. Without them it is as wide as
    // the date line, but at least the 208 of the digits. A line of 275 then leaves 67 over, and
    // half of that, 33.5, goes to the even 34 where the hours begin.
    const struct {
        const char* what;
        bool seconds;
        std::int32_t dateLine;
        std::int32_t width;
        std::size_t fields;
        std::size_t dots;
        TRect hours;
        TRect lastDot;
        TRect dateLineBox;
    } rows[] = {
        {"with seconds", true, 275, 361, 3, 4, {0, 0, 90, 60}, {214, 17, 230, 33}, {43, 65, 318, 105}},
        {"a date line wider than the window",
         true,
         400,
         361,
         3,
         4,
         {0, 0, 90, 60},
         {214, 17, 230, 33},
         {-20, 65, 380, 105}},
        {"without seconds, a short date line",
         false,
         100,
         208,
         2,
         2,
         {0, 0, 90, 60},
         {96, 39, 112, 55},
         {54, 65, 154, 105}},
        {"without seconds, a long date line",
         false,
         275,
         275,
         2,
         2,
         {34, 0, 124, 60},
         {130, 39, 146, 55},
         {0, 65, 275, 105}},
        {"without seconds, an odd width",
         false,
         277,
         277,
         2,
         2,
         {34, 0, 124, 60},
         {130, 39, 146, 55},
         {0, 65, 277, 105}},
    };
    for (const auto& r : rows) {
        const TFaceLayout layout = FaceLayout(r.seconds, r.dateLine);
        EXPECT_EQ(layout.width, r.width) << r.what;
        EXPECT_EQ(layout.height, kClockHeight) << r.what;
        EXPECT_EQ(layout.fieldCount, r.fields) << r.what;
        EXPECT_EQ(layout.dotCount, r.dots) << r.what;
        EXPECT_EQ(layout.fields[0], r.hours) << r.what;
        EXPECT_EQ(layout.dots[layout.dotCount - 1], r.lastDot) << r.what;
        EXPECT_EQ(layout.dateLine, r.dateLineBox) << r.what;
        // Every part shown lies inside the window.
        for (std::size_t i = 0; i < layout.fieldCount; ++i) {
            // Only the digit fields are held to the window here. The date line is not, since one
            // of 400 in a window of 361 runs from -20 to 380.
            EXPECT_GE(layout.fields[i].left, 0) << r.what;
            EXPECT_LE(layout.fields[i].right, layout.width) << r.what;
        }
    }
}

// A new date line lays the window out again only where it changes the window's width or
// moves the digits; the window keeps its centre.
TEST(ClockLayout, RelayoutKeepsTheCentre)
{
    // From 275 to 276 the digits stay at 34, but the window grows by a pixel, which is enough to
    // need a new layout.
    const struct {
        bool seconds;
        std::int32_t was;
        std::int32_t now;
        bool relayout;
    } rows[] = {
        {true, 275, 300, false},   // with seconds the window never changes
        {false, 150, 180, false},  // both narrower than the digits
        {false, 150, 275, true},  {false, 275, 276, true}, {false, 275, 150, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(NeedsRelayout(FaceLayout(r.seconds, r.was), FaceLayout(r.seconds, r.now)), r.relayout)
            << r.was << " -> " << r.now;
    }
    // The first window grows from 208 to 276, and the 68 extra pixels are split into 34 on each
    // side, so the left edge moves from 100 to 66.
    const struct {
        TRect was;
        std::int32_t width;
        TRect now;
    } places[] = {
        {{100, 50, 308, 155}, 276, {66, 50, 342, 155}},
        {{100, 50, 376, 155}, 208, {134, 50, 342, 155}},
        {{-300, 50, -92, 155}, 209, {-300, 50, -91, 155}},  // the odd pixel goes right
    };
    // The height passed in is the old one, so the top and bottom edges must stay where they were.
    for (const auto& p : places) EXPECT_EQ(KeepingCentre(p.was, p.width, p.was.Height()), p.now) << p.width;
}
