#pragma once
#include <Qt>

#include "Look.h"

class QWidget;

namespace ledclock {

// What the window manager is asked about a window before it maps it: taskbar and pager
// entries, workspaces, layer. On X11 these go to the window manager directly; elsewhere
// they fall back to what Qt offers.

// The window flag that keeps a top-level off the taskbar where the platform has one
// for it (X11 gets window states instead, see PrepareToolWindow).
Qt::WindowFlags TaskbarlessWindowFlag();

// Once, before the window is first mapped: no taskbar or pager entry, on every
// workspace, no compositor shadow, and in the given layer; shown through "Show desktop"
// where the window manager lets a window be: out of the top layer from the start, in it
// by being mapped again while the desktop is shown where the window manager hid it.
void PrepareToolWindow(QWidget* window, TLayer layer);

}  // namespace ledclock
