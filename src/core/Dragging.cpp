#include "Dragging.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace ledclock {

namespace {

TRect At(const TRect& window, TPoint p)
{
    return TRect{p.x, p.y, p.x + window.Width(), p.y + window.Height()};
}

// How far along one axis a window of length `length` at `at` may stay, so that at least
// `keep` of it lies between low and high: the nearest such start.
std::int32_t KeepOn(std::int32_t at, std::int32_t length, std::int64_t keep, std::int32_t low, std::int32_t high)
{
    const std::int64_t first = std::int64_t{low} + keep - length;  // overhanging low by all but keep
    const std::int64_t last = std::int64_t{high} - keep;           // overhanging high by all but keep
    if (first > last) return static_cast<std::int32_t>((first + last) / 2);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(at, first, last));
}

// The nearest place to wanted where at least a third of the window lies on area: a third
// of its area, so at least a third of its width and of its height, and then as much of
// the other as makes up the third.
TPoint NearestMostlyOn(const TRect& window, TPoint wanted, const TRect& area)
{
    const std::int64_t w = window.Width();
    const std::int64_t h = window.Height();
    if (w <= 0 || h <= 0) return wanted;
    std::optional<TPoint> best;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    // Keep a fraction of the width on the area, and the height that makes up a third of
    // the whole: tried at steps of the width, the ends included.
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const std::int64_t keepW = std::max<std::int64_t>(1, (w * (kSteps + 2 * i) + 3 * kSteps - 1) / (3 * kSteps));
        const std::int64_t keepWidth = std::min(w, keepW);
        const std::int64_t keepHeight = std::min(h, (w * h + 3 * keepWidth - 1) / (3 * keepWidth));
        const TPoint p{KeepOn(wanted.x, window.Width(), keepWidth, area.left, area.right),
                       KeepOn(wanted.y, window.Height(), keepHeight, area.top, area.bottom)};
        const std::int64_t dx = std::int64_t{p.x} - wanted.x;
        const std::int64_t dy = std::int64_t{p.y} - wanted.y;
        const std::int64_t distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = p;
        }
    }
    return *best;
}

std::int32_t SnapAxis(std::int32_t at, std::int32_t length, std::int32_t low, std::int32_t high, std::int32_t distance)
{
    if (std::abs(at - low) <= distance) return low;
    if (std::abs(at + length - high) <= distance) return high - length;
    return at;
}

}  // namespace

bool MostlyOn(const TRect& window, const TRect& area)
{
    const std::int64_t whole = std::int64_t{window.Width()} * window.Height();
    return whole > 0 && 3 * OverlapArea(window, area) >= whole;
}

TPoint DragWindowTo(const TRect& window, TPoint wanted, const std::vector<TRect>& workAreas, std::int32_t snapDistance)
{
    if (workAreas.empty()) return wanted;
    // The area it lies on most where wanted, or the nearest place that is mostly on one.
    const TRect* on = nullptr;
    TPoint at = wanted;
    std::int64_t most = 0;
    for (const TRect& area : workAreas) {
        const std::int64_t overlap = OverlapArea(At(window, wanted), area);
        if (MostlyOn(At(window, wanted), area) && overlap > most) {
            most = overlap;
            on = &area;
        }
    }
    if (!on) {
        std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
        for (const TRect& area : workAreas) {
            const TPoint p = NearestMostlyOn(window, wanted, area);
            const std::int64_t dx = std::int64_t{p.x} - wanted.x;
            const std::int64_t dy = std::int64_t{p.y} - wanted.y;
            if (dx * dx + dy * dy < nearest) {
                nearest = dx * dx + dy * dy;
                at = p;
                on = &area;
            }
        }
    }
    const TPoint snapped{SnapAxis(at.x, window.Width(), on->left, on->right, snapDistance),
                         SnapAxis(at.y, window.Height(), on->top, on->bottom, snapDistance)};
    // Snapping never takes it off: it goes onto the area's edges from within their reach.
    return MostlyOn(At(window, snapped), *on) ? snapped : at;
}

bool BeyondThreshold(double dx, double dy, const TDragThreshold& threshold)
{
    switch (threshold.measure) {
        case TDragThreshold::TMeasure::Manhattan: return std::abs(dx) + std::abs(dy) >= threshold.x;
        case TDragThreshold::TMeasure::EachAxis: return std::abs(dx) > threshold.x || std::abs(dy) > threshold.y;
    }
    return false;
}

void TDragGesture::Press(const TDragStart& start)
{
    FStart = start;
    FPressed = true;
    FDragging = false;
}

std::optional<TPoint> TDragGesture::Move(TPointerAt pointer, const std::vector<TRect>& workAreas)
{
    if (!FPressed || !FMovable) return std::nullopt;
    const double dx = pointer.x - FStart.pointer.x;
    const double dy = pointer.y - FStart.pointer.y;
    if (!FDragging && !BeyondThreshold(dx, dy, FStart.threshold)) return std::nullopt;
    FDragging = true;
    const TPoint wanted{FStart.window.left + static_cast<std::int32_t>(std::lround(dx * FStart.devicePerPointer)),
                        FStart.window.top + static_cast<std::int32_t>(std::lround(dy * FStart.devicePerPointer))};
    const auto snap = static_cast<std::int32_t>(std::lround(kSnapDistance * FStart.scale));
    return DragWindowTo(FStart.window, wanted, workAreas, snap);
}

TGestureEnd TDragGesture::Release(bool onClickTarget)
{
    if (!FPressed) return TGestureEnd::None;
    const bool dragged = FDragging;
    FPressed = FDragging = false;
    if (dragged) return TGestureEnd::DragEnded;
    return FStart.onClickTarget && onClickTarget ? TGestureEnd::Click : TGestureEnd::None;
}

TGestureEnd TDragGesture::Cancel()
{
    const bool dragged = FDragging;
    FPressed = FDragging = false;
    return dragged ? TGestureEnd::DragEnded : TGestureEnd::None;
}

}  // namespace ledclock
