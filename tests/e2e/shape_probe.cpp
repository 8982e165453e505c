// Prints a window's bounding shape as the X server holds it: the number of rectangles,
// the pixels they cover, their bounding box, and a point inside the largest rectangle,
// relative to the window.
//   shape_probe WINDOW-ID
// Or watches the first window named NAME that appears after it starts, from the moment
// it can be seen, sampling its shape every 2 ms for MS milliseconds; prints the number of
// samples, how many were empty and how many were the whole window (no shape), and the
// time from the start of the watch to the window coming into view.
//   shape_probe --watch NAME MS
// Or samples the screen's pixel at X,Y every 20 ms for MS milliseconds, one line a sample,
//   START END #RRGGBB
// START and END being when the request went out and its answer came, as CLOCK_REALTIME
// microseconds: a script can tell in which part of a second each sample was taken, however
// late it was scheduled.
//   shape_probe --pixel X Y MS
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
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

long long MicrosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The colour of a pixel as the root visual's masks read it, as #RRGGBB.
struct TPixelReader {
    std::uint32_t red, green, blue;
    int bytesPerPixel;
    bool lsbFirst;
};

int Shift(std::uint32_t mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1U) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

bool ReaderOf(xcb_connection_t* c, const xcb_screen_t* screen, TPixelReader& reader)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    reader.lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    reader.bytesPerPixel = 0;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == screen->root_depth) reader.bytesPerPixel = f.data->bits_per_pixel / 8;
    }
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id != screen->root_visual) continue;
            reader.red = v.data->red_mask;
            reader.green = v.data->green_mask;
            reader.blue = v.data->blue_mask;
            return reader.bytesPerPixel == 3 || reader.bytesPerPixel == 4;
        }
    }
    return false;
}

int SamplePixel(xcb_connection_t* c, int x, int y, int ms)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    TPixelReader reader{};
    if (!ReaderOf(c, screen, reader)) {
        std::fputs("shape_probe: the root visual is not one this probe reads\n", stderr);
        return 1;
    }
    const auto channel = [](std::uint32_t value, std::uint32_t mask) {
        const std::uint32_t top = mask >> Shift(mask);
        return top == 0 ? 0U : ((value & mask) >> Shift(mask)) * 255U / top;
    };
    const long long end = MicrosecondsNow() + static_cast<long long>(ms) * 1000;
    while (MicrosecondsNow() < end) {
        const long long asked = MicrosecondsNow();
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<int16_t>(x),
                                              static_cast<int16_t>(y), 1, 1, UINT32_MAX),
                                nullptr);
        const long long answered = MicrosecondsNow();
        if (!image || xcb_get_image_data_length(image) < reader.bytesPerPixel) {
            std::free(image);
            std::fputs("shape_probe: the pixel cannot be read\n", stderr);
            return 1;
        }
        const std::uint8_t* bytes = xcb_get_image_data(image);
        std::uint32_t value = 0;
        for (int i = 0; i < reader.bytesPerPixel; ++i) {
            const int at = reader.lsbFirst ? reader.bytesPerPixel - 1 - i : i;
            value = value << 8 | bytes[at];
        }
        std::free(image);
        std::printf("%lld %lld #%02X%02X%02X\n", asked, answered, channel(value, reader.red),
                    channel(value, reader.green), channel(value, reader.blue));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// The window's bounding shape: rectangles, area, bounding box, a point inside.
int Describe(xcb_connection_t* c, xcb_window_t window)
{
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
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool watch = argc == 4 && std::strcmp(argv[1], "--watch") == 0;
    const bool pixel = argc == 5 && std::strcmp(argv[1], "--pixel") == 0;
    if (!watch && !pixel && argc != 2) {
        std::fputs("usage: shape_probe WINDOW-ID | shape_probe --watch NAME MS | shape_probe --pixel X Y MS\n", stderr);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("shape_probe: cannot open display\n", stderr);
        return 1;
    }
    int status = 0;
    if (watch) {
        status = Watch(c, argv[2], std::atoi(argv[3]));
    } else if (pixel) {
        status = SamplePixel(c, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    } else {
        status = Describe(c, static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0)));
    }
    xcb_disconnect(c);
    return status;
}
