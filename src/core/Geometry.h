#pragma once
#include <algorithm>
#include <cstdint>

namespace ledclock {

struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and bottom lie just outside the area.
struct TRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Whether the two rectangles share a pixel: rectangles that only touch do not, and an
// empty one shares none.
constexpr bool Overlap(const TRect& a, const TRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// How many pixels the two rectangles share.
constexpr std::int64_t OverlapArea(const TRect& a, const TRect& b)
{
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Whether p is one of r's pixels (not on its right or bottom edge).
constexpr bool Contains(const TRect& r, TPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Halves go to the even neighbour.
std::int64_t RoundHalfEven(double value);

// panelWidth / 2 - labelWidth / 2, exact, halves to even.
std::int32_t CentreLeft(std::int32_t panelWidth, std::int32_t labelWidth);

}  // namespace ledclock
