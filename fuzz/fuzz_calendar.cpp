/*
 * Walks a date through a chain of calendar moves, one for each byte of text, and after each checks
 * that the date is valid and the month grid's seventh week lies wholly in the next month.
 */
#include "CalendarMath.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ledclock;
    TFuzzInput in(data, size);
    const std::int64_t span = kLastDayNumber - kFirstDayNumber + 1;
    const std::int64_t start = kFirstDayNumber + static_cast<std::int64_t>(in.Take<std::uint32_t>() % span);
    // Before day zero the time of day is subtracted, as the fraction counts away from zero: day -2
    // with 0.25 becomes -2.25.
    TDateTime value = static_cast<double>(start) + (in.Take<std::uint16_t>() % 1000) / 1000.0 * (start >= 0 ? 1 : -1);
    for (char c : in.Rest()) {
        const auto move = static_cast<TCalendarMove>(static_cast<unsigned char>(c) % 12);
        value = MoveDate(value, move);
        const TDecoded d = DecodeDateTime(value);
        FUZZ_ASSERT(IsValidDate(d.date.year, d.date.month, d.date.day));
        const TMonthGrid grid = MonthGrid(d.date.year, d.date.month);
        for (const auto& cell : grid[6]) FUZZ_ASSERT(cell.monthOffset == 1);
    }
    return 0;
}
