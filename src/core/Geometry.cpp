#include "Geometry.h"

#include <cmath>

namespace ledclock {

std::int64_t RoundHalfEven(double value)
{
    return static_cast<std::int64_t>(std::nearbyint(value));  // default mode: to nearest, ties to even
}

std::int32_t CentreLeft(std::int32_t panelWidth, std::int32_t labelWidth)
{
    // The difference of two halves is exact as a half-integer; work on twice the value.
    const std::int64_t twice = static_cast<std::int64_t>(panelWidth) - labelWidth;
    std::int64_t whole = twice / 2;  // toward zero
    const std::int64_t rest = twice % 2;
    if (rest != 0) {
        // exactly whole + rest/2: pick the even one of whole and whole + rest
        if (whole % 2 != 0) whole += rest;
    }
    return static_cast<std::int32_t>(whole);
}

}  // namespace ledclock
