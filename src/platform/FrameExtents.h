#pragma once
#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace ledclock {

// The frame the window manager draws around a window, in device pixels; nothing when
// the window manager has not told yet, and then it is asked to (before the window is
// first mapped, where it can): its answer reaches WatchFrameExtents. Never waits.
std::optional<QMargins> FrameExtents(QWidget* window);

// Calls changed each time the window manager sets the frame it draws around the window,
// for as long as the window lives (X11; elsewhere never).
void WatchFrameExtents(QWidget* window, std::function<void()> changed);

}  // namespace ledclock
