#pragma once
// Only for files of this layer, and only where the build has xcb.
#ifdef LEDCLOCK_HAVE_XCB
#include "X11.h"

namespace ledclock {

// "Show desktop" hides the windows of every type but a few. Of those, a splash screen's
// is the one that openbox, icewm and xfwm4 all stack like any other window (among the
// others or under them, as its states ask), above a desktop program's window and out of
// their window switchers. The type goes first in the window's list of types, where the
// window manager looks first; the toolkit's own types stay after it. It is not given to a
// window that starts on top: openbox keeps a splash screen on the screen and its dialogs
// out of the band of windows on top, unlike the clock's.
bool HasShowDesktopType(xcb_connection_t* c, xcb_window_t id);
void GiveShowDesktopType(xcb_connection_t* c, xcb_window_t id);
// The splash type off the front of the window's types again.
void DropShowDesktopType(xcb_connection_t* c, xcb_window_t id);

}  // namespace ledclock
#endif
