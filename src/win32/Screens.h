#pragma once
#include <vector>

#include "Geometry.h"
#include "Placement.h"
#include "SavedPlace.h"
#include "WinApi.h"

namespace ledclock {

// Device pixels per logical pixel at a DPI (96 is 1).
double ScaleOf(UINT dpi);

// The primary monitor as the clock's default place reads it: its corner and the system's
// scale (the primary monitor's when the user signed in).
TPrimaryDisplay PrimaryDisplay();

// Every monitor's rectangle, in device pixels.
std::vector<TRect> ScreenRects();

// Every monitor's work area (without task bars), in device pixels.
std::vector<TRect> WorkAreas();

// Every monitor, by the system's name for it, in device pixels.
std::vector<TMonitor> NamedMonitors();

// The work area (without task bars) of the monitor that shows most of the window.
TRect WorkAreaOf(HWND window);

TRect ToTRect(const RECT& r);

}  // namespace ledclock
