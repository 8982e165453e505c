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

TDateTime ToDateTimeValue(const QDateTime& local);

}  // namespace ledclock
