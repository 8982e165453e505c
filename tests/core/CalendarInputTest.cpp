/*
 * Checks the calendar's input rules without a window: keys, clicks, button presses and wheel
 * deltas go into a TCalendarState, and the date it ends on is compared with the one expected. Most
 * tests walk a table and build a fresh state for each row, starting on 14 March 2013, so rows
 * cannot influence one another. The last test needs no state and checks the three dates
 * CalendarWindowDates derives from one moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CalendarInput.h"

using namespace ledclock;

namespace {

// The result of EncodeDate is dereferenced unchecked, so the arguments must form a real date.
TDateTime D(int y, int m, int d)
{
    return *EncodeDate(y, m, d);
}

// Halves are cut to whole pixels: edges at 10 and 21 give 15, still inside the rectangle and clear
// of its borders.
TPoint CentreOf(const TRect& r)
{
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A calendar of the window's size with every button, on 14 March 2013 (a Thursday).
TCalendarState Calendar(bool showInactive = true)
{
    return TCalendarState(MakeCalendarLayout(244, 200), TCalendarButtons{true, true, true}, showInactive,
                          D(2013, 3, 14));
}

// Lies in another month than the starting date, so a jump to today cannot pass for no move. The
// fraction shows that such a jump drops the time of day.
const TDateTime kNow = D(2013, 5, 20) + 0.75;  // 18:00

}  // namespace

// Shift alone still counts as Plain, but Shift together with Ctrl or Alt is Other, and so is Meta
// by itself.
TEST(CalendarInput, ModifiersAsTheKeysWantThem)
{
    using M = TKeyModifiers;
    const struct {
        bool shift, ctrl, alt, meta;
        M modifiers;
    } rows[] = {
        {false, false, false, false, M::Plain}, {true, false, false, false, M::Plain},
        {false, true, false, false, M::Ctrl},   {false, false, true, false, M::Alt},
        {true, true, false, false, M::Other},   {true, false, true, false, M::Other},
        {false, true, true, false, M::Other},   {false, false, false, true, M::Other},
    };
    for (const auto& row : rows) {
        // The streamed flags identify a failing row: 1100 is Shift with Ctrl.
        EXPECT_EQ(KeyModifiersOf(row.shift, row.ctrl, row.alt, row.meta), row.modifiers)
            << row.shift << row.ctrl << row.alt << row.meta;
    }
}

TEST(CalendarInput, KeysMoveTheDate)
{
    using K = TCalendarKey;
    using M = TKeyModifiers;
    // Page keys move by a month, or by a year with Ctrl; Up and Down move by seven days, so the
    // 14th becomes the 7th or the 21st.
    const struct {
        K key;
        M modifiers;
        TDateTime to;
    } rows[] = {
        {K::PageUp, M::Plain, D(2013, 2, 14)},
        {K::PageUp, M::Ctrl, D(2012, 3, 14)},
        {K::PageDown, M::Plain, D(2013, 4, 14)},
        {K::PageDown, M::Ctrl, D(2014, 3, 14)},
        {K::Home, M::Plain, D(2013, 3, 1)},
        {K::Home, M::Ctrl, D(2013, 1, 1)},
        {K::End, M::Plain, D(2013, 3, 31)},
        {K::End, M::Ctrl, D(2013, 12, 31)},
        {K::Left, M::Plain, D(2013, 3, 13)},
        {K::Right, M::Plain, D(2013, 3, 15)},
        {K::Up, M::Plain, D(2013, 3, 7)},
        {K::Down, M::Plain, D(2013, 3, 21)},
        {K::Minus, M::Plain, D(2013, 3, 13)},
        {K::Plus, M::Plain, D(2013, 3, 15)},
        {K::Backspace, M::Alt, D(2013, 5, 20)},
        {K::Z, M::Ctrl, D(2013, 5, 20)},
        // What the table does not name does nothing.
        {K::Left, M::Ctrl, D(2013, 3, 14)},
        {K::PageUp, M::Alt, D(2013, 3, 14)},
        {K::PageUp, M::Other, D(2013, 3, 14)},
        {K::Backspace, M::Plain, D(2013, 3, 14)},
        {K::Z, M::Plain, D(2013, 3, 14)},
        {K::Other, M::Plain, D(2013, 3, 14)},
        {K::Escape, M::Plain, D(2013, 3, 14)},
    };
    for (const auto& row : rows) {
        TCalendarState state = Calendar();
        const bool changed = state.Key(row.key, row.modifiers, kNow);
        // The return value must tell whether the date moved. Rows that expect the starting date
        // thus also demand false.
        EXPECT_EQ(changed, row.to != D(2013, 3, 14));
        EXPECT_EQ(state.Date(), row.to) << static_cast<int>(row.key) << "/" << static_cast<int>(row.modifiers);
    }
}

// PageDown leads from 14 March to 14 April, where FocusIn notes the date. Right and then Ctrl with
// PageDown reach 15 April 2014, and Escape returns to 14 April 2013, not to the 14 March the state
// began with.
TEST(CalendarInput, EscapeGoesBackToTheDateWhenTheFocusCame)
{
    TCalendarState state = Calendar();
    state.Key(TCalendarKey::PageDown, TKeyModifiers::Plain, kNow);
    state.FocusIn();  // on 14 April
    state.Key(TCalendarKey::Right, TKeyModifiers::Plain, kNow);
    state.Key(TCalendarKey::PageDown, TKeyModifiers::Ctrl, kNow);
    EXPECT_TRUE(state.Key(TCalendarKey::Escape, TKeyModifiers::Plain, kNow));
    EXPECT_EQ(state.Date(), D(2013, 4, 14));
}

TEST(CalendarInput, ClickOnADayTakesItsDate)
{
    // March 2013 starts on a Friday: the first row is 24-28 February, 1-2 March; the last
    // row holds 7-13 April (and the buttons, from the 11th on).
    const struct {
        // Cells count on from 24 February: row 2, column 3 is 17 days later, 13 March. In the last
        // row the neighbouring month's days are inactive, so the click still hits a cell but
        // leaves the date alone.
        int row, column;
        bool showInactive;
        TDateTime to;
    } rows[] = {
        {0, 5, true, D(2013, 3, 1)}, {2, 3, true, D(2013, 3, 13)},  {0, 0, true, D(2013, 2, 24)},
        {6, 0, true, D(2013, 4, 7)}, {0, 0, false, D(2013, 3, 14)},
    };
    for (const auto& row : rows) {
        TCalendarState state = Calendar(row.showInactive);
        const TPoint at = CentreOf(state.Layout().Cell(row.row, row.column));
        // Stops the test if the point misses the cell, since the click below would then prove
        // nothing about days.
        ASSERT_EQ(state.HitAt(at).kind, TCalendarHit::Kind::Cell) << row.row << "," << row.column;
        state.LeftPress(at);
        EXPECT_EQ(state.Date(), row.to) << row.row << "," << row.column;
        // A day acts on the press itself and leaves nothing held down, unlike the buttons.
        EXPECT_EQ(state.Pressed(), TCalendarHit::Kind::None);
    }
}

TEST(CalendarInput, ButtonsActWhenReleasedOverThemselves)
{
    // Serves only to lend its layout to the table; l refers into it, so it must live as long as l
    // is used.
    const TCalendarState shape = Calendar();
    const TCalendarLayout& l = shape.Layout();
    const struct {
        TRect button;
        TDateTime to;
    } rows[] = {
        {l.PrevYearButton(), D(2012, 3, 14)},  {l.PrevMonthButton(), D(2013, 2, 14)},
        {l.NextMonthButton(), D(2013, 4, 14)}, {l.NextYearButton(), D(2014, 3, 14)},
        {l.TodayButton(), std::trunc(kNow)},   {l.RevertButton(), D(2013, 3, 14)},
    };
    for (const auto& row : rows) {
        TCalendarState state = Calendar();
        EXPECT_FALSE(state.LeftPress(CentreOf(row.button)));
        EXPECT_NE(state.Pressed(), TCalendarHit::Kind::None);
        EXPECT_EQ(state.Date(), D(2013, 3, 14)) << "nothing happens on the press";
        state.LeftRelease(CentreOf(row.button), kNow);
        EXPECT_EQ(state.Date(), row.to);
        EXPECT_EQ(state.Pressed(), TCalendarHit::Kind::None);

        // Released elsewhere: nothing.
        TCalendarState away = Calendar();
        away.LeftPress(CentreOf(row.button));
        EXPECT_FALSE(away.LeftRelease(CentreOf(l.Title()), kNow));
        EXPECT_EQ(away.Date(), D(2013, 3, 14));
    }
    // Revert goes back to where the focus came, after moves.
    TCalendarState state = Calendar();
    // In the table above, Revert expects the date it started from and so cannot show that it
    // acted. Here Ctrl with End first moves to 31 December; as FocusIn was not called, Revert
    // returns to the date given at construction.
    state.Key(TCalendarKey::End, TKeyModifiers::Ctrl, kNow);
    state.LeftPress(CentreOf(l.RevertButton()));
    EXPECT_TRUE(state.LeftRelease(CentreOf(l.RevertButton()), kNow));
    EXPECT_EQ(state.Date(), D(2013, 3, 14));
}

// Deltas add up until they make a whole notch of 120, and a positive notch goes a month back. 100,
// -100, 100 ends at 100 and moves nothing; 119 and 1 complete a notch, which the following -1 does
// not undo.
TEST(CalendarInput, WheelMovesAMonthAWholeNotch)
{
    const struct {
        std::vector<int> deltas;
        TDateTime to;
    } rows[] = {
        {{120}, D(2013, 2, 14)},        {{-120}, D(2013, 4, 14)}, {{60}, D(2013, 3, 14)},
        {{60, 60}, D(2013, 2, 14)},     {{-240}, D(2013, 5, 14)}, {{100, -100, 100}, D(2013, 3, 14)},
        {{119, 1, -1}, D(2013, 2, 14)},
    };
    for (const auto& row : rows) {
        TCalendarState state = Calendar();
        for (int delta : row.deltas) state.Wheel(delta);
        EXPECT_EQ(state.Date(), row.to) << ::testing::PrintToString(row.deltas);
    }
}

// The months beside open on their first day, so 31 January leads to 1 February and not to a day
// February lacks; the current date keeps its time. After December 9999 there is no further month,
// so next falls back to 1 December.
TEST(CalendarInput, TheWindowOpensOnTheMonthsAroundToday)
{
    const struct {
        TDateTime now;
        TCalendarWindowDates dates;
    } rows[] = {
        {D(2013, 3, 14) + 0.5, {D(2013, 2, 1), D(2013, 3, 14) + 0.5, D(2013, 4, 1)}},
        {D(2013, 1, 31), {D(2012, 12, 1), D(2013, 1, 31), D(2013, 2, 1)}},
        {D(2012, 12, 31) + 0.25, {D(2012, 11, 1), D(2012, 12, 31) + 0.25, D(2013, 1, 1)}},
        // At the ends of the range the months beside stop there.
        {D(9999, 12, 31), {D(9999, 11, 1), D(9999, 12, 31), D(9999, 12, 1)}},
    };
    for (const auto& row : rows) {
        const TCalendarWindowDates dates = CalendarWindowDates(row.now);
        EXPECT_EQ(dates.previous, row.dates.previous);
        EXPECT_EQ(dates.current, row.dates.current);
        EXPECT_EQ(dates.next, row.dates.next);
    }
}
