#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "CalendarInput.h"
#include "CalendarOptions.h"

namespace ledclock {

// Which of the calendar window's months a calendar shows when the window opens.
enum class TCalendarMonth { Previous, Current, Next };

// One of the calendar window's three month calendars: the window's field OvcCalendarN
// that holds it, its month and its options.
struct TCalendarSlot {
    int field = 0;
    TCalendarMonth month = TCalendarMonth::Current;
    TOvcCalDisplayOptions options;
};

// Top to bottom: the month before, this month with the Today and Revert buttons and the
// months beside it, the month after.
inline constexpr std::array<TCalendarSlot, 3> kCalendarSlots{{
    {1, TCalendarMonth::Previous, cdoShortNames | cdoShowYear | cdoShowNavBtns},
    {3, TCalendarMonth::Current,
     cdoShortNames | cdoShowYear | cdoShowInactive | cdoShowRevert | cdoShowToday | cdoShowNavBtns},
    {2, TCalendarMonth::Next, cdoShortNames | cdoShowYear | cdoShowNavBtns},
}};

// The fields in focus order, which Tab follows round: top, bottom, middle.
inline constexpr std::array<int, 3> kCalendarFocusOrder{1, 2, 3};

// The date a calendar of this month gets when the window opens.
TDateTime CalendarDate(const TCalendarWindowDates& dates, TCalendarMonth month);

// Where the calendar of slot index (from the top) lies in a window this wide, each
// calendar monthHeight high.
TRect CalendarSlotRect(std::size_t index, std::int32_t width, std::int32_t monthHeight);

// The field after (step 1) or before (step -1) this one in the focus order.
int CalendarFocusNeighbour(int field, int step);

}  // namespace ledclock
