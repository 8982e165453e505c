#include "Placement.h"

#include <algorithm>
#include <climits>

#include "IntConv.h"

namespace ledclock {

namespace {

// origin + logical * scale, kept in 32 bits; halves go to the even neighbour, as
// everywhere in the clock's layout.
std::int32_t Scaled(std::int32_t origin, std::int64_t logical, double scale)
{
    const std::int64_t device = origin + RoundHalfEven(static_cast<double>(logical) * scale);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(device, INT32_MIN, INT32_MAX));
}

}  // namespace

TPoint PlaceClockWindow(const std::vector<std::string>& positions, const TPrimaryDisplay& primary,
                        std::int32_t windowWidth, std::int32_t windowHeight)
{
    TPoint at{Scaled(primary.origin.x, std::int64_t{primary.width} - windowWidth - kDefaultRightGap, primary.scale),
              Scaled(primary.origin.y, std::int64_t{primary.height} - windowHeight - kDefaultBottomGap, primary.scale)};
    if (!positions.empty() && !positions[0].empty()) at.x = StrToIntStrict(positions[0]).value_or(kMalformedLeft);
    if (positions.size() > 1 && !positions[1].empty()) {
        if (auto top = StrToIntStrict(positions[1])) at.y = *top;
    }
    return at;
}

bool PlacedByArguments(const std::vector<std::string>& positions)
{
    const auto considered = static_cast<std::ptrdiff_t>(std::min<std::size_t>(positions.size(), 2));
    return std::any_of(positions.begin(), positions.begin() + considered,
                       [](const std::string& p) { return !p.empty(); });
}

TPoint PlaceAfterScreenChange(bool byArguments, const TRect& window, const std::vector<TRect>& screens,
                              TPoint defaultPlace)
{
    if (!byArguments) return defaultPlace;
    const bool seen = std::any_of(screens.begin(), screens.end(), [&](const TRect& s) {
        return window.left < s.right && s.left < window.right && window.top < s.bottom && s.top < window.bottom;
    });
    return seen || screens.empty() ? TPoint{window.left, window.top} : defaultPlace;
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
