#pragma once
#include <cstdint>
#include <optional>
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

// A pointer's position in the units the system reports it in (logical pixels with Qt,
// device pixels with Win32).
struct TPointerAt {
    double x = 0;
    double y = 0;
};

// How far the pointer may move from a press and the press still be a click, as the
// system measures it: Qt's drag distance along both axes together (a drag from that many
// pixels on), or Windows' drag rectangle on either side of the press (a drag beyond it).
struct TDragThreshold {
    enum class TMeasure { Manhattan, EachAxis };
    TMeasure measure = TMeasure::Manhattan;
    std::int32_t x = 10;
    std::int32_t y = 10;  // EachAxis only
};
bool BeyondThreshold(double dx, double dy, const TDragThreshold& threshold);

// What a press of the left button on the clock window holds when it starts.
struct TDragStart {
    TPointerAt pointer;
    TRect window;                 // in device pixels
    double devicePerPointer = 1;  // device pixels in a pointer unit
    double scale = 1;             // the monitor's scale, for the snap distance
    TDragThreshold threshold;
    bool onClickTarget = false;  // the press is on what a click acts on (the date line)
};

enum class TGestureEnd {
    None,       // nothing to do
    Click,      // a press and release on the click target without a drag
    DragEnded,  // the window was dragged: keep where it is
};

// A left-button press on the clock: a click while the pointer stays within the system's
// threshold, else a drag of the window kept on the work areas. A lost mouse capture or
// another button pressed meanwhile ends it where it is. An unmovable window only clicks.
class TDragGesture {
public:
    void SetMovable(bool movable) { FMovable = movable; }
    bool Movable() const { return FMovable; }
    bool Pressed() const { return FPressed; }
    bool Dragging() const { return FDragging; }

    void Press(const TDragStart& start);
    // The pointer moved with the button down: where the window's corner goes now, or
    // nothing while it is no drag.
    std::optional<TPoint> Move(TPointerAt pointer, const std::vector<TRect>& workAreas);
    TGestureEnd Release(bool onClickTarget);
    TGestureEnd Cancel();
    // The drag goes on out of the program's hands (a compositor moves the window).
    void PassToCompositor() { FPressed = FDragging = false; }

private:
    TDragStart FStart;
    bool FMovable = true;
    bool FPressed = false;
    bool FDragging = false;
};

}  // namespace ledclock
