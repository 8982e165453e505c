// Prints a window's bounding shape as the X server holds it: the number of rectangles,
// the pixels they cover, their bounding box, and a point inside the largest rectangle,
// relative to the window.
//   shape_probe WINDOW-ID
// Or watches the first window named NAME that appears after it starts, from the moment
// it can be seen, sampling its shape every 2 ms for MS milliseconds; prints the number of
// samples, how many were empty and how many were the whole window (no shape), and the
// time from the start of the watch to the window coming into view.
//   shape_probe --watch NAME MS
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The windows below root (the root included) whose WM_NAME is name.
void FindNamed(xcb_connection_t* c, xcb_window_t root, const std::string& name, std::vector<xcb_window_t>& found)
{
    std::vector<xcb_window_t> pending{root};
    while (!pending.empty()) {
        const xcb_window_t w = pending.back();
        pending.pop_back();
        xcb_get_property_reply_t* title =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256), nullptr);
        if (title && xcb_get_property_value_length(title) == static_cast<int>(name.size()) &&
            std::memcmp(xcb_get_property_value(title), name.data(), name.size()) == 0) {
            found.push_back(w);
        }
        std::free(title);
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        pending.insert(pending.end(), children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
}

int Watch(xcb_connection_t* c, const std::string& name, int ms)
{
    using Clock = std::chrono::steady_clock;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::vector<xcb_window_t> before;
    FindNamed(c, root, name, before);
    const std::set<xcb_window_t> old(before.begin(), before.end());
    const auto start = Clock::now();
    xcb_window_t window = XCB_WINDOW_NONE;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        std::vector<xcb_window_t> now;
        FindNamed(c, root, name, now);
        for (xcb_window_t w : now) {
            if (old.count(w)) continue;
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) window = w;
            std::free(a);
        }
        if (window != XCB_WINDOW_NONE) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (window == XCB_WINDOW_NONE) {
        std::fputs("shape_probe: no new window came into view\n", stderr);
        return 1;
    }
    const auto seen = Clock::now();
    int samples = 0, empty = 0, whole = 0;
    while (Clock::now() - seen < std::chrono::milliseconds(ms)) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        xcb_shape_get_rectangles_reply_t* r =
            xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), nullptr);
        if (!g || !r) {
            std::free(g);
            std::free(r);
            break;  // gone
        }
        const int count = xcb_shape_get_rectangles_rectangles_length(r);
        const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(r);
        ++samples;
        if (count == 0) ++empty;
        if (count == 1 && rects[0].x == 0 && rects[0].y == 0 && rects[0].width == g->width &&
            rects[0].height == g->height) {
            ++whole;
        }
        std::free(g);
        std::free(r);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("samples %d empty %d whole %d seen_ms %.0f\n", samples, empty, whole,
                std::chrono::duration<double, std::milli>(seen - start).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--watch") == 0) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            std::fputs("shape_probe: cannot open display\n", stderr);
            return 1;
        }
        const int status = Watch(c, argv[2], std::atoi(argv[3]));
        xcb_disconnect(c);
        return status;
    }
    if (argc != 2) {
        std::fputs("usage: shape_probe WINDOW-ID | shape_probe --watch NAME MS\n", stderr);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("shape_probe: cannot open display\n", stderr);
        return 1;
    }
    auto cookie = xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING);
    xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(c, cookie, nullptr);
    if (!reply) {
        std::fputs("shape_probe: no such window\n", stderr);
        return 1;
    }
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply);
    const int count = xcb_shape_get_rectangles_rectangles_length(reply);
    long long area = 0;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    long long largest = 0;
    int insideX = 0, insideY = 0;
    for (int i = 0; i < count; ++i) {
        const long long size = static_cast<long long>(rects[i].width) * rects[i].height;
        area += size;
        if (size > largest) {
            largest = size;
            insideX = rects[i].x + rects[i].width / 2;
            insideY = rects[i].y + rects[i].height / 2;
        }
        left = std::min(left, int{rects[i].x});
        top = std::min(top, int{rects[i].y});
        right = std::max(right, rects[i].x + rects[i].width);
        bottom = std::max(bottom, rects[i].y + rects[i].height);
    }
    if (count == 0) left = top = right = bottom = 0;
    std::printf("%d %lld %d,%d %dx%d %d %d\n", count, area, left, top, right - left, bottom - top, insideX, insideY);
    std::free(reply);
    xcb_disconnect(c);
    return 0;
}
