#pragma once
// The plumbing every X11 job of this layer shares: the connection Qt opened, atoms,
// the root window and messages to the window manager. Only for files of this layer,
// and only where the build has xcb.
#ifdef LEDCLOCK_HAVE_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ledclock::x11 {

// Qt's connection when the application runs on X11; null elsewhere.
xcb_connection_t* Connection();

// All the names asked for at once: one wait for the server instead of one per name.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* c, const char* const (&names)[N])
{
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, N> atoms;
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    return atoms;
}

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    return Atoms(c, {name})[0];
}

xcb_window_t Root(xcb_connection_t* c);

// A client message about window to the window manager, as the EWMH has them sent.
void SendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1,
                         std::uint32_t d2, std::uint32_t d3);

constexpr std::uint32_t kSourcePager = 2;
constexpr std::uint32_t kStackBelow = 1;

}  // namespace ledclock::x11
#endif
