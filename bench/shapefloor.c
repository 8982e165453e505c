/* The least any program can spend on a clock window of this kind: a bare X client
 * whose window has a shape of N rectangles (bands of short runs, like lit digits and
 * text) and four 16x16 dots that blink twice a second by adding them to and taking
 * them from the shape, one request a tick. It paints nothing: the server fills what
 * comes into view with the window's red background, and the client asks for no
 * events. Whatever it costs the program, the X server and the window manager is the
 * floor under any exact-shaped clock that blinks like ledclock.
 *
 *   shapefloor [RECTANGLES]   (default 740, about what the clock's shape holds)
 */
#define _POSIX_C_SOURCE 200809L
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

enum { kWidth = 361, kHeight = 105, kRunsPerBand = 9, kTickMs = 500 };

static int64_t now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

int main(int argc, char** argv)
{
    const int count = argc > 1 ? atoi(argv[1]) : 740;
    if (count < 0 || count > 800) {
        fprintf(stderr, "shapefloor: 0 to 800 rectangles\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "shapefloor: no display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {0xFF0000, 0};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 10, "shapefloor");
    xcb_intern_atom_reply_t* motif =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen("_MOTIF_WM_HINTS"), "_MOTIF_WM_HINTS"), NULL);
    if (motif) {
        const uint32_t hints[5] = {2, 0, 0, 0, 0}; /* decorations: none */
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motif->atom, motif->atom, 32, 5, hints);
        free(motif);
    }

    /* Runs of 18 pixels, up to nine to a band, one-pixel bands shifted from row to row
     * so that no two neighbouring bands merge, none of them touching the dots. */
    xcb_rectangle_t* rects = calloc((size_t)count + 1, sizeof *rects);
    int n = 0;
    for (int y = 0; y < kHeight && n < count; ++y) {
        for (int i = 0; i < kRunsPerBand && n < count; ++i) {
            const int x = i * 40 + y % 3;
            const int dotRow = y >= 17 && y < 55;
            if (dotRow && ((x < 112 && x + 18 > 96) || (x < 230 && x + 18 > 214))) continue;
            rects[n++] = (xcb_rectangle_t){(int16_t)x, (int16_t)y, 18, 1};
        }
    }
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         (uint32_t)n, rects);
    xcb_map_window(c, window);
    xcb_flush(c);

    static const xcb_rectangle_t dots[4] = {{96, 17, 16, 16}, {214, 17, 16, 16}, {96, 39, 16, 16}, {214, 39, 16, 16}};
    int lit = 0;
    int64_t next = now_ms() + kTickMs;
    for (;;) {
        struct pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
        const int64_t wait = next - now_ms();
        if (wait > 0 && poll(&fd, 1, (int)wait) > 0) {
            xcb_generic_event_t* event;
            while ((event = xcb_poll_for_event(c))) free(event);
            if (xcb_connection_has_error(c)) return 0;
            continue;
        }
        next += kTickMs;
        lit = !lit;
        xcb_shape_rectangles(c, lit ? XCB_SHAPE_SO_UNION : XCB_SHAPE_SO_SUBTRACT, XCB_SHAPE_SK_BOUNDING,
                             XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0, 4, dots);
        xcb_flush(c);
    }
}
