#pragma once
#include <cstdint>
#include <vector>

#include "Geometry.h"

namespace ledclock {

// How near to a work area's edge, in pixels at scale 1, a dragged window snaps to it.
inline constexpr std::int32_t kSnapDistance = 10;

// Where a window dragged to `wanted` (its top-left corner, its size that of `window`)
// goes: as near there as keeps at least a third of it on one of the work areas, and
// then, within snapDistance of that area's edges, onto them. Without work areas, where
// it was wanted.
TPoint DragWindowTo(const TRect& window, TPoint wanted, const std::vector<TRect>& workAreas, std::int32_t snapDistance);

// Whether at least a third of the window lies on the area.
bool MostlyOn(const TRect& window, const TRect& area);

}  // namespace ledclock
