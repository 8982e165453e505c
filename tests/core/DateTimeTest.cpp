/*
 * Checks the conversions between calendar dates, day numbers and TDateTime values, in which day 0
 * is 30 December 1899 and the time of day is a fraction of a day. Known days pin the scale, a walk
 * over years 1 to 9999 proves it has no gaps, and the rest covers dates that must be refused and
 * times to the millisecond.
 */
#include <gtest/gtest.h>

#include "DateTime.h"

using namespace ledclock;

TEST(DateTime, KnownDays)
{
    // Weekdays run from 1 for Sunday to 7 for Saturday, also for the negative day numbers before
    // day 0.
    const struct {
        int y, m, d;
        std::int64_t n;
        int dow;
    } rows[] = {{1899, 12, 30, 0, 7},    {1899, 12, 31, 1, 1},  {1900, 1, 1, 2, 2},         {2012, 7, 5, 41095, 5},
                {2000, 2, 29, 36585, 3}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6}, {1970, 1, 1, 25569, 5}};
    for (const auto& r : rows) {
        EXPECT_EQ(DayNumber(r.y, r.m, r.d), r.n) << r.y << "-" << r.m << "-" << r.d;
        EXPECT_EQ(DateOfDayNumber(r.n), (TDate{r.y, r.m, r.d}));
        EXPECT_EQ(DayOfWeek(r.n), r.dow);
    }
}

TEST(DateTime, RoundTripEveryDayOfTheRange)
{
    std::int64_t expected = DayNumber(1, 1, 1);
    for (int y = 1; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                const auto v = EncodeDate(y, m, d);
                // ASSERT stops at the first bad day; one slip would otherwise fail for millions of
                // later days.
                ASSERT_TRUE(v);
                ASSERT_EQ(static_cast<std::int64_t>(*v), expected) << y << "-" << m << "-" << d;
                ASSERT_EQ(DecodeDateTime(*v).date, (TDate{y, m, d}));
                ++expected;
            }
        }
    }
}

TEST(DateTime, OnlyRealDatesEncode)
{
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 has one.
    const struct {
        int y, m, d;
        bool real;
    } rows[] = {{2013, 2, 29, false}, {2012, 2, 29, true},  {1900, 2, 29, false}, {2000, 2, 29, true},
                {0, 1, 1, false},     {10000, 1, 1, false}, {2012, 13, 1, false}, {2012, 0, 1, false},
                {2012, 4, 31, false}, {2012, 4, 0, false},  {2012, 12, 31, true}};
    for (const auto& r : rows)
        EXPECT_EQ(EncodeDate(r.y, r.m, r.d).has_value(), r.real) << r.y << "-" << r.m << "-" << r.d;
}

TEST(DateTime, TimeOfDayToTheMillisecond)
{
    const struct {
        int h, m, s, ms;
    } rows[] = {{0, 0, 0, 0}, {9, 5, 7, 640}, {12, 0, 59, 999}, {23, 59, 59, 999}, {13, 5, 0, 1}};
    for (const auto& r : rows) {
        // The larger the day number, the fewer bits a double has left for the fraction.
        // 23:59:59.999 must still decode on the same day.
        for (double day : {41095.0, 2958465.0, 1.0}) {
            const TDecoded d = DecodeDateTime(day + EncodeTime(r.h, r.m, r.s, r.ms));
            EXPECT_EQ(d.time, (TTime{r.h, r.m, r.s, r.ms})) << day;
            EXPECT_EQ(static_cast<double>(DayNumber(d.date.year, d.date.month, d.date.day)), day);
        }
    }
    // Negative values: the date toward zero, the fraction's absolute value as time.
    const TDecoded neg = DecodeDateTime(-1.25);
    EXPECT_EQ(neg.date, (TDate{1899, 12, 29}));
    EXPECT_EQ(neg.time, (TTime{6, 0, 0, 0}));
}
