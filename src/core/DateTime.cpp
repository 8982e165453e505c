/*
 * Converts between civil dates and a day count whose day 0 is 30 December 1899, and between clock
 * times and fractions of a day. Both date directions go through 400-year blocks of 146097 days and
 * years starting in March, so DayNumber and DateOfDayNumber must keep the same shift and month
 * formula. DecodeDateTime splits a value into whole days and milliseconds, then takes date and
 * weekday from the same day count.
 */
#include "DateTime.h"

#include <cmath>

namespace ledclock {

namespace {

// Days from 0000-03-01 of the proleptic Gregorian calendar to 1899-12-30.
constexpr std::int64_t kEpochShift = 693899;

// Rounds down where C++ division rounds toward zero, so -1 / 400 gives -1 instead of 0 and the
// remainder within a block stays non-negative for early dates.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

std::int64_t DayNumber(int year, int month, int day)
{
    // Years counted from March, so the leap day ends the year.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;                          // [0, 399]
    const std::int64_t mp = (month + 9) % 12;                        // March = 0
    // (153 * mp + 2) / 5 is the number of days before month mp: 0 for March, 31 for April, 61 for
    // May.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;           // [0, 365]
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // [0, 146096]
    return era * 146097 + doe - kEpochShift;
}

TDate DateOfDayNumber(std::int64_t dayNumber)
{
    const std::int64_t z = dayNumber + kEpochShift;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;                                       // [0, 146096]
    // Takes out the leap days before dividing by 365. The last term holds the block's final day in
    // year 399: 146096 - 100 + 4 - 1 = 145999, while 146000 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const std::int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return TDate{year, month, day};
}

std::optional<TDateTime> EncodeDate(int year, int month, int day)
{
    if (!IsValidDate(year, month, day)) return std::nullopt;
    return static_cast<TDateTime>(DayNumber(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    const std::int64_t ms = ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    return static_cast<double>(ms) / static_cast<double>(kMsecPerDay);
}

// Adding 7 lifts a negative remainder above zero: day -1 gives (-1 + 7 + 6) % 7 + 1 = 6, a Friday.
int DayOfWeek(std::int64_t dayNumber)
{
    // Day 0, 30 December 1899, was a Saturday.
    return static_cast<int>(((dayNumber % 7) + 7 + 6) % 7) + 1;
}

TDecoded DecodeDateTime(TDateTime value)
{
    TDecoded out;
    if (!std::isfinite(value) || std::fabs(value) > 4.0e6) value = 0;  // far outside any calendar we show
    std::int64_t days = static_cast<std::int64_t>(std::trunc(value));
    // The fraction counts forward even in negative values: -1.25 is day -1 at 06:00.
    std::int64_t ms = std::llround(std::fabs(value - static_cast<double>(days)) * static_cast<double>(kMsecPerDay));
    if (ms >= kMsecPerDay) {
        // Rounding reached the next midnight, which lies one day further from zero.
        ms -= kMsecPerDay;
        // The sign comes from value because days is already 0 for anything between -1 and 0.
        days += value < 0 ? -1 : 1;
    }
    out.date = DateOfDayNumber(days);
    out.time = TTime{static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                     static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
    out.dayOfWeek = DayOfWeek(days);
    return out;
}

}  // namespace ledclock
