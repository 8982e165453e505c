/*
 * Works out top-left corners in device pixels for the clock window and for the calendar window
 * near it. PlaceClockWindow computes the default corner and lets the arguments replace either
 * coordinate. After the screens change, PlaceAfterScreenChange chooses between the window's
 * present corner and a default corner its caller has worked out. The functions keep no state, so
 * callers hand in the current screens and sizes each time.
 */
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
    // The product is rounded before the origin is added: 5 logical pixels at scale 1.5 give 7.5
    // and so 8, while 3 give 4.5 and so 4. The clamp must precede the narrowing cast.
    const std::int64_t device = origin + RoundHalfEven(static_cast<double>(logical) * scale);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(device, INT32_MIN, INT32_MAX));
}

}  // namespace

TPoint PlaceClockWindow(const std::vector<std::string>& positions, const TPrimaryDisplay& primary,
                        std::int32_t windowWidth, std::int32_t windowHeight)
{
    // Only the logical distance is scaled, as the origin is in device pixels already: width 1920,
    // window 200 and gap 20 leave 1700, which at scale 1.5 is 2550 from the origin.
    TPoint at{Scaled(primary.origin.x, std::int64_t{primary.width} - windowWidth - kDefaultRightGap, primary.scale),
              Scaled(primary.origin.y, std::int64_t{primary.height} - windowHeight - kDefaultBottomGap, primary.scale)};
    // A malformed left becomes kMalformedLeft, whereas a malformed top leaves the default top in
    // place.
    if (!positions.empty() && !positions[0].empty()) at.x = StrToIntStrict(positions[0]).value_or(kMalformedLeft);
    if (positions.size() > 1 && !positions[1].empty()) {
        if (auto top = StrToIntStrict(positions[1])) at.y = *top;
    }
    return at;
}

bool PlacedByArguments(const std::vector<std::string>& positions)
{
    // The cap at 2 keeps the end iterator inside a shorter list and leaves later arguments out.
    // Text that is not a number still counts as placing the window.
    const auto considered = static_cast<std::ptrdiff_t>(std::min<std::size_t>(positions.size(), 2));
    return std::any_of(positions.begin(), positions.begin() + considered,
                       [](const std::string& p) { return !p.empty(); });
}

TPoint PlaceAfterScreenChange(bool byArguments, const TRect& window, const std::vector<TRect>& screens,
                              TPoint defaultPlace)
{
    if (!byArguments) return defaultPlace;
    const bool seen = std::any_of(screens.begin(), screens.end(), [&](const TRect& s) { return Overlap(window, s); });
    // An empty screen list leaves the window where it stands instead of counting it as unseen.
    return seen || screens.empty() ? TPoint{window.left, window.top} : defaultPlace;
}

TPoint PlaceCalendarWindow(const TRect& clockFrame, std::int32_t calendarOuterWidth, std::int32_t calendarOuterHeight,
                           const TRect& availableArea)
{
    const std::int64_t width = calendarOuterWidth;
    const std::int64_t height = calendarOuterHeight;
    const TRect& area = availableArea;
    auto fitsAt = [&](std::int64_t left, std::int64_t top) {
        return left >= area.left && top >= area.top && left + width <= area.right && top + height <= area.bottom;
    };
    // Above or below: the clock's left edge, moved onto the area where it sticks out.
    std::int64_t alignedLeft = clockFrame.left;
    // The right edge is corrected before the left, so a window wider than the area ends flush
    // left. In an area from 0 to 1000, a 300 wide calendar under a clock at 900 moves to 700.
    if (alignedLeft + width > area.right) alignedLeft = static_cast<std::int64_t>(area.right) - width;
    if (alignedLeft < area.left) alignedLeft = area.left;
    const std::int64_t above = static_cast<std::int64_t>(clockFrame.top) - kCalendarGap - height;
    const std::int64_t below = static_cast<std::int64_t>(clockFrame.bottom) + kCalendarGap;
    const std::int64_t toLeft = static_cast<std::int64_t>(clockFrame.left) - kCalendarGap - width;
    const std::int64_t toRight = static_cast<std::int64_t>(clockFrame.right) + kCalendarGap;
    std::int64_t left = area.left;
    std::int64_t top = area.top;
    if (fitsAt(alignedLeft, above)) {
        left = alignedLeft;
        top = above;
    } else if (fitsAt(alignedLeft, below)) {
        left = alignedLeft;
        top = below;
    } else if (fitsAt(toLeft, area.top)) {
        left = toLeft;
    } else if (fitsAt(toRight, area.top)) {
        left = toRight;
    }
    // The corner is the area's own or has passed fitsAt, so for sizes that are not negative the
    // casts lose nothing.
    return TPoint{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)};
}

}  // namespace ledclock
