#pragma once
#include "Look.h"

class QWidget;

namespace ledclock {

// Into a layer, and behind every other window of it when asked, without moving,
// resizing, activating, hiding or re-creating the window.
void SetLayer(QWidget* window, TStacking stacking);

// Once, before the window is first mapped: made in the layer as the toolkit knows layers,
// through its flags (the window manager hears of it from the window's states).
void PrepareLayer(QWidget* window, TLayer layer);

}  // namespace ledclock
