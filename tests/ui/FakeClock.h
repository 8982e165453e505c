/*
 * Hands out scripted times: Queue(a), Queue(b) and three readings give a, b, b, while Set takes
 * effect at once and drops whatever is still queued.
 */
#pragma once
#include <deque>

#include "ClockSource.h"

// A clock the test sets: each reading takes the next queued value, or repeats the last.
class TFakeClock final : public ledclock::TClockSource {
public:
    explicit TFakeClock(ledclock::TDateTime now = 41095.5) : FNow(now) {}
    ledclock::TDateTime Now() const override
    {
        if (!FQueue.empty()) {
            FNow = FQueue.front();
            FQueue.pop_front();
        }
        return FNow;
    }
    void Set(ledclock::TDateTime now)
    {
        FQueue.clear();
        FNow = now;
    }
    void Queue(ledclock::TDateTime now) { FQueue.push_back(now); }

private:
    // Mutable because Now is const yet uses up the queue.
    mutable ledclock::TDateTime FNow;
    mutable std::deque<ledclock::TDateTime> FQueue;
};

inline ledclock::TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    // The date must be one EncodeDate accepts, since its result is dereferenced unchecked.
    return *ledclock::EncodeDate(y, mo, d) + ledclock::EncodeTime(h, mi, s, ms);
}
