#pragma once
#include "DateTime.h"

namespace ledclock {

// The clock ticks twice a second on the wall clock's half seconds, a little after each
// .000 and .500, so that the seconds shown change just after the true second does and
// the dots blink evenly. A timer keeps the beat; the wall clock sets its phase.
inline constexpr int kTickMs = 500;
// How long after its half second a tick is aimed: a tick that came a hair early would
// show the second that just ended for another half second.
inline constexpr int kTickLeadMs = 2;
// How late a tick may come before the ticks are set back on the half seconds: the
// timer's own lateness stays well inside it, a wall-clock jump or a wake from suspend
// does not.
inline constexpr int kTickSlackMs = 15;
// How late the tick that sets the beat may come: the timer keeps whatever lateness it
// starts with.
inline constexpr int kTickAimSlackMs = 4;

// A clock that shows neither seconds nor blinking dots ticks once a minute, on the minute.
inline constexpr int kMinuteTickMs = 60000;

// Milliseconds since the last half second of the time of day, 0 to 499; with another
// period (one that divides a day), since the last tick of that period.
int MsPastHalfSecond(TDateTime now, int periodMs = kTickMs);

// Whether a tick that reads now lies where ticks belong: at most the slack past a half
// second (or the period's tick).
bool TickOnTime(TDateTime now, int periodMs = kTickMs);

// Whether a tick that reads now came as aimed: at most the lead and the aim's slack past
// a half second (or the period's tick).
bool TickAsAimed(TDateTime now, int periodMs = kTickMs);

// Milliseconds from now to where the next tick belongs: the next half second (or the
// period's next tick) and the lead; always at least the lead.
int MsToNextTick(TDateTime now, int periodMs = kTickMs);

}  // namespace ledclock
