/*
 * Moves a calendar's date by days, weeks, months or years, and sets out a month as a grid of
 * weeks. Each move takes the whole day number out of the value, changes it, and ends in
 * FromDayNumber, which limits the range and puts the time of day back. MonthGrid and GridCellOf
 * count the same leading cells, so they agree on where a day lies; GridCellDate turns a grid entry
 * back into a date.
 */
#include "CalendarMath.h"

#include <algorithm>
#include <cmath>

namespace ledclock {

namespace {

std::int64_t DayOf(TDateTime value)
{
    // Truncation, not floor: -1.25 is day -1 at 06:00, and floor would give -2.
    return static_cast<std::int64_t>(std::trunc(value));
}

TDateTime FromDayNumber(std::int64_t day, TDateTime timeSource)
{
    day = std::clamp(day, kFirstDayNumber, kLastDayNumber);
    // The fraction loses its sign here and takes the new day's below: -1.25 moved one day on
    // becomes 0.25, still 06:00.
    const double time = std::fabs(timeSource - std::trunc(timeSource));
    // Negative values carry the time of day as an absolute fraction.
    return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

}  // namespace

TDateTime WithDate(TDateTime value, const TDate& date)
{
    return FromDayNumber(DayNumber(date.year, date.month, date.day), value);
}

TDateTime AddMonths(TDateTime value, int months)
{
    const TDate d = DateOfDayNumber(DayOf(value));
    // One running count of months turns the carry between years into a division: 31 January 2023
    // plus one month is 24277, February 2023, and the day is cut to 28.
    std::int64_t index = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) + months;
    // Limited before the split, so a move past either end lands in the first or last month.
    index = std::clamp<std::int64_t>(index, kMinYear * 12LL, kMaxYear * 12LL + 11);
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    return WithDate(value, TDate{year, month, std::min(d.day, DaysInMonth(year, month))});
}

TDateTime MoveDate(TDateTime value, TCalendarMove move)
{
    const std::int64_t day = DayOf(value);
    const TDate d = DateOfDayNumber(day);
    switch (move) {
        case TCalendarMove::PrevMonth: return AddMonths(value, -1);
        case TCalendarMove::NextMonth: return AddMonths(value, 1);
        case TCalendarMove::PrevYear: return AddMonths(value, -12);
        case TCalendarMove::NextYear: return AddMonths(value, 12);
        case TCalendarMove::PrevDay: return FromDayNumber(day - 1, value);
        case TCalendarMove::NextDay: return FromDayNumber(day + 1, value);
        case TCalendarMove::PrevWeek: return FromDayNumber(day - 7, value);
        case TCalendarMove::NextWeek: return FromDayNumber(day + 7, value);
        case TCalendarMove::FirstOfMonth: return WithDate(value, TDate{d.year, d.month, 1});
        case TCalendarMove::LastOfMonth: return WithDate(value, TDate{d.year, d.month, DaysInMonth(d.year, d.month)});
        case TCalendarMove::FirstOfYear: return WithDate(value, TDate{d.year, 1, 1});
        case TCalendarMove::LastOfYear: return WithDate(value, TDate{d.year, 12, 31});
    }
    return value;
}

namespace {

int CellsBeforeTheFirst(int year, int month)
{
    // DayOfWeek counts Sunday as 1, so the result is 0 to 6.
    return DayOfWeek(DayNumber(year, month, 1)) - 1;
}

}  // namespace

TGridCell GridCellOf(int year, int month, int day)
{
    const int cell = CellsBeforeTheFirst(year, month) + day - 1;
    return TGridCell{cell / 7, cell % 7};
}

TMonthGrid MonthGrid(int year, int month)
{
    TMonthGrid grid{};
    const int lead = CellsBeforeTheFirst(year, month);
    const int length = DaysInMonth(year, month);
    const int prevYear = month == 1 ? year - 1 : year;
    const int prevMonth = month == 1 ? 12 : month - 1;
    const int prevLength = DaysInMonth(prevYear, prevMonth);
    for (int cell = 0; cell < 49; ++cell) {
        // With three leading cells, cell 0 gives n = -2; after a month of 31 days that is the
        // 29th, and cell 3 gives the 1st.
        const int n = cell - lead + 1;
        TGridDay g;
        if (n < 1)
            g = TGridDay{prevLength + n, -1};
        else if (n > length)
            g = TGridDay{n - length, 1};
        else
            g = TGridDay{n, 0};
        grid[static_cast<std::size_t>(cell / 7)][static_cast<std::size_t>(cell % 7)] = g;
    }
    return grid;
}

TDate GridCellDate(int year, int month, const TGridDay& cell)
{
    // Offset -1 from January carries into December of the year before.
    std::int64_t index = static_cast<std::int64_t>(year) * 12 + (month - 1) + cell.monthOffset;
    const int y = static_cast<int>(index / 12);
    const int m = static_cast<int>(index % 12) + 1;
    const std::int64_t n = std::clamp(DayNumber(y, m, cell.day), kFirstDayNumber, kLastDayNumber);
    return DateOfDayNumber(n);
}

}  // namespace ledclock
