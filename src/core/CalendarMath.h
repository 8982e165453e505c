#pragma once
#include <array>
#include <cstdint>

#include "DateTime.h"

namespace ledclock {

// Moves of a month calendar's date. Each keeps the time of day and stops at the
// ends of years 1 to 9999.
enum class TCalendarMove {
    PrevMonth,
    NextMonth,
    PrevYear,
    NextYear,
    PrevDay,
    NextDay,
    PrevWeek,
    NextWeek,
    FirstOfMonth,
    LastOfMonth,
    FirstOfYear,
    LastOfYear
};

TDateTime MoveDate(TDateTime value, TCalendarMove move);

// The same day months later (or earlier), cut to that month's last day.
TDateTime AddMonths(TDateTime value, int months);

// A date-time value with the date replaced and the time of day kept.
TDateTime WithDate(TDateTime value, const TDate& date);

// The first and last representable days.
inline constexpr std::int64_t kFirstDayNumber = -693593;  // 1 January 0001
inline constexpr std::int64_t kLastDayNumber = 2958465;   // 31 December 9999

struct TGridDay {
    int day = 0;
    int monthOffset = 0;  // -1 previous month, 0 shown month, +1 next month
    friend bool operator==(const TGridDay&, const TGridDay&) = default;
};

// Seven week rows of seven days, Sunday first; the 1st lies in the first row.
using TMonthGrid = std::array<std::array<TGridDay, 7>, 7>;
TMonthGrid MonthGrid(int year, int month);

// Where a day of the month lies in MonthGrid(year, month).
struct TGridCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const TGridCell&, const TGridCell&) = default;
};
TGridCell GridCellOf(int year, int month, int day);

// The date of a grid cell (clamped to the representable range).
TDate GridCellDate(int year, int month, const TGridDay& cell);

}  // namespace ledclock
