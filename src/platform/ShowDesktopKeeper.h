#pragma once
// Only for files of this layer, and only where the build has xcb.
#ifdef LEDCLOCK_HAVE_XCB
#include "X11.h"

class QWidget;

namespace ledclock {

// Keeps the window on the screen through "Show desktop", for as long as it lives, where
// the window manager would hide it and lets it be kept so.
void StartShowDesktopKeeper(QWidget* window, xcb_connection_t* c, xcb_window_t id);

}  // namespace ledclock
#endif
