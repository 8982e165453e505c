#include "Placement.h"

#include "IntConv.h"

namespace ledclock {

TPoint PlaceClockWindow(const std::vector<std::string>& positions, std::int32_t screenWidth, std::int32_t screenHeight,
                        std::int32_t windowWidth, std::int32_t windowHeight)
{
    TPoint at{screenWidth - windowWidth - kDefaultRightGap, screenHeight - windowHeight - kDefaultBottomGap};
    if (!positions.empty() && !positions[0].empty()) at.x = StrToIntStrict(positions[0]).value_or(kMalformedLeft);
    if (positions.size() > 1 && !positions[1].empty()) {
        if (auto top = StrToIntStrict(positions[1])) at.y = *top;
    }
    return at;
}

TPoint PlaceCalendarWindow(const TRect& clockFrame, std::int32_t calendarOuterWidth, std::int32_t calendarOuterHeight,
                           const TRect& availableArea)
{
    const std::int64_t above = static_cast<std::int64_t>(clockFrame.top) - calendarOuterHeight - kCalendarGap;
    const std::int64_t below = static_cast<std::int64_t>(clockFrame.bottom) + kCalendarGap;
    std::int64_t top = above;
    if (above < availableArea.top) {
        if (below + calendarOuterHeight <= availableArea.bottom) {
            top = below;
        } else {
            top = availableArea.top;
        }
    }
    // Left stays on the clock's left unless that would put part of the window off the area.
    std::int64_t left = clockFrame.left;
    if (left + calendarOuterWidth > availableArea.right)
        left = static_cast<std::int64_t>(availableArea.right) - calendarOuterWidth;
    if (left < availableArea.left) left = availableArea.left;
    return TPoint{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)};
}

}  // namespace ledclock
