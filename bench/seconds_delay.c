/* How late a clock on the screen shows each new second: polls a rectangle of the root
 * window (where the seconds' last digit is drawn) every millisecond and, each time its
 * pixels change, notes how far past the true second (CLOCK_REALTIME) the change was
 * seen. Prints one line per change and then the median, 95th percentile and maximum.
 *
 *   seconds_delay X Y WIDTH HEIGHT SECONDS
 *
 * The X server answers GetImage on the root with what the screen shows, so a change is
 * seen when the server has drawn it, within the poll's millisecond.
 */
#define _POSIX_C_SOURCE 200809L
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static int64_t now_us(clockid_t clock)
{
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

static int by_value(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    if (argc != 6) {
        fprintf(stderr, "usage: seconds_delay X Y WIDTH HEIGHT SECONDS\n");
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]);
    const int seconds = atoi(argv[5]);
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || seconds <= 0 || seconds > 3600) {
        fprintf(stderr, "seconds_delay: bad rectangle or duration\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "seconds_delay: no display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    double* delays = calloc((size_t)seconds + 2, sizeof *delays);
    int count = 0;
    uint8_t* last = NULL;
    int last_len = 0;
    const int64_t end = now_us(CLOCK_MONOTONIC) + (int64_t)seconds * 1000000;
    const struct timespec tick = {0, 1000000};
    while (now_us(CLOCK_MONOTONIC) < end) {
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, (int16_t)x, (int16_t)y, (uint16_t)w, (uint16_t)h, ~0u),
            NULL);
        const int64_t seen = now_us(CLOCK_REALTIME);
        if (!r) {
            fprintf(stderr, "seconds_delay: the rectangle is not on the screen\n");
            return 1;
        }
        const uint8_t* data = xcb_get_image_data(r);
        const int len = xcb_get_image_data_length(r);
        if (last && (len != last_len || memcmp(data, last, (size_t)len) != 0) && count < seconds + 2) {
            // ms past the true second; a change just before one counts as early (negative)
            double past = (double)(seen % 1000000) / 1000.0;
            if (past > 500.0) past -= 1000.0;
            delays[count++] = past;
            printf("change %.1f ms past the second\n", past);
        }
        if (!last || len != last_len) {
            free(last);
            last = malloc((size_t)len);
            last_len = len;
        }
        memcpy(last, data, (size_t)len);
        free(r);
        nanosleep(&tick, NULL);
    }
    if (count == 0) {
        fprintf(stderr, "seconds_delay: nothing changed\n");
        return 1;
    }
    qsort(delays, (size_t)count, sizeof *delays, by_value);
    const int p95 = (int)((count - 1) * 0.95 + 0.5);
    printf("changes %d  p50 %.1f ms  p95 %.1f ms  max %.1f ms\n", count, delays[(count - 1) / 2], delays[p95],
           delays[count - 1]);
    free(last);
    free(delays);
    xcb_disconnect(c);
    return 0;
}
