// Watches a window's X shape change and says when, on the wall clock, each part of it
// changed: for MS milliseconds (or until the window is gone), one line a change,
//   SERVER RECEIVED NAME...
// SERVER is when the X server took the new shape and RECEIVED when this probe read the
// event, both as CLOCK_REALTIME seconds with microseconds; the NAMEs are the parts whose
// pixels differ from the shape before. A part is NAME=LEFT,TOP,WIDTH,HEIGHT in the
// window's pixels; a name given twice covers both areas.
//   tick_probe WINDOW-ID MS NAME=LEFT,TOP,WIDTH,HEIGHT...
// The server stamps its events with its own millisecond clock, CLOCK_MONOTONIC on Linux,
// which this probe reads too: SERVER does not depend on how soon the probe was scheduled.
#include <poll.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

struct Area {
    std::string name;
    int left, top, width, height;
};

double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// The wall-clock time of a server timestamp: how long ago it was on the monotonic clock
// (32-bit milliseconds, which wrap), taken from the wall clock now.
double WallTimeOf(xcb_timestamp_t serverMs)
{
    const double wall = Seconds(CLOCK_REALTIME);
    const double monotonic = Seconds(CLOCK_MONOTONIC);
    const double nowMs = std::floor(monotonic * 1000.0);
    const auto agoMs = static_cast<std::int32_t>(static_cast<std::uint32_t>(nowMs) - serverMs);
    return wall - monotonic + (nowMs - agoMs) / 1000.0;
}

// The shape's pixels in each named part, as one string of bits a part.
std::map<std::string, std::string> PartsOf(xcb_connection_t* c, xcb_window_t window, const std::vector<Area>& areas,
                                           bool& gone)
{
    std::map<std::string, std::string> parts;
    xcb_shape_get_rectangles_reply_t* reply =
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    if (!reply) {
        gone = true;
        return parts;
    }
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply);
    const int count = xcb_shape_get_rectangles_rectangles_length(reply);
    for (const Area& a : areas) {
        std::string bits(static_cast<std::size_t>(a.width * a.height), '0');
        for (int i = 0; i < count; ++i) {
            const int x0 = std::max<int>(rects[i].x, a.left),
                      x1 = std::min(rects[i].x + rects[i].width, a.left + a.width);
            const int y0 = std::max<int>(rects[i].y, a.top),
                      y1 = std::min(rects[i].y + rects[i].height, a.top + a.height);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) bits[static_cast<std::size_t>((y - a.top) * a.width + x - a.left)] = '1';
            }
        }
        parts[a.name] += bits;
    }
    std::free(reply);
    return parts;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: tick_probe WINDOW-ID MS NAME=LEFT,TOP,WIDTH,HEIGHT...\n", stderr);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double until = Seconds(CLOCK_MONOTONIC) + std::atoi(argv[2]) / 1000.0;
    std::vector<Area> areas;
    for (int i = 3; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        Area a{};
        if (!eq || std::sscanf(eq + 1, "%d,%d,%d,%d", &a.left, &a.top, &a.width, &a.height) != 4 || a.width <= 0 ||
            a.height <= 0) {
            std::fprintf(stderr, "tick_probe: not NAME=LEFT,TOP,WIDTH,HEIGHT: %s\n", argv[i]);
            return 2;
        }
        a.name.assign(argv[i], static_cast<std::size_t>(eq - argv[i]));
        areas.push_back(a);
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("tick_probe: cannot open display\n", stderr);
        return 1;
    }
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    if (!shape || !shape->present) {
        std::fputs("tick_probe: no SHAPE extension\n", stderr);
        return 1;
    }
    xcb_shape_select_input(c, window, 1);
    bool gone = false;
    std::map<std::string, std::string> before = PartsOf(c, window, areas, gone);
    if (gone) {
        std::fputs("tick_probe: no such window\n", stderr);
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int fd = xcb_get_file_descriptor(c);
    while (!gone) {
        const double left = until - Seconds(CLOCK_MONOTONIC);
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const double received = Seconds(CLOCK_REALTIME);
            if ((event->response_type & 0x7f) == shape->first_event + XCB_SHAPE_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_shape_notify_event_t*>(event);
                const double server = WallTimeOf(notify->server_time);
                std::map<std::string, std::string> now = PartsOf(c, window, areas, gone);
                std::string changed;
                for (const auto& [name, bits] : now) {
                    if (before[name] != bits) changed += " " + name;
                }
                if (!gone) std::printf("%.6f %.6f%s\n", server, received, changed.c_str());
                before = std::move(now);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(c)) break;
    }
    xcb_disconnect(c);
    return 0;
}
