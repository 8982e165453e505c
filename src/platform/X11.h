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
#include <optional>
#include <vector>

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

// The window's ancestor that is a child of the root: the window manager's frame, or the
// window itself where it has none.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t window);

// An event's type without the bit that says it was sent by a client.
inline std::uint8_t EventType(const xcb_generic_event_t& event)
{
    return event.response_type & 0x7F;
}

// The first count 32-bit values of a window's property of the type; none where it has
// none, or has it in another format.
std::vector<std::uint32_t> Values32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                    std::uint32_t count);

// A property of one 32-bit value: nothing unless it has exactly one.
std::optional<std::uint32_t> Value32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

// The atoms a window's property of atoms lists; none where it has none.
inline std::vector<xcb_atom_t> AtomsOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    return Values32(c, window, property, XCB_ATOM_ATOM, 64);
}

void SetAtoms(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, const std::vector<xcb_atom_t>& atoms);
void SetCardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, std::uint32_t value);

// A client message about window to the window manager, as the EWMH has them sent.
void SendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1,
                         std::uint32_t d2, std::uint32_t d3);

constexpr std::uint32_t kSourcePager = 2;
constexpr std::uint32_t kStackBelow = 1;
// The _NET_WM_DESKTOP of a window on every workspace.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

}  // namespace ledclock::x11
#endif
