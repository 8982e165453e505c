#include "ClockSource.h"

namespace ledclock {

TDateTime ToDateTimeValue(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    return static_cast<double>(DayNumber(d.year(), d.month(), d.day())) +
           EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

TDateTime TSystemClock::Now() const
{
    return ToDateTimeValue(QDateTime::currentDateTime());
}

}  // namespace ledclock
