#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QTimeZone>
#include <QTimer>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "CLEDLbl.h"
#include "Controls.h"
#include "FakeClock.h"
#include "SavedVariable.h"
#include "frm_Kalendarz.h"
#include "frm_Zegar.h"

using namespace ledclock;

namespace {

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

std::string Digits(const TfrmZegar& z)
{
    return z.CLEDLabel1->Text() + ":" + z.CLEDLabel2->Text() + ":" + z.CLEDLabel3->Text();
}

}  // namespace

TEST(ClockFaults, WallClockJumps)
{
    TFakeClock clock(At(2012, 7, 5, 12, 0, 0));
    TfrmZegar zegar(clock, {});
    zegar.StopTicking();
    zegar.show();
    const struct {
        const char* name;
        TDateTime to;
        const char* digits;
        const char* line;
    } rows[] = {
        {"back an hour", At(2012, 7, 5, 11, 0, 0), "11:00:00", "Thursday, 05.07.2012"},
        {"forward a day", At(2012, 7, 6, 11, 0, 0), "11:00:00", "Friday, 06.07.2012"},
        {"end of a month", At(2012, 7, 31, 23, 59, 59, 500), "23:59:59", "Tuesday, 31.07.2012"},
        {"into August", At(2012, 8, 1, 0, 0, 0, 0), "00:00:00", "Wednesday, 01.08.2012"},
        {"leap day", At(2012, 2, 29, 0, 0, 1), "00:00:01", "Wednesday, 29.02.2012"},
        {"New Year's Eve", At(2012, 12, 31, 23, 59, 59, 999), "23:59:59", "Monday, 31.12.2012"},
        {"New Year", At(2013, 1, 1, 0, 0, 0), "00:00:00", "Tuesday, 01.01.2013"},
        {"far back", At(1999, 12, 31, 23, 59, 59), "23:59:59", "Friday, 31.12.1999"},
    };
    for (const auto& r : rows) {
        clock.Set(r.to);
        zegar.Timer1Timer();
        EXPECT_EQ(Digits(zegar), r.digits) << r.name;
        EXPECT_EQ(zegar.Label1->Caption().toStdString(), r.line) << r.name;
    }
}

// The system clock's own conversion of the wall clock (LocalDateTimeAt, by the zone the C
// library reads from TZ) across the changes of daylight saving time; Qt's conversion, its
// fallback, agrees.
TEST(ClockFaults, DaylightSavingChangesReadAsLocalTime)
{
    const auto utc = [](int y, int mo, int d, int h, int mi, int s, int ms) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC).toMSecsSinceEpoch();
    };
    const struct {
        const char* name;
        const char* zone;
        qint64 ms;
        TDateTime local;
    } rows[] = {
        {"Warsaw, last of winter time", "Europe/Warsaw", utc(2012, 3, 25, 0, 59, 59, 999),
         At(2012, 3, 25, 1, 59, 59, 999)},
        {"Warsaw, 02:00 CET becomes 03:00 CEST", "Europe/Warsaw", utc(2012, 3, 25, 1, 0, 0, 0),
         At(2012, 3, 25, 3, 0, 0, 0)},
        {"Warsaw, last of summer time", "Europe/Warsaw", utc(2012, 10, 28, 0, 59, 59, 999),
         At(2012, 10, 28, 2, 59, 59, 999)},
        {"Warsaw, 03:00 CEST becomes 02:00 CET", "Europe/Warsaw", utc(2012, 10, 28, 1, 0, 0, 0),
         At(2012, 10, 28, 2, 0, 0, 0)},
        {"Warsaw, the hour after the change", "Europe/Warsaw", utc(2012, 10, 28, 2, 0, 0, 0),
         At(2012, 10, 28, 3, 0, 0, 0)},
        {"New York, 02:00 EST becomes 03:00 EDT", "America/New_York", utc(2012, 3, 11, 7, 0, 0, 0),
         At(2012, 3, 11, 3, 0, 0, 0)},
        {"New York, 02:00 EDT becomes 01:00 EST", "America/New_York", utc(2012, 11, 4, 6, 0, 0, 0),
         At(2012, 11, 4, 1, 0, 0, 0)},
    };
    for (const auto& r : rows) {
        const TLocalZone local(r.zone);
        EXPECT_DOUBLE_EQ(LocalDateTimeAt(r.ms), r.local) << r.name;
        const QDateTime inZone = QDateTime::fromMSecsSinceEpoch(r.ms, QTimeZone(r.zone));
        EXPECT_DOUBLE_EQ(ToDateTimeValue(inZone), r.local) << r.name << ", by Qt";
    }
}

// 48 simulated hours of ticks as fast as the loop allows (LEDCLOCK_SOAK_HOURS sets
// fewer for slow builds), the calendar opened and closed now and then: memory stays
// flat after the first hour.
TEST(Soak, FortyEightHoursOfTicks)
{
    const int hours =
        qEnvironmentVariableIsSet("LEDCLOCK_SOAK_HOURS") ? qEnvironmentVariableIntValue("LEDCLOCK_SOAK_HOURS") : 48;
    TFakeClock clock(At(2012, 12, 30, 0, 0, 0));
    TfrmZegar zegar(clock, {});
    zegar.StopTicking();
    TfrmKalendarz kalendarz(&zegar, clock, zegar.FormatSettings());
    zegar.SetCalendarWindow(&kalendarz);
    zegar.show();
    constexpr int kTicksPerHour = 7200;
    const TDateTime start = At(2012, 12, 30, 0, 0, 0);
    // What the face shows at instants the run passes on its way, as long as it lasts: a
    // day's last tick and the next day's first, across the end of the year.
    const struct {
        int tick;
        const char* digits;
        const char* line;
    } passed[] = {
        {1, "00:00:00", "Sunday, 30.12.2012"},
        {kTicksPerHour, "01:00:00", "Sunday, 30.12.2012"},
        {24 * kTicksPerHour - 1, "23:59:59", "Sunday, 30.12.2012"},
        {24 * kTicksPerHour, "00:00:00", "Monday, 31.12.2012"},
        {48 * kTicksPerHour - 1, "23:59:59", "Monday, 31.12.2012"},
        {48 * kTicksPerHour, "00:00:00", "Tuesday, 01.01.2013"},
    };
    std::size_t next = 0;
    [[maybe_unused]] long afterFirstHour = 0;
    for (int tick = 1; tick <= hours * kTicksPerHour; ++tick) {
        const std::int64_t ms = static_cast<std::int64_t>(tick) * 500;
        clock.Set(start + static_cast<double>(ms / 86400000) + static_cast<double>(ms % 86400000) / 86400000.0);
        zegar.Timer1Timer();
        if (next < std::size(passed) && passed[next].tick == tick) {
            EXPECT_EQ(Digits(zegar), passed[next].digits) << "tick " << tick;
            EXPECT_EQ(zegar.Label1->Caption().toStdString(), passed[next].line) << "tick " << tick;
            ++next;
        }
        if (tick % 3000 == 1500) zegar.Kalendarz1Click();
        if (tick % 3000 == 1600) kalendarz.close();
        if (tick == kTicksPerHour) afterFirstHour = ResidentKb();
    }
    [[maybe_unused]] const long atEnd = ResidentKb();
    std::printf("soak: %d simulated hours, resident %ld kB after the first hour, %ld kB at the end\n", hours,
                afterFirstHour, atEnd);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's quarantine holds freed memory on purpose
    EXPECT_LT(atEnd - afterFirstHour, 1024)
        << "resident kB after the first hour " << afterFirstHour << ", at the end " << atEnd;
#endif
    // Whatever the length of the run: the digits are those of its last simulated instant.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d:00:00", hours % 24);
    EXPECT_EQ(Digits(zegar), digits);
}
