#pragma once
#include <cstdint>

namespace ledclock {

// Red in the low byte, green in the second, blue in the third.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGray = 0x808080;
constexpr TColor clBlue = 0xFF0000;

constexpr int ColorRed(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int ColorGreen(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int ColorBlue(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace ledclock
