#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"

namespace ledclock {

constexpr std::int32_t kMalformedLeft = 10;
constexpr std::int32_t kDefaultRightGap = 20;
constexpr std::int32_t kDefaultBottomGap = 50;

// Where the clock window goes: positions[0] and [1] are the optional left and top
// arguments (empty text counts as absent).
TPoint PlaceClockWindow(const std::vector<std::string>& positions, std::int32_t screenWidth, std::int32_t screenHeight,
                        std::int32_t windowWidth, std::int32_t windowHeight);

// The calendar window's top-left corner: above the clock, or where it fits on the
// available area (below the clock, else at the area's top).
TPoint PlaceCalendarWindow(const TRect& clockFrame, std::int32_t calendarOuterWidth, std::int32_t calendarOuterHeight,
                           const TRect& availableArea);

constexpr std::int32_t kCalendarGap = 10;

}  // namespace ledclock
