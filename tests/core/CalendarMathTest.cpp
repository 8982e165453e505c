/*
 * Checks the date moves and the seven by seven month grid of the calendar arithmetic. Single moves
 * run from a table of start date, move and result, then two run with a time of day attached. The
 * grids are first pinned for three known months, then swept over all months of four years, where
 * MonthGrid must agree with DaysInMonth, GridCellOf, DayNumber and DayOfWeek.
 */
#include <gtest/gtest.h>

#include "CalendarMath.h"

using namespace ledclock;

namespace {
// Dereferences the result of EncodeDate directly, so the arguments must form a real date.
TDateTime D(int y, int m, int d)
{
    return *EncodeDate(y, m, d);
}
}  // namespace

TEST(CalendarMath, Moves)
{
    using M = TCalendarMove;
    // Month and year moves keep the day where the target month has it and otherwise take its last
    // day. At the range's ends they stop at January of year 1 or December 9999 with the day kept,
    // while day and week moves stop at the very first or last date.
    const struct {
        TDateTime from;
        M move;
        TDateTime to;
    } rows[] = {
        {D(2013, 1, 31), M::NextMonth, D(2013, 2, 28)},
        {D(2012, 1, 31), M::NextMonth, D(2012, 2, 29)},
        {D(2013, 3, 31), M::PrevMonth, D(2013, 2, 28)},
        {D(2013, 1, 15), M::PrevMonth, D(2012, 12, 15)},
        {D(2012, 12, 15), M::NextMonth, D(2013, 1, 15)},
        {D(2012, 2, 29), M::NextYear, D(2013, 2, 28)},
        {D(2012, 2, 29), M::PrevYear, D(2011, 2, 28)},
        {D(2013, 2, 28), M::PrevYear, D(2012, 2, 28)},
        {D(2013, 1, 1), M::PrevDay, D(2012, 12, 31)},
        {D(2012, 2, 28), M::NextDay, D(2012, 2, 29)},
        {D(2012, 12, 28), M::NextWeek, D(2013, 1, 4)},
        {D(2013, 3, 3), M::PrevWeek, D(2013, 2, 24)},
        {D(2013, 2, 14), M::FirstOfMonth, D(2013, 2, 1)},
        {D(2012, 2, 14), M::LastOfMonth, D(2012, 2, 29)},
        {D(2013, 6, 14), M::FirstOfYear, D(2013, 1, 1)},
        {D(2013, 6, 14), M::LastOfYear, D(2013, 12, 31)},
        // The ends of the range: moves stop there.
        {D(1, 1, 1), M::PrevDay, D(1, 1, 1)},
        {D(1, 1, 5), M::PrevWeek, D(1, 1, 1)},
        {D(1, 1, 15), M::PrevMonth, D(1, 1, 15)},
        {D(1, 6, 15), M::PrevYear, D(1, 1, 15)},
        {D(9999, 12, 31), M::NextDay, D(9999, 12, 31)},
        {D(9999, 12, 28), M::NextWeek, D(9999, 12, 31)},
        {D(9999, 12, 15), M::NextMonth, D(9999, 12, 15)},
        {D(9999, 3, 31), M::NextYear, D(9999, 12, 31)},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(MoveDate(r.from, r.move), r.to) << "from " << r.from << " move " << static_cast<int>(r.move);
    }
}

TEST(CalendarMath, TimeOfDayKept)
{
    // The fraction is the time of day, 0.75 being 18:00; it must survive the fall from the 31st to
    // the 28th.
    const TDateTime t = D(2013, 1, 31) + 0.75;
    EXPECT_DOUBLE_EQ(MoveDate(t, TCalendarMove::NextMonth), D(2013, 2, 28) + 0.75);
    EXPECT_DOUBLE_EQ(MoveDate(t, TCalendarMove::NextDay), D(2013, 2, 1) + 0.75);
}

TEST(CalendarMath, Grids)
{
    // September 2013 starts on Sunday; August 2013 on Thursday; February 2012 (leap) on
    // Wednesday; March 2012 (31 days) on Thursday; June 2013 on Saturday with 30 days.
    {
        const TMonthGrid g = MonthGrid(2013, 9);
        EXPECT_EQ(g[0][0], (TGridDay{1, 0}));
        EXPECT_EQ(g[4][1], (TGridDay{30, 0}));
        EXPECT_EQ(g[4][2], (TGridDay{1, 1}));
        // The grid has 49 cells; 30 go to September, which leaves 1 to 19 for October.
        EXPECT_EQ(g[6][6], (TGridDay{19, 1}));
    }
    {
        const TMonthGrid g = MonthGrid(2012, 2);
        EXPECT_EQ(g[0][0], (TGridDay{29, -1}));
        EXPECT_EQ(g[0][2], (TGridDay{31, -1}));
        EXPECT_EQ(g[0][3], (TGridDay{1, 0}));
        EXPECT_EQ(g[4][3], (TGridDay{29, 0}));
        EXPECT_EQ(g[4][4], (TGridDay{1, 1}));
    }
    {
        // A 31-day month starting on Saturday fills six rows; the seventh is next month's.
        const TMonthGrid g = MonthGrid(2012, 12);
        EXPECT_EQ(g[0][6], (TGridDay{1, 0}));
        // Saturday is column 6, so the 31st lies at index 6 + 30 = 36, which is row 5, column 1.
        EXPECT_EQ(g[5][1], (TGridDay{31, 0}));
        EXPECT_EQ(g[5][2], (TGridDay{1, 1}));
    }
    for (int y : {1, 2012, 2013, 9999}) {
        for (int m = 1; m <= 12; ++m) {
            const TMonthGrid g = MonthGrid(y, m);
            for (const auto& cell : g[6]) EXPECT_EQ(cell.monthOffset, 1) << y << "-" << m;
            int shown = 0;
            for (const auto& row : g) {
                for (const auto& cell : row) shown += cell.monthOffset == 0;
            }
            EXPECT_EQ(shown, DaysInMonth(y, m));
            // Each shown-month cell sits under its weekday.
            for (int r = 0; r < 7; ++r) {
                for (int c = 0; c < 7; ++c) {
                    const TGridDay cell = g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                    if (cell.monthOffset == 0) {
                        ASSERT_EQ(GridCellOf(y, m, cell.day), (TGridCell{r, c})) << y << "-" << m << "-" << cell.day;
                        // DayOfWeek counts from 1 for Sunday, the columns from 0.
                        ASSERT_EQ(DayOfWeek(DayNumber(y, m, cell.day)), c + 1);
                    }
                }
            }
        }
    }
    EXPECT_EQ(GridCellDate(2013, 1, TGridDay{30, -1}), (TDate{2012, 12, 30}));
    EXPECT_EQ(GridCellDate(2012, 12, TGridDay{5, 1}), (TDate{2013, 1, 5}));
}
