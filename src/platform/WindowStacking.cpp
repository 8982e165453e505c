#include "WindowStacking.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "WindowType.h"
#include "X11.h"

namespace ledclock {

namespace {

// A layer as the toolkit knows layers: its flags, which it builds the window's stacking
// state from whenever it maps the window again or makes it anew.
Qt::WindowFlags LayerFlags(Qt::WindowFlags flags, TLayer layer)
{
    return flags.setFlag(Qt::WindowStaysOnTopHint, layer == TLayer::Top)
        .setFlag(Qt::WindowStaysOnBottomHint, layer == TLayer::Desktop);
}

#ifdef LEDCLOCK_HAVE_XCB
// Whether the window manager has written the state among the window's states.
bool HasState(xcb_connection_t* c, xcb_window_t id, xcb_atom_t state)
{
    const std::vector<xcb_atom_t> states = x11::AtomsOf(c, id, x11::Atom(c, "_NET_WM_STATE"));
    return std::find(states.begin(), states.end(), state) != states.end();
}
#endif

}  // namespace

void PrepareLayer(QWidget* window, TLayer layer)
{
    const Qt::WindowFlags flags = LayerFlags(window->windowFlags(), layer);
    if (flags == window->windowFlags()) return;
#ifdef LEDCLOCK_HAVE_XCB
    if (x11::Connection()) {
        // The toolkit makes an unmapped window anew when it is shown with other stacking
        // flags than it was made with, losing what was set on it: it is made anew now.
        window->winId();
        window->overrideWindowFlags(flags);
        QWindow* handle = window->windowHandle();
        handle->setFlags(LayerFlags(handle->flags(), layer));
        handle->destroy();
        handle->create();
        return;
    }
#endif
    // Elsewhere the flags are all there is, and the window is not made yet.
    window->setWindowFlags(flags);
}

void SetLayer(QWidget* window, TStacking stacking)
{
    // The choice lives in the window's flags, the widget's and the native window's alike.
    // The widget's flags change without re-creating the window.
    window->overrideWindowFlags(LayerFlags(window->windowFlags(), stacking.layer));
    QWindow* handle = window->windowHandle();
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection(); c && handle) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        // The native window's flags go to the window manager as its state; the toolkit
        // also sets the window's events back to its own, which the window's are kept over,
        // and its types, which the one that keeps it through "Show desktop" goes before.
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
        const bool splash = HasShowDesktopType(c, id);
        const auto [netWmState, above, below] =
            x11::Atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW"});
        const bool wasAbove = HasState(c, id, above);
        handle->setFlags(LayerFlags(handle->flags(), stacking.layer));
        if (attributes) {
            const std::uint32_t events = attributes->your_event_mask;
            xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &events);
            std::free(attributes);
        }
        if (splash) GiveShowDesktopType(c, id);
        // The toolkit asks for the two states one by one, in an order that some window
        // managers undo: xfwm4 takes a window off the top when it is taken from under
        // the others after being put on top. The state wanted is asked for again, last.
        // icewm keeps a window that was mapped on top there when it is only asked to take
        // it off the top; it takes it off when the window is put under the others and
        // then taken from there, as the others do too.
        const auto ask = [c, id, netWmState](std::uint32_t change, xcb_atom_t state) {
            constexpr std::uint32_t fromApplication = 1;
            x11::SendToWindowManager(c, id, netWmState, change, state, 0, fromApplication);
        };
        constexpr std::uint32_t remove = 0, add = 1;
        if (stacking.layer == TLayer::Top) {
            ask(add, above);
        } else if (stacking.layer == TLayer::Desktop) {
            ask(add, below);
        } else if (wasAbove) {
            ask(add, below);
            ask(remove, below);
        }
        if (stacking.behindAll) {
            const xcb_atom_t restack = x11::Atom(c, "_NET_RESTACK_WINDOW");
            x11::SendToWindowManager(c, id, restack, x11::kSourcePager, XCB_WINDOW_NONE, x11::kStackBelow, 0);
            // xfwm4 and fluxbox leave the request above unanswered; a request to stack the
            // window itself below its siblings they carry out (openbox and icewm also).
            const std::uint32_t bottom = XCB_STACK_MODE_BELOW;
            xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, &bottom);
        }
        xcb_flush(c);
        return;
    }
#endif
    if (handle) {
        handle->setFlags(LayerFlags(handle->flags(), stacking.layer));
        if (stacking.behindAll) handle->lower();
    }
}

}  // namespace ledclock
