#include "Ticks.h"

namespace ledclock {

int MsPastHalfSecond(TDateTime now)
{
    // The same decoding the digits are formatted with, so both agree on the second.
    const TTime t = DecodeDateTime(now).time;
    return (t.second * 1000 + t.msec) % kTickMs;
}

bool TickOnTime(TDateTime now)
{
    return MsPastHalfSecond(now) <= kTickSlackMs;
}

bool TickAsAimed(TDateTime now)
{
    return MsPastHalfSecond(now) <= kTickLeadMs + kTickAimSlackMs;
}

int MsToNextTick(TDateTime now)
{
    return kTickMs - MsPastHalfSecond(now) + kTickLeadMs;
}

}  // namespace ledclock
