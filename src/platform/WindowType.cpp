/*
 * Edits a window's list of types on the server: the splash type is put at the front or taken off
 * it, and the rest keeps its order. Every call reads the list afresh and writes it back whole,
 * only when the front has to change.
 */
#include "WindowType.h"

#ifdef LEDCLOCK_HAVE_XCB
#include <vector>

namespace ledclock {

namespace {

struct TWindowTypes {
    xcb_atom_t property;
    xcb_atom_t splash;
    std::vector<xcb_atom_t> types;

    // A window without types gives an empty list, on which front() must not be called.
    bool SplashFirst() const { return !types.empty() && types.front() == splash; }
};

TWindowTypes TypesOf(xcb_connection_t* c, xcb_window_t id)
{
    const auto [type, splash] = x11::Atoms(c, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_SPLASH"});
    return {type, splash, x11::AtomsOf(c, id, type)};
}

}  // namespace

bool HasShowDesktopType(xcb_connection_t* c, xcb_window_t id)
{
    return TypesOf(c, id).SplashFirst();
}

void GiveShowDesktopType(xcb_connection_t* c, xcb_window_t id)
{
    TWindowTypes window = TypesOf(c, id);
    // Repeated calls add nothing: a list already led by the splash type stays as it is.
    if (window.SplashFirst()) return;
    window.types.insert(window.types.begin(), window.splash);
    x11::SetAtoms(c, id, window.property, window.types);
}

void DropShowDesktopType(xcb_connection_t* c, xcb_window_t id)
{
    TWindowTypes window = TypesOf(c, id);
    if (!window.SplashFirst()) return;
    window.types.erase(window.types.begin());
    x11::SetAtoms(c, id, window.property, window.types);
    // openbox reads a mapped window's type again only with its transient-for hint, which
    // is written anew as it was.
    if (const auto owner = x11::Value32(c, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW)) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &*owner);
    } else {
        // With no owner to write again, an empty property is made and deleted at once: the window
        // manager is still notified, and the window ends without the hint, as before.
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 0, nullptr);
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
}

}  // namespace ledclock
#endif
