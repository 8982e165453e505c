#pragma once
// Only for files of this layer, and only where the build has xcb.
#ifdef LEDCLOCK_HAVE_XCB
#include "X11.h"

class QWidget;

namespace ledclock {

// No compositor shadow for the window, now and in every frame the window manager puts
// it in, for as long as the window lives: a shadow would follow the window's box, not
// its shape.
void TurnShadowOff(QWidget* window, xcb_connection_t* c, xcb_window_t id);

}  // namespace ledclock
#endif
