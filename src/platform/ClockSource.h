#pragma once
#include <QDateTime>

#include "DateTime.h"

namespace ledclock {

// Where "now" comes from; tests put a clock of their own in its place.
class TClockSource {
public:
    virtual ~TClockSource() = default;
    virtual TDateTime Now() const = 0;
};

// The wall clock in the local time zone. A read costs no file access: the zone's rules
// are looked up again once a minute of wall time (a zone changed under a running program
// shows within a minute), not on every read as the C library's localtime() and Qt's
// QDateTime do, and changes of daylight saving time come from the rules themselves.
class TSystemClock final : public TClockSource {
public:
    TDateTime Now() const override;

private:
    mutable long long FZoneReadMinute = -1;  // the minute, since 1970, the zone was last read in
};

// A clock that stands at the time it was last set to: for runs that drive the clock
// through times of their choosing (benchmarks, recordings).
class TSetClock final : public TClockSource {
public:
    explicit TSetClock(TDateTime now) : FNow(now) {}
    TDateTime Now() const override { return FNow; }
    void Set(TDateTime now) { FNow = now; }

private:
    TDateTime FNow;
};

TDateTime ToDateTimeValue(const QDateTime& local);

// The instant ms milliseconds after 1970 began in UTC as local date and time under the
// zone rules the C library last read (tzset()): how the system clock reads the wall clock.
TDateTime LocalDateTimeAt(long long ms);

}  // namespace ledclock
