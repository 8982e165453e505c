#pragma once
#include <cstdint>
#include <optional>

namespace ledclock {

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

struct TDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const TDate&, const TDate&) = default;
};

struct TTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    friend bool operator==(const TTime&, const TTime&) = default;
};

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
constexpr std::int64_t kMsecPerDay = 86400000;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// Day count (days since 30 Dec 1899) of a civil date; valid for any proleptic Gregorian date.
std::int64_t DayNumber(int year, int month, int day);
TDate DateOfDayNumber(std::int64_t dayNumber);

std::optional<TDateTime> EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);

// The date part (toward zero) and the time of day (to the millisecond, from the
// fraction's absolute value), as the value's own convention has it.
struct TDecoded {
    TDate date;
    TTime time;
    int dayOfWeek = 1;  // 1 = Sunday .. 7 = Saturday
};
TDecoded DecodeDateTime(TDateTime value);

// 1 = Sunday .. 7 = Saturday
int DayOfWeek(std::int64_t dayNumber);

}  // namespace ledclock
