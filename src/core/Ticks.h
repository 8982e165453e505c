#pragma once
#include "DateTime.h"

namespace ledclock {

// The clock ticks twice a second on the wall clock's half seconds, a little after each
// .000 and .500, so that the seconds shown change just after the true second does and
// the dots blink evenly. Both windows tick the same way: one single-shot timer, aimed at
// each tick from the wall clock at the next tick's place (MsToNextTick), so that the
// timer's lateness never adds up; a wall-clock jump or a wake from suspend ticks at once
// and aims anew. Nothing runs the event loop inside a tick.
inline constexpr int kTickMs = 500;
// How long after its half second a tick is aimed: a tick that came a hair early would
// show the second that just ended for another half second.
inline constexpr int kTickLeadMs = 2;
// A clock that shows neither seconds nor blinking dots ticks once a minute, on the minute.
inline constexpr int kMinuteTickMs = 60000;

// Milliseconds since the last half second of the time of day, 0 to 499; with another
// period (one that divides a day), since the last tick of that period.
int MsPastHalfSecond(TDateTime now, int periodMs = kTickMs);

// Milliseconds from now to where the next tick belongs: the next half second (or the
// period's next tick) and the lead; always at least the lead.
int MsToNextTick(TDateTime now, int periodMs = kTickMs);

}  // namespace ledclock
