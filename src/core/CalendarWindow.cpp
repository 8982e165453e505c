/*
 * Answers three questions for the window of three calendars: which date each opens with, where
 * each lies, and which one takes the focus next.
 */
#include "CalendarWindow.h"

#include <algorithm>

namespace ledclock {

TDateTime CalendarDate(const TCalendarWindowDates& dates, TCalendarMonth month)
{
    switch (month) {
        case TCalendarMonth::Previous: return dates.previous;
        case TCalendarMonth::Next: return dates.next;
        case TCalendarMonth::Current: break;
    }
    return dates.current;
}

TRect CalendarSlotRect(std::size_t index, std::int32_t width, std::int32_t monthHeight)
{
    const std::int32_t top = static_cast<std::int32_t>(index) * monthHeight;
    return TRect{0, top, width, top + monthHeight};
}

int CalendarFocusNeighbour(int field, int step)
{
    const auto at = std::find(kCalendarFocusOrder.begin(), kCalendarFocusOrder.end(), field);
    const int size = static_cast<int>(kCalendarFocusOrder.size());
    const int index = static_cast<int>(at - kCalendarFocusOrder.begin());
    // The second + size keeps the index from going negative: from field 1, step -1 gives -1, then
    // 2, which is field 3. A field not in the order counts as the first.
    return kCalendarFocusOrder[static_cast<std::size_t>(((index + step) % size + size) % size)];
}

}  // namespace ledclock
