// Prints a window's bounding shape as the X server holds it: the number of rectangles,
// the pixels they cover, their bounding box, and a point inside the largest rectangle,
// relative to the window.
//   shape_probe WINDOW-ID
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: shape_probe WINDOW-ID\n", stderr);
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
