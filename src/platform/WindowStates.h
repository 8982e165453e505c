#pragma once
#include <QMargins>
#include <Qt>
#include <functional>
#include <optional>

#include "Look.h"

class QWidget;

namespace ledclock {

// What the window manager is asked about a window: taskbar and pager entries, stacking,
// workspaces, the frame it draws. On X11 these go to the window manager directly;
// elsewhere they fall back to what Qt offers.

// The window flag that keeps a top-level off the taskbar where the platform has one
// for it (X11 gets window states instead, see PrepareToolWindow).
Qt::WindowFlags TaskbarlessWindowFlag();

// Once, before the window is first mapped: no taskbar or pager entry, on every
// workspace, no compositor shadow, and in the given layer; shown through "Show desktop"
// where the window manager lets a window be: out of the top layer from the start, in it
// by being mapped again while the desktop is shown where the window manager hid it.
void PrepareToolWindow(QWidget* window, TLayer layer);

// Into a layer, and behind every other window of it when asked, without moving,
// resizing, activating, hiding or re-creating the window.
void SetLayer(QWidget* window, TStacking stacking);

// The frame the window manager draws around a window, in device pixels; nothing when
// the window manager has not told yet, and then it is asked to (before the window is
// first mapped, where it can): its answer reaches WatchFrameExtents. Never waits.
std::optional<QMargins> FrameExtents(QWidget* window);

// Calls changed each time the window manager sets the frame it draws around the window,
// for as long as the window lives (X11; elsewhere never).
void WatchFrameExtents(QWidget* window, std::function<void()> changed);

// Hands the keyboard focus to another window of the program while one of its windows
// still has it, as a program may without asking the window manager, and activates it.
void PassFocusTo(QWidget* window);

// Shows a window that the window manager may have minimised, neither minimised nor
// hidden.
void ShowUnminimised(QWidget* window);

}  // namespace ledclock
