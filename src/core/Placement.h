#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"

namespace ledclock {

constexpr std::int32_t kMalformedLeft = 10;
constexpr std::int32_t kDefaultRightGap = 20;
constexpr std::int32_t kDefaultBottomGap = 50;

// The primary display as the clock's layout sees it: its top-left corner in device
// pixels (screen coordinates), its size in logical pixels, and how many device pixels
// make one logical pixel.
struct TPrimaryDisplay {
    TPoint origin;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double scale = 1.0;
};

// Where the clock window goes, in device pixels: positions[0] and [1] are the optional
// left and top arguments (empty text counts as absent), taken as screen coordinates as
// they stand. The default place is laid out in logical pixels on the primary display
// (window width and height are logical) and scaled from its corner.
TPoint PlaceClockWindow(const std::vector<std::string>& positions, const TPrimaryDisplay& primary,
                        std::int32_t windowWidth, std::int32_t windowHeight);

// Whether positions hold an argument that places the window.
bool PlacedByArguments(const std::vector<std::string>& positions);

// Where the clock window goes after the screens changed: a clock at its default place
// moves to the new default place; one placed by arguments stays where it is (window, in
// device pixels) unless no screen shows any of it, and then it goes to the default place.
TPoint PlaceAfterScreenChange(bool byArguments, const TRect& window, const std::vector<TRect>& screens,
                              TPoint defaultPlace);

// The calendar window's top-left corner (its frame's, like every size here) on the
// available area, away from the clock: kCalendarGap above the clock when it fits there,
// else that far below it; else beside it, to its left or else to its right, with its top
// at the area's top; else at the area's top-left. Above and below, its left edge is the
// clock's, moved as little as keeps it on the area.
TPoint PlaceCalendarWindow(const TRect& clockFrame, std::int32_t calendarOuterWidth, std::int32_t calendarOuterHeight,
                           const TRect& availableArea);

constexpr std::int32_t kCalendarGap = 10;

}  // namespace ledclock
