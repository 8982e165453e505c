/*
 * Tests moving the clock window and remembering where it was left. DragWindowTo turns a wanted
 * position into an allowed one, and TDragGesture feeds it from press, move and release while
 * telling a click from a drag. The saved-place functions turn a window into an offset on a named
 * monitor, write and read that as text, and find it again on a changed set of monitors.
 * TWindowPlace joins these, deciding whether a drag is kept and where the window goes at start and
 * after a screen change. Most cases share one clock size and two work areas.
 */
#include <gtest/gtest.h>

#include "Dragging.h"
#include "SavedPlace.h"

using namespace ledclock;

namespace {

// The clock at 100 %, two monitors side by side, the left one with a panel at its foot.
constexpr TRect kClock{0, 0, 361, 105};
// The areas end at different heights, 1040 and 1024, so a limit taken from the wrong monitor shows
// up in the expected numbers.
const std::vector<TRect> kWorkAreas{{0, 0, 1920, 1040}, {1920, 0, 3200, 1024}};

TRect Moved(TPoint p)
{
    return TRect{p.x, p.y, p.x + kClock.Width(), p.y + kClock.Height()};
}

}  // namespace

TEST(Dragging, FollowsThePointerAndStopsAtTheLimit)
{
    // A third of the window must stay on one work area: 121 of its 361 columns or 35 of its 105
    // rows, rounded up. So the left limit is 121 - 361 = -240 and the top limit 35 - 105 = -70.
    // The last argument, 0, turns snapping off so that the bare limits show.
    const struct {
        const char* what;
        TPoint wanted;
        TPoint at;
    } rows[] = {
        {"in the open", {500, 400}, {500, 400}},
        {"onto the second monitor", {2500, 300}, {2500, 300}},
        {"across the two, mostly on the first", {1700, 300}, {1700, 300}},
        {"two thirds off the right edge", {3200 - 121, 300}, {3200 - 121, 300}},
        {"wholly off the right", {5000, 300}, {3200 - 121, 300}},
        {"wholly off the left", {-2000, 300}, {-240, 300}},
        {"far above", {500, -900}, {500, -70}},
        {"below the panel", {500, 2000}, {500, 1040 - 35}},
        {"below the second monitor's shorter area", {2500, 1030}, {2500, 1024 - 35}},
    };
    for (const auto& row : rows) {
        const TPoint at = DragWindowTo(kClock, row.wanted, kWorkAreas, 0);
        EXPECT_EQ(at, row.at) << row.what << ": " << at.x << "," << at.y;
        bool mostlyOn = false;
        // One area has to satisfy MostlyOn alone; parts on two monitors are not added up. Despite
        // the name, about a third is enough, as the rows at the limit show.
        for (const TRect& area : kWorkAreas) mostlyOn = mostlyOn || MostlyOn(Moved(at), area);
        EXPECT_TRUE(mostlyOn) << row.what;
    }
}

TEST(Dragging, CornersKeepAThirdOfTheWindow)
{
    // Off a corner both ways: the nearest place keeps a third of the area, not a third of
    // each side (a ninth).
    for (const TPoint wanted : {TPoint{5000, 5000}, TPoint{-5000, -5000}, TPoint{-5000, 5000}, TPoint{1900, 1030}}) {
        // A single work area makes each of its corners an outer one, with no neighbour to catch
        // the window.
        const TPoint at = DragWindowTo(kClock, wanted, {kWorkAreas[0]}, 0);
        EXPECT_TRUE(MostlyOn(Moved(at), kWorkAreas[0])) << wanted.x << "," << wanted.y;
        const TRect r = Moved(at);
        // The overlap of window and work area, in pixels. MostlyOn sets its lower bound and the
        // check below its upper one: less than 60 % of 37905 pixels. A result pushed wholly inside
        // would fail there, and a third of each side, 121 by 35, would fail MostlyOn.
        const std::int64_t on = std::int64_t{std::min(r.right, 1920) - std::max(r.left, 0)} *
                                (std::min(r.bottom, 1040) - std::max(r.top, 0));
        EXPECT_LT(on * 10, std::int64_t{kClock.Width()} * kClock.Height() * 6)
            << "it went no further in than it must: " << at.x << "," << at.y;
    }
}

TEST(Dragging, SnapsToTheEdgesNearby)
{
    // An edge 10 pixels away attracts and one 11 away does not. The axes snap separately, so the
    // fourth row moves 9 across and 8 up at once. Right and bottom edges count as well: at y = 945
    // the foot of the clock is at 1050, 10 below the work area, and it goes up to 935.
    const struct {
        TPoint wanted;
        TPoint at;
    } rows[] = {
        {{7, 400}, {0, 400}},
        {{-10, 400}, {0, 400}},
        {{11, 400}, {11, 400}},
        {{1920 - 361 - 9, 8}, {1920 - 361, 0}},
        {{500, 1040 - 105 + 10}, {500, 1040 - 105}},
        {{1930, 300}, {1920, 300}},
        {{1912, 300}, {1920, 300}},  // mostly on the second: onto its left edge
    };
    for (const auto& row : rows) {
        const TPoint at = DragWindowTo(kClock, row.wanted, kWorkAreas, kSnapDistance);
        EXPECT_EQ(at, row.at) << row.wanted.x << "," << row.wanted.y << " went to " << at.x << "," << at.y;
    }
}

TEST(SavedPlace, FileRoundTripAndWhatItRefuses)
{
    const TSavedPlace place{"DP-1", {-25, 1200}};
    EXPECT_EQ(ParseSavedPlace(FormatSavedPlace(place)), place);
    // Pins the exact text, because files written earlier must stay readable: a renamed section or
    // key would lose the saved places.
    EXPECT_EQ(FormatSavedPlace(place), "[polozenie]\nmonitor=DP-1\nleft=-25\ntop=1200\n");

    // A file with one bad or missing entry is refused whole, with no default filled in. 4294967296
    // is 2 to the power 32 and would wrap to 0 if narrowed before the range check. The binary row
    // gives its length because its first byte is NUL. The last row starts with a complete place,
    // so its size is what gets it refused.
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"empty", ""},
        {"no monitor", "[polozenie]\nleft=1\ntop=2\n"},
        {"empty monitor", "[polozenie]\nmonitor=\nleft=1\ntop=2\n"},
        {"no top", "[polozenie]\nmonitor=A\nleft=1\n"},
        {"a word", "[polozenie]\nmonitor=A\nleft=one\ntop=2\n"},
        {"out of range", "[polozenie]\nmonitor=A\nleft=99999999\ntop=2\n"},
        {"beyond 32 bits", "[polozenie]\nmonitor=A\nleft=1\ntop=4294967296\n"},
        {"other section", "[ogolne]\nmonitor=A\nleft=1\ntop=2\n"},
        {"binary", std::string("\0\x01\x02[polozenie\xFF", 14)},
        {"too big", "[polozenie]\nmonitor=A\nleft=1\ntop=2\n" + std::string(kMaxStateBytes, ';')},
    };
    for (const auto& row : refused) EXPECT_EQ(ParseSavedPlace(row.bytes), std::nullopt) << row.what;
}

TEST(SavedPlace, RestoredOnItsMonitorOnly)
{
    const std::vector<TMonitor> two{{"left", {0, 0, 1920, 1080}}, {"right", {1920, 0, 3200, 1024}}};
    // A place is stored relative to its monitor. The window at 2100 on a monitor starting at 1920
    // is saved as 180, so it returns at 180 once that monitor starts at 0. On the smaller monitor
    // the offset 980, 900 lies outside 640 by 768, and nothing is returned. The last window has
    // 120 columns on the left monitor and 241 on the right, so it is saved for the right one with
    // a left of -120.
    const struct {
        const char* what;
        TRect window;
        std::vector<TMonitor> monitorsThen;
        std::optional<TPoint> at;
    } rows[] = {
        {"same monitors", {2100, 900, 2461, 1005}, two, TPoint{2100, 900}},
        {"its monitor moved", {2100, 900, 2461, 1005}, {{"right", {0, 0, 1280, 1024}}}, TPoint{180, 900}},
        {"its monitor gone", {2100, 900, 2461, 1005}, {{"left", {0, 0, 1920, 1080}}}, std::nullopt},
        {"its monitor smaller", {2900, 900, 3261, 1005}, {{"right", {1920, 0, 2560, 768}}}, std::nullopt},
        {"saved by the monitor it lay on most", {1800, 100, 2161, 205}, two, TPoint{1800, 100}},
    };
    for (const auto& row : rows) {
        const std::optional<TSavedPlace> saved = PlaceToSave(row.window, two);
        // Must hold before the dereference below.
        ASSERT_TRUE(saved) << row.what;
        EXPECT_EQ(SavedPlaceOn(*saved, row.window.Width(), row.window.Height(), row.monitorsThen), row.at) << row.what;
    }
    EXPECT_EQ(PlaceToSave({5000, 5000, 5361, 5105}, two), std::nullopt) << "on no monitor";
}

TEST(SavedPlace, WhereTheStateFileLives)
{
    // On Linux the first directory is used if it is absolute, else .local/state under the second,
    // and a trailing slash is not doubled. An empty or relative path counts as unset. With the
    // Windows flag only the third directory matters, so the last row gives no path although the
    // others are set. An empty result means there is nowhere to store the file.
    const struct {
        TStateDirs dirs;
        bool windows;
        std::string path;
    } rows[] = {
        {{"/s", "/home/u", {}}, false, "/s/ledclock/state.ini"},
        {{"/s/", "/home/u", {}}, false, "/s/ledclock/state.ini"},
        {{"relative", "/home/u", {}}, false, "/home/u/.local/state/ledclock/state.ini"},
        {{"", "/home/u", {}}, false, "/home/u/.local/state/ledclock/state.ini"},
        {{{}, "/home/u", {}}, false, "/home/u/.local/state/ledclock/state.ini"},
        {{{}, {}, {}}, false, ""},
        {{{}, "relative", {}}, false, ""},
        {{{}, {}, "C:\\Users\\u\\AppData\\Local"}, true, "C:\\Users\\u\\AppData\\Local\\ledclock\\state.ini"},
        {{"/s", "/home/u", {}}, true, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(StateFilePath(row.dirs, row.windows), row.path) << row.path;
}

TEST(WindowPlace, WhatIsKeptAndWhereScreenChangesTakeTheWindow)
{
    const std::vector<TMonitor> two{{"left", {0, 0, 1920, 1080}}, {"right", {1920, 0, 3200, 1024}}};
    const std::vector<TMonitor> leftOnly{{"left", {0, 0, 1920, 1080}}};
    // AfterScreenChange takes the monitors with their names, to find a kept place, and also bare
    // rectangles, to see whether the window is still on a screen.
    const auto screens = [](const std::vector<TMonitor>& monitors) {
        std::vector<TRect> rects;
        for (const TMonitor& m : monitors) rects.push_back(m.geometry);
        return rects;
    };
    const TPoint home{1500, 900};
    const TRect onRight{2100, 500, 2461, 605};
    const TRect onLeft{100, 200, 461, 305};
    const struct {
        const char* what;
        bool byArguments;
        bool remembers;
        std::optional<TRect> dragTo;  // none: not dragged
        TRect was;
        std::vector<TMonitor> monitorsThen;
        bool keeps;  // the drag gives a place to keep
        TPoint after;
    } rows[] = {
        {"at its default place, it follows the default", false, true, std::nullopt, onLeft, leftOnly, false, home},
        {"by arguments, it stays while shown", true, true, std::nullopt, onLeft, leftOnly, false, TPoint{100, 200}},
        {"by arguments and dragged: nothing kept, it stays", true, true, onRight, onRight, two, false,
         TPoint{2100, 500}},
        {"dragged, remembering: stays on its monitor", false, true, onRight, onRight, two, true, TPoint{2100, 500}},
        {"dragged, remembering: its monitor gone, home", false, true, onRight, onRight, leftOnly, true, home},
        {"dragged, not remembering: stays while shown", false, false, onLeft, onLeft, leftOnly, false,
         TPoint{100, 200}},
        {"dragged, not remembering: on no screen, home", false, false, onRight, onRight, leftOnly, false, home},
    };
    for (const auto& row : rows) {
        // A fresh object for each row, as it remembers whether the window was dragged.
        TWindowPlace place(row.byArguments, row.remembers);
        EXPECT_EQ(place.Remembers(), row.remembers && !row.byArguments) << row.what;
        // The drag has to come before the screen change: the same window on the same monitors
        // stays or goes home depending on it.
        if (row.dragTo) {
            EXPECT_EQ(place.Dragged(*row.dragTo, two).has_value(), row.keeps) << row.what;
        }
        EXPECT_EQ(place.AfterScreenChange(row.was, row.was.Width(), row.was.Height(), row.monitorsThen,
                                          screens(row.monitorsThen), home),
                  row.after)
            << row.what;
    }

    // A kept place read at start is used while its monitor shows it, and then forgotten.
    TWindowPlace started(false, true);
    const std::optional<TSavedPlace> kept = PlaceToSave(onRight, two);
    int reads = 0;
    // Start takes a function instead of a place, so that the file is read only when needed; the
    // counter proves it. The inner lambda copies place because the parameter is gone once load
    // returns, while reads outlives them all.
    const auto load = [&](std::optional<TSavedPlace> place) {
        return [&reads, place]() {
            ++reads;
            return place;
        };
    };
    const TPoint placed{7, 8};
    EXPECT_EQ(started.Start(load(kept), 361, 105, two, placed), TPoint(2100, 500));
    // These two calls depend on their order. Losing the right monitor sends the window home and
    // drops the kept place, so the monitor's return in the next call does not pull the window
    // back.
    EXPECT_EQ(started.AfterScreenChange(onRight, 361, 105, leftOnly, screens(leftOnly), home), home);
    EXPECT_EQ(started.AfterScreenChange(TRect{1500, 900, 1861, 1005}, 361, 105, two, screens(two), home), home);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(TWindowPlace(false, true).Start(load(kept), 361, 105, leftOnly, placed), placed)
        << "its monitor gone: where the default puts it";
    EXPECT_EQ(TWindowPlace(false, true).Start(load(std::nullopt), 361, 105, two, placed), placed) << "none kept";
    // Both temporaries above did read, although neither could use what it got; the next two must
    // not read at all.
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(TWindowPlace(true, true).Start(load(kept), 361, 105, two, placed), placed) << "arguments win";
    EXPECT_EQ(TWindowPlace(false, false).Start(load(kept), 361, 105, two, placed), placed) << "not remembering";
    EXPECT_EQ(reads, 3) << "nothing read where no kept place can be used";
}

// Both systems' drag thresholds: Qt's drag distance along both axes together, from that
// many pixels on; Windows' drag rectangle, beyond it on either side.
TEST(DragGesture, Thresholds)
{
    const TDragThreshold qt{TDragThreshold::TMeasure::Manhattan, 10, 10};
    const TDragThreshold windows{TDragThreshold::TMeasure::EachAxis, 4, 3};
    // By the Manhattan measure -5 and 5 add up to 10 and start a drag, while 4.5 and -4.5 make 9
    // and do not. By the other measure exactly 4 across and 3 down is still inside, and passing
    // one axis is enough.
    const struct {
        const TDragThreshold* threshold;
        double dx, dy;
        bool beyond;
    } rows[] = {
        {&qt, 9, 0, false},      {&qt, 10, 0, true},      {&qt, -5, 5, true},
        {&qt, 4.5, -4.5, false}, {&windows, 4, 3, false}, {&windows, -4, -3, false},
        {&windows, 5, 0, true},  {&windows, 0, -4, true}, {&windows, 4, 0.5, false},
    };
    for (const auto& r : rows) EXPECT_EQ(BeyondThreshold(r.dx, r.dy, *r.threshold), r.beyond) << r.dx << "," << r.dy;
}

// A press, what follows it, and what each step says: where the window goes, a click or
// a drag to keep.
TEST(DragGesture, PressMoveRelease)
{
    enum class TStep { Move, ReleaseOnTarget, ReleaseElsewhere, Cancel };
    struct TEvent {
        TStep step;
        TPointerAt pointer{};
    };
    // The defaults describe a step that neither moves the window nor ends the gesture, so a row
    // states only what is special.
    struct TExpected {
        std::optional<TPoint> moveTo;
        TGestureEnd end = TGestureEnd::None;
    };
    const TDragThreshold threshold{TDragThreshold::TMeasure::EachAxis, 4, 4};
    // The press is at 500, 300 with the window at 100, 200. The two ones scale pointer units to
    // window pixels, and the final flag says whether the press hit the clickable target.
    const TDragStart onDate{{500, 300}, Moved({100, 200}), 1, 1, threshold, true};
    const TDragStart onDigit{{500, 300}, Moved({100, 200}), 1, 1, threshold, false};
    // Scale 2: from 250 to 260 is 10 units, so the window goes 20 pixels, from 100 to 120. At 201
    // it would be at 100 - 98 = 2, and it snaps to 0.
    const TDragStart zoomed{{250, 150}, Moved({100, 200}), 2, 2, threshold, true};
    // Passing the threshold once makes the gesture a drag for good: the pointer at 501, 301 is one
    // pixel from the press and still moves the window. Losing the capture ends the gesture, so
    // later moves and releases give nothing. An immovable window never enters a drag, which is why
    // a release after a move of 200 pixels is still a click.
    const struct {
        const char* what;
        TDragStart start;
        bool movable;
        std::vector<TEvent> events;
        std::vector<TExpected> expected;
    } rows[] = {
        {"press and release on the date line: a click",
         onDate,
         true,
         {{TStep::ReleaseOnTarget}},
         {{std::nullopt, TGestureEnd::Click}}},
        {"released off the date line: nothing",
         onDate,
         true,
         {{TStep::ReleaseElsewhere}},
         {{std::nullopt, TGestureEnd::None}}},
        {"pressed on a digit, released on the date line: nothing",
         onDigit,
         true,
         {{TStep::ReleaseOnTarget}},
         {{std::nullopt, TGestureEnd::None}}},
        {"a move within the threshold is still a click",
         onDate,
         true,
         {{TStep::Move, {503, 297}}, {TStep::ReleaseOnTarget}},
         {{std::nullopt}, {std::nullopt, TGestureEnd::Click}}},
        {"beyond it the window follows, and stays a drag back inside it",
         onDate,
         true,
         {{TStep::Move, {520, 300}}, {TStep::Move, {501, 301}}, {TStep::ReleaseOnTarget}},
         {{TPoint{120, 200}}, {TPoint{101, 201}}, {std::nullopt, TGestureEnd::DragEnded}}},
        {"a drag's window is kept on the work areas and snapped to their edges",
         onDigit,
         true,
         {{TStep::Move, {-9000, 300}}, {TStep::Move, {395, 300}}, {TStep::ReleaseElsewhere}},
         {{TPoint{-240, 200}}, {TPoint{0, 200}}, {std::nullopt, TGestureEnd::DragEnded}}},
        {"the pointer's units scaled to the window's; the snap distance with the scale",
         zoomed,
         true,
         {{TStep::Move, {260, 150}}, {TStep::Move, {201, 150}}, {TStep::ReleaseOnTarget}},
         {{TPoint{120, 200}}, {TPoint{0, 200}}, {std::nullopt, TGestureEnd::DragEnded}}},
        {"capture lost mid-drag: the drag ends where it is",
         onDate,
         true,
         {{TStep::Move, {600, 300}}, {TStep::Cancel}, {TStep::Move, {700, 300}}, {TStep::ReleaseOnTarget}},
         {{TPoint{200, 200}}, {std::nullopt, TGestureEnd::DragEnded}, {std::nullopt}, {std::nullopt}}},
        {"another button before a drag: no click after it",
         onDate,
         true,
         {{TStep::Cancel}, {TStep::ReleaseOnTarget}},
         {{std::nullopt, TGestureEnd::None}, {std::nullopt, TGestureEnd::None}}},
        {"an unmovable window does not move, and still clicks",
         onDate,
         false,
         {{TStep::Move, {700, 300}}, {TStep::ReleaseOnTarget}},
         {{std::nullopt}, {std::nullopt, TGestureEnd::Click}}},
    };
    for (const auto& r : rows) {
        TDragGesture gesture;
        gesture.SetMovable(r.movable);
        gesture.Press(r.start);
        // The loop indexes both lists together, so a row with unequal lengths must stop here.
        ASSERT_EQ(r.events.size(), r.expected.size()) << r.what;
        for (std::size_t i = 0; i < r.events.size(); ++i) {
            const TEvent& e = r.events[i];
            // Each step fills one member. The other keeps its default and is compared too, so the
            // table cannot expect a move and an end from one step.
            TExpected got;
            switch (e.step) {
                case TStep::Move: got.moveTo = gesture.Move(e.pointer, kWorkAreas); break;
                case TStep::ReleaseOnTarget: got.end = gesture.Release(true); break;
                case TStep::ReleaseElsewhere: got.end = gesture.Release(false); break;
                case TStep::Cancel: got.end = gesture.Cancel(); break;
            }
            EXPECT_EQ(got.moveTo, r.expected[i].moveTo) << r.what << ", step " << i;
            EXPECT_EQ(got.end, r.expected[i].end) << r.what << ", step " << i;
        }
        // Each row finishes with a release, after which no press may be left over, not even when a
        // cancel came first.
        EXPECT_FALSE(gesture.Pressed()) << r.what;
    }
}
