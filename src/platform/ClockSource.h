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

class TSystemClock final : public TClockSource {
public:
    TDateTime Now() const override;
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

}  // namespace ledclock
