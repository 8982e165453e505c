#include "Ticks.h"

namespace ledclock {

int MsPastHalfSecond(TDateTime now, int periodMs)
{
    // The same decoding the digits are formatted with, so both agree on the second.
    const TTime t = DecodeDateTime(now).time;
    return (((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.msec) % periodMs;
}

int MsToNextTick(TDateTime now, int periodMs)
{
    return periodMs - MsPastHalfSecond(now, periodMs) + kTickLeadMs;
}

}  // namespace ledclock
