#include "FrameShadow.h"

#ifdef LEDCLOCK_HAVE_XCB
#include <QWidget>

#include "XcbEventWatch.h"

namespace ledclock {

namespace {

void SetNoShadow(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const std::uint32_t noShadow = 0;
    // The frame may be gone by now; an error about it is not worth a word.
    const auto cookie =
        xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, 1, &noShadow);
    xcb_discard_reply(c, cookie.sequence);
}

// A compositor reads a window's settings from the top-level window it draws, which is
// the window manager's frame once there is one: each time the window manager puts the
// window in a frame, the frame is told the window wants no shadow.
class TFrameShadowOff final : public TXcbEventWatch {
public:
    TFrameShadowOff(QWidget* window, xcb_window_t id, xcb_atom_t property)
        : TXcbEventWatch(window), FWindow(id), FProperty(property)
    {
    }

private:
    void Seen(const xcb_generic_event_t& event) override
    {
        if (x11::EventType(event) != XCB_REPARENT_NOTIFY) return;
        if (reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window != FWindow) return;
        if (xcb_connection_t* c = x11::Connection()) {
            const xcb_window_t frame = x11::TopLevelOf(c, FWindow);
            if (frame != FWindow) {
                SetNoShadow(c, frame, FProperty);
                xcb_flush(c);
            }
        }
    }

    xcb_window_t FWindow;
    xcb_atom_t FProperty;
};

}  // namespace

void TurnShadowOff(QWidget* window, xcb_connection_t* c, xcb_window_t id)
{
    const xcb_atom_t comptonShadow = x11::Atom(c, "_COMPTON_SHADOW");
    SetNoShadow(c, id, comptonShadow);
    new TFrameShadowOff(window, id, comptonShadow);
}

}  // namespace ledclock
#endif
