#include <gtest/gtest.h>

#include "ClockFace.h"
#include "Ticks.h"

using namespace ledclock;

namespace {

TDateTime At(int h, int mi, int s, int ms)
{
    return *EncodeDate(2012, 7, 5) + EncodeTime(h, mi, s, ms);
}

}  // namespace

TEST(Ticks, PhaseOnTheHalfSeconds)
{
    const struct {
        TDateTime now;
        int past;
        int toNext;
    } rows[] = {
        {At(9, 5, 7, 0), 0, 502},      {At(9, 5, 7, 2), 2, 500},     {At(9, 5, 7, 15), 15, 487},
        {At(9, 5, 7, 16), 16, 486},    {At(9, 5, 7, 499), 499, 3},  // a hair early for the next half second
        {At(9, 5, 7, 500), 0, 502},    {At(9, 5, 7, 640), 140, 362}, {At(9, 5, 7, 999), 499, 3},
        {At(23, 59, 59, 999), 499, 3}, {At(0, 0, 0, 0), 0, 502},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(MsPastHalfSecond(r.now), r.past) << r.now;
        EXPECT_EQ(MsToNextTick(r.now), r.toNext) << r.now;
    }
}

TEST(Ticks, OnceAMinuteOnTheMinute)
{
    const struct {
        TDateTime now;
        int past;
        int toNext;
    } rows[] = {
        {At(9, 5, 0, 0), 0, 60002},        {At(9, 5, 0, 15), 15, 59987},  {At(9, 5, 0, 16), 16, 59986},
        {At(9, 5, 0, 500), 500, 59502},    {At(9, 5, 59, 999), 59999, 3}, {At(23, 59, 59, 998), 59998, 4},
        {At(13, 30, 30, 0), 30000, 30002},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(MsPastHalfSecond(r.now, kMinuteTickMs), r.past) << r.now;
        EXPECT_EQ(MsToNextTick(r.now, kMinuteTickMs), r.toNext) << r.now;
    }
    // Twice a second unless neither seconds nor blinking dots change within the minute.
    EXPECT_EQ(TickPeriodMs(TFaceOptions{}), kTickMs);
    EXPECT_EQ(TickPeriodMs(TFaceOptions{false, false, true}), kTickMs);
    EXPECT_EQ(TickPeriodMs(TFaceOptions{true, true, false}), kTickMs);
    EXPECT_EQ(TickPeriodMs(TFaceOptions{true, false, false}), kMinuteTickMs);
}

TEST(Ticks, WaitingForTheNextTickLandsJustAfterAHalfSecond)
{
    // From any millisecond of a second (and across midnight), the wait ends at the lead
    // past the next half second, never before it, never more than a half second away.
    const TDateTime base = At(23, 59, 59, 0);
    for (int ms = 0; ms < 1000; ++ms) {
        const TDateTime now = base + EncodeTime(0, 0, 0, ms);
        const int wait = MsToNextTick(now);
        ASSERT_GE(wait, kTickLeadMs) << ms;
        ASSERT_LE(wait, kTickMs + kTickLeadMs) << ms;
        const TDateTime then = now + EncodeTime(0, 0, 0, wait);
        ASSERT_EQ(MsPastHalfSecond(then), kTickLeadMs) << ms;
    }
}
