// A plain window of a given window type for the tests to stack the clock against: a
// desktop program's background window (desktop), a normal one (normal), ... Filled with
// one colour by the X server, placed where asked, named NAME; prints its id and lives
// until it is ended or its display goes.
//   typed_window NAME TYPE WxH+X+Y RRGGBB
#include <xcb/xcb.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t AtomOf(xcb_connection_t* c, const std::string& name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned w = 0, h = 0, colour = 0;
    int x = 0, y = 0;
    if (argc != 5 || std::sscanf(argv[3], "%ux%u+%d+%d", &w, &h, &x, &y) != 4 ||
        std::sscanf(argv[4], "%x", &colour) != 1) {
        std::fprintf(stderr, "usage: typed_window NAME TYPE WxH+X+Y RRGGBB\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24) return 1;  // the colour is given as 24-bit true colour
    const xcb_window_t id = xcb_generate_id(c);
    const std::uint32_t values[] = {colour};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, id, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    const std::string name = argv[1];
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(name.size()), name.c_str());
    std::string type = argv[2];
    for (char& ch : type) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const xcb_atom_t typeAtom = AtomOf(c, "_NET_WM_WINDOW_TYPE_" + type);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, AtomOf(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &typeAtom);
    // WM_NORMAL_HINTS: placed and sized by the user, so that the window manager keeps both.
    std::uint32_t hints[18] = {};
    hints[0] = 1 | 2;  // USPosition | USSize
    hints[1] = static_cast<std::uint32_t>(x);
    hints[2] = static_cast<std::uint32_t>(y);
    hints[3] = w;
    hints[4] = h;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    xcb_map_window(c, id);
    xcb_flush(c);
    std::printf("0x%x\n", id);
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
    xcb_disconnect(c);
    return 0;
}
