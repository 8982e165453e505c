#include "WallClockWatch.h"

#include <QSocketNotifier>

#if defined(__linux__)
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>
#endif

namespace ledclock {

// Linux tells of a set clock through a timer on the wall clock that is cancelled when the
// clock is set (TFD_TIMER_CANCEL_ON_SET): aimed at the end of time, it never expires, and
// its descriptor becomes readable only then. Elsewhere nothing is watched.
TWallClockWatch::TWallClockWatch(QObject* parent) : QObject(parent)
{
#if defined(__linux__)
    FDescriptor = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (FDescriptor < 0) return;
    FNotifier = new QSocketNotifier(FDescriptor, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TWallClockWatch::Fired);
    Arm();
#endif
}

TWallClockWatch::~TWallClockWatch()
{
#if defined(__linux__)
    if (FDescriptor >= 0) close(FDescriptor);
#endif
}

void TWallClockWatch::Arm()
{
#if defined(__linux__)
    itimerspec never{};
    never.it_value.tv_sec = std::numeric_limits<time_t>::max();
    if (timerfd_settime(FDescriptor, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) != 0) {
        // Without it the ticks still find the new time, at the next tick.
        FNotifier->setEnabled(false);
    }
#endif
}

void TWallClockWatch::Fired()
{
#if defined(__linux__)
    std::uint64_t expirations = 0;
    const ssize_t n = read(FDescriptor, &expirations, sizeof expirations);
    // A set clock cancels the timer: the read fails with ECANCELED and the timer is
    // armed again. Anything else (a spurious wake) changes nothing.
    if (n < 0 && errno == ECANCELED) {
        Arm();
        emit Jumped();
    }
#endif
}

}  // namespace ledclock
