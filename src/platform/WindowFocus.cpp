#include "WindowFocus.h"

#include <QWidget>

#include "X11.h"

namespace ledclock {

void PassFocusTo(QWidget* window)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection(); c && window->isVisible() && !window->isMinimized()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        // A window that is not viewable after all only earns an error, not worth a word.
        const auto cookie = xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        xcb_discard_reply(c, cookie.sequence);
        xcb_flush(c);
    }
#endif
    window->activateWindow();
}

void ShowUnminimised(QWidget* window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
}

}  // namespace ledclock
