/* The least any program can send for the clock window's look: a bare X client that plays
 * back one minute of the clock's own shapes and pixels, recorded from the clock's code by
 * record_shapes, at the times the clock sends them, looping the minute.
 *
 * The window keeps its picture in a background pixmap, as the clock's does: each tick puts
 * the changed rectangles into the pixmap, has the server draw them into the window from it
 * (ClearArea), and, when the shape changed, sets the window's bounding shape. The input
 * shape is left alone: the server takes the pointer only where both shapes hold, so it
 * follows the bounding shape with no request of its own, as it does for the clock, which
 * sets the bounding shape alone too. It asks for no events and paints nothing on request:
 * whatever comes into view the server fills from the pixmap. Whatever this costs the
 * program, the X server and the window manager is the floor under the clock's look.
 *
 *   replayfloor [--idle] RECORDING [X Y]   (default: where the clock goes, 20 px from the
 *                                           screen's right edge and 50 px from its bottom)
 *
 * With --idle it shows the recording's first picture and shape and then only wakes on the
 * same beat, sending nothing: what the beat alone costs a bare client, so that the
 * replay's figures less these are what sending the look costs.
 *
 * The recording (written by bench/record_shapes.cpp), every integer little-endian:
 *
 *   header   8 bytes "LCSHAPE1", u16 width, u16 height, u16 tile, u16 records
 *   record   u32 offset in ms from the first record
 *            u32 shape rectangles, or 0xFFFFFFFF: the shape is the previous record's
 *                then that many { i16 x, i16 y, u16 w, u16 h }, y-x banded
 *            u16 changed rectangles
 *                then that many { u16 x, u16 y, u16 w, u16 h, w*h u32 pixels row by row },
 *                a pixel 0xAARRGGBB (bytes B, G, R, A)
 *
 * Record 0 is the whole first picture and shape; the records after it repeat for ever, the
 * last one bringing the window back to record 0's picture, and its offset is the loop's length.
 */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

enum { kSameShape = -1 };

typedef struct {
    uint16_t x, y, w, h;
    uint8_t* pixels; /* w*h pixels in the server's byte order, 4 bytes each */
} Tile;

typedef struct {
    uint32_t offset_ms;
    int shape_count; /* kSameShape: unchanged */
    xcb_rectangle_t* shape;
    int tile_count;
    Tile* tiles;
} Record;

typedef struct {
    uint16_t width, height;
    int count;
    Record* records;
} Recording;

static uint32_t le16(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8;
}
static uint32_t le32(const uint8_t* p)
{
    return le16(p) | le16(p + 2) << 16;
}

/* Reads the recording whole and points the records into it; pixels are turned around in
 * place when the server wants its most significant byte first. Returns 0 on success. */
static int load(const char* path, int msb_first, Recording* out)
{
    FILE* f = fopen(path, "rb");
    if (!f) return -1;
    size_t size = 0, cap = 1 << 20;
    uint8_t* data = malloc(cap);
    for (size_t n; data && (n = fread(data + size, 1, cap - size, f)) > 0;) {
        size += n;
        if (size == cap) data = realloc(data, cap *= 2);
    }
    fclose(f);
    if (!data || size < 16 || memcmp(data, "LCSHAPE1", 8) != 0) return -1;
    out->width = (uint16_t)le16(data + 8);
    out->height = (uint16_t)le16(data + 10);
    out->count = (int)le16(data + 14);
    if (out->width == 0 || out->height == 0 || out->count < 2) return -1;
    out->records = calloc((size_t)out->count, sizeof *out->records);
    if (!out->records) return -1;
    size_t at = 16;
#define NEED(n)                         \
    do {                                \
        if ((n) > size - at) return -1; \
    } while (0)
    for (int i = 0; i < out->count; ++i) {
        Record* r = &out->records[i];
        NEED(8);
        r->offset_ms = le32(data + at);
        const uint32_t rects = le32(data + at + 4);
        at += 8;
        if (rects == 0xFFFFFFFFu) {
            if (i == 0) return -1; /* the first record has a shape of its own */
            r->shape_count = kSameShape;
        } else {
            NEED((size_t)rects * 8);
            r->shape_count = (int)rects;
            r->shape = calloc(rects + 1, sizeof *r->shape);
            if (!r->shape) return -1;
            for (uint32_t k = 0; k < rects; ++k, at += 8) {
                r->shape[k] = (xcb_rectangle_t){(int16_t)le16(data + at), (int16_t)le16(data + at + 2),
                                                (uint16_t)le16(data + at + 4), (uint16_t)le16(data + at + 6)};
            }
        }
        NEED(2);
        r->tile_count = (int)le16(data + at);
        at += 2;
        r->tiles = calloc((size_t)r->tile_count + 1, sizeof *r->tiles);
        if (!r->tiles) return -1;
        for (int k = 0; k < r->tile_count; ++k) {
            Tile* t = &r->tiles[k];
            NEED(8);
            t->x = (uint16_t)le16(data + at);
            t->y = (uint16_t)le16(data + at + 2);
            t->w = (uint16_t)le16(data + at + 4);
            t->h = (uint16_t)le16(data + at + 6);
            at += 8;
            if (t->w == 0 || t->h == 0 || t->x + t->w > out->width || t->y + t->h > out->height) return -1;
            const size_t bytes = (size_t)t->w * t->h * 4;
            NEED(bytes);
            t->pixels = data + at;
            if (msb_first) {
                for (size_t p = 0; p < bytes; p += 4) {
                    const uint32_t v = le32(t->pixels + p);
                    t->pixels[p] = (uint8_t)(v >> 24);
                    t->pixels[p + 1] = (uint8_t)(v >> 16);
                    t->pixels[p + 2] = (uint8_t)(v >> 8);
                    t->pixels[p + 3] = (uint8_t)v;
                }
            }
            at += bytes;
        }
    }
#undef NEED
    /* Record 0 must paint the whole window: the pixmap starts with undefined contents. */
    const Record* first = &out->records[0];
    if (first->tile_count != 1 || first->tiles[0].w != out->width || first->tiles[0].h != out->height) return -1;
    return 0;
}

/* Puts a rectangle of pixels into the pixmap, a few rows to a request so that each stays
 * well below the smallest request size a server may take (256 kB), as the clock does. */
static void put_tile(xcb_connection_t* c, xcb_pixmap_t pixmap, xcb_gcontext_t gc, uint8_t depth, const Tile* t)
{
    const uint32_t row_bytes = (uint32_t)t->w * 4;
    uint32_t rows_per_request = (64 * 1024) / row_bytes;
    if (rows_per_request == 0) rows_per_request = 1;
    for (uint32_t top = 0; top < t->h; top += rows_per_request) {
        const uint32_t rows = t->h - top < rows_per_request ? t->h - top : rows_per_request;
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, t->w, (uint16_t)rows, (int16_t)t->x,
                      (int16_t)(t->y + top), 0, depth, row_bytes * rows, t->pixels + (size_t)top * row_bytes);
    }
}

static void set_shape(xcb_connection_t* c, xcb_window_t window, const Record* r)
{
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
                         (uint32_t)r->shape_count, r->shape);
}

static int64_t now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

/* The root visual must take the recording's pixels as they are: 24 bits of red, green and
 * blue in the usual places, 32 bits to a pixel. */
static int pixels_fit(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    int bpp_ok = 0;
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == screen->root_depth) bpp_ok = it.data->bits_per_pixel == 32;
    }
    if (!bpp_ok || screen->root_depth < 24) return 0;
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual) {
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                       v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
            }
        }
    }
    return 0;
}

int main(int argc, char** argv)
{
    const int idle = argc > 1 && strcmp(argv[1], "--idle") == 0;
    if (idle) {
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: replayfloor [--idle] RECORDING [X Y]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "replayfloor: no display\n");
        return 1;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!pixels_fit(setup, screen)) {
        fprintf(stderr, "replayfloor: the screen's visual is not 24-bit true colour at 32 bits a pixel\n");
        return 1;
    }
    Recording rec;
    if (load(argv[1], setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST, &rec) != 0) {
        fprintf(stderr, "replayfloor: %s is not a whole recording\n", argv[1]);
        return 1;
    }
    const int x = argc == 4 ? atoi(argv[2]) : screen->width_in_pixels - rec.width - 20;
    const int y = argc == 4 ? atoi(argv[3]) : screen->height_in_pixels - rec.height - 50;

    static const char* const names[] = {"_MOTIF_WM_HINTS",
                                        "_NET_WM_STATE",
                                        "_NET_WM_DESKTOP",
                                        "_COMPTON_SHADOW",
                                        "_NET_WM_STATE_SKIP_TASKBAR",
                                        "_NET_WM_STATE_SKIP_PAGER",
                                        "_NET_WM_STATE_STICKY",
                                        "_NET_WM_STATE_ABOVE"};
    enum { kMotif, kState, kDesktop, kShadow, kSkipTaskbar, kSkipPager, kSticky, kAbove, kAtoms };
    xcb_intern_atom_cookie_t cookies[kAtoms];
    xcb_atom_t atoms[kAtoms];
    for (int i = 0; i < kAtoms; ++i) cookies[i] = xcb_intern_atom(c, 0, (uint16_t)strlen(names[i]), names[i]);
    for (int i = 0; i < kAtoms; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], NULL);
        atoms[i] = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
    }

    /* The first picture goes into the pixmap before the window exists, so that the window
     * is never seen without it. */
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, rec.width, rec.height);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t no_exposures = 0;
    xcb_create_gc(c, gc, pixmap, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
    put_tile(c, pixmap, gc, screen->root_depth, &rec.records[0].tiles[0]);

    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {pixmap, 0};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, (int16_t)x, (int16_t)y, rec.width, rec.height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK,
                      values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 11, "replayfloor");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, 24,
                        "replayfloor\0replayfloor");
    /* Where asked, at the size asked: the window manager places it no other way. */
    uint32_t size_hints[18] = {0};
    size_hints[0] = 1 | 2 | 16 | 32; /* USPosition, USSize, PMinSize, PMaxSize */
    size_hints[1] = (uint32_t)x;
    size_hints[2] = (uint32_t)y;
    size_hints[3] = size_hints[5] = size_hints[7] = rec.width;
    size_hints[4] = size_hints[6] = size_hints[8] = rec.height;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        size_hints);
    /* The window manager's view of it is the clock's: no frame, on every desktop, above the
     * others, on no taskbar or pager, and no compositor's shadow round its box. */
    if (atoms[kMotif] != XCB_ATOM_NONE) {
        const uint32_t hints[5] = {2, 0, 0, 0, 0}; /* decorations: none */
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms[kMotif], atoms[kMotif], 32, 5, hints);
    }
    const xcb_atom_t states[] = {atoms[kSkipTaskbar], atoms[kSkipPager], atoms[kSticky], atoms[kAbove]};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms[kState], XCB_ATOM_ATOM, 32, 4, states);
    const uint32_t all_desktops = 0xFFFFFFFF, no_shadow = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms[kDesktop], XCB_ATOM_CARDINAL, 32, 1, &all_desktops);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms[kShadow], XCB_ATOM_CARDINAL, 32, 1, &no_shadow);
    set_shape(c, window, &rec.records[0]);
    xcb_map_window(c, window);
    xcb_flush(c);

    const uint32_t loop_ms = rec.records[rec.count - 1].offset_ms;
    int64_t base = now_ns();
    int next = 1;
    for (;;) {
        const int64_t due = base + (int64_t)rec.records[next].offset_ms * 1000000;
        const int64_t wait_ns = due - now_ns();
        if (wait_ns > 0) {
            /* Sleeps till the tick, waking only if the server says something: an error, or
             * the connection's end. Rounded up to whole ms, so it never wakes early. */
            struct pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
            const int r = poll(&fd, 1, (int)((wait_ns + 999999) / 1000000));
            if (r < 0 && errno != EINTR) return 1;
            xcb_generic_event_t* event;
            while ((event = xcb_poll_for_event(c))) {
                if (event->response_type == 0) {
                    const xcb_generic_error_t* e = (const xcb_generic_error_t*)event;
                    fprintf(stderr, "replayfloor: X error %u on request %u.%u\n", e->error_code, e->major_code,
                            e->minor_code);
                }
                free(event);
            }
            if (xcb_connection_has_error(c)) return 0;
            continue;
        }
        const Record* r = &rec.records[next];
        for (int k = 0; k < (idle ? 0 : r->tile_count); ++k) {
            const Tile* t = &r->tiles[k];
            put_tile(c, pixmap, gc, screen->root_depth, t);
            /* Only what is in view is drawn; what the new shape adds, the server fills from
             * the pixmap as it comes into view. */
            xcb_clear_area(c, 0, window, (int16_t)t->x, (int16_t)t->y, t->w, t->h);
        }
        if (!idle && r->shape_count != kSameShape) set_shape(c, window, r);
        xcb_flush(c);
        if (++next == rec.count) {
            next = 1;
            base += (int64_t)loop_ms * 1000000;
        }
        /* A tick late by more than a tick (a stopped process, a busy machine) is not made up:
         * the schedule moves on from now, as the clock's timer does. */
        const int64_t behind = now_ns() - (base + (int64_t)rec.records[next].offset_ms * 1000000);
        if (behind > 0) base += behind;
    }
}
