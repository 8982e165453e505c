/*
 * Turns the system clock, or a given instant, into a local TDateTime. Now takes the time in
 * milliseconds, refreshes the C library's zone rules when the minute has changed, then hands the
 * instant to LocalDateTimeAt. Both the C library conversion and the QDateTime fallback end in
 * ValueOf.
 */
#include "ClockSource.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace ledclock {

namespace {

TDateTime ValueOf(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return static_cast<double>(DayNumber(year, month, day)) + EncodeTime(hour, minute, second, msec);
}

// Plain division rounds toward zero; here -1 ms gives second -1, so the milliseconds left over are
// 999, not negative.
long long SecondsRoundedDown(long long ms)
{
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

}  // namespace

TDateTime ToDateTimeValue(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    return ValueOf(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

TDateTime TSystemClock::Now() const
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    const long long minute = SecondsRoundedDown(ms) / 60;
    // localtime_r need not reread the zone itself, so tzset must come before the conversion below.
    if (minute != FZoneReadMinute) {
        tzset();
        FZoneReadMinute = minute;
    }
    return LocalDateTimeAt(ms);
}

TDateTime LocalDateTimeAt(long long ms)
{
    const long long seconds = SecondsRoundedDown(ms);
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
#ifdef _WIN32
    const bool converted = localtime_s(&local, &time) == 0;
#else
    const bool converted = localtime_r(&time, &local) != nullptr;
#endif
    if (!converted) return ToDateTimeValue(QDateTime::fromMSecsSinceEpoch(ms));
    // tm_sec can be 60 in a leap second, which is held at 59.
    return ValueOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   std::min(local.tm_sec, 59), static_cast<int>(ms - seconds * 1000));
}

}  // namespace ledclock
