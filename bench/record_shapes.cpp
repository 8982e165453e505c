// record_shapes: one minute of the clock window's traffic, as the clock's own code makes it.
//
// The clock is run offscreen on a settable clock from 2012-07-05 14:05:09.003 (with --now,
// from the present second and 3 ms, so that the digits and the date line are those a clock
// running now shows, and the X server is given as much to draw), ticked by hand 120 times
// 500 ms apart, and after each tick the window's shape (TfrmZegar::WindowShape, the region the
// clock hands to SetWindowShape) and its pixels (the backing store the clock keeps on the X
// server as the window's background) are taken. What changed from one tick to the next is
// written down, so that bench/replayfloor.c can send the same look to an X server with nothing
// else around it.
//
//   record_shapes [-v] [--now] FILE      (-v: one line per record on standard output)
//
// The file, every integer little-endian:
//
//   header   8 bytes "LCSHAPE1", u16 width, u16 height, u16 tile, u16 records
//   record   u32 offset in ms from the first record
//            u32 shape rectangles, or 0xFFFFFFFF: the shape is the previous record's
//                then that many { i16 x, i16 y, u16 w, u16 h }, in the order QRegion holds
//                them: y-x banded, as SetWindowShape sends them
//            u16 changed rectangles
//                then that many { u16 x, u16 y, u16 w, u16 h, w*h u32 pixels row by row },
//                a pixel as Qt's RGB32 holds it: 0xAARRGGBB (so bytes B, G, R, A)
//
// Record 0 is the window as first shown after a tick: its whole picture as one rectangle and
// its whole shape. Records 1 to N-1 follow a tick each. The last record brings the window back
// to record 0's shape and to its picture wherever it shows (what went dark keeps its colour,
// out of the shape), so that the records after the first repeat for ever; its
// offset is the length of the loop. A changed rectangle is a run of side-by-side tiles in one
// row of tiles (tile x tile pixels, cut at the window's right and bottom edges), exactly the
// rectangles the clock's TWindowBackground puts into its background pixmap; a pixel that
// goes dark keeps its colour there, as the clock's does (see KeepGoneDark).
#include <QApplication>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClockSource.h"
#include "DateTime.h"
#include "Region.h"
#include "Startup.h"
#include "Ticks.h"
#include "WindowShape.h"
#include "frm_Zegar.h"

using namespace ledclock;

namespace {

// The recording says which rectangles the clock puts, so it cuts the picture as the clock does.
constexpr int kTile = kBackgroundTile;
constexpr int kTicks = 120;
constexpr std::uint32_t kSameShape = 0xFFFFFFFF;

struct TRecord {
    std::uint32_t offsetMs = 0;
    bool shapeChanged = false;
    QRegion shape;
    std::vector<QRect> changed;
    QImage pixels;                  // the window's picture after this record
    std::size_t pixelsChanged = 0;  // pixels that differ from the previous picture
};

// The tiles where two pictures of one size differ, as the clock finds them (side-by-side
// ones in a row joined, in rows from the top), and how many pixels differ.
std::vector<QRect> ChangedTiles(const QImage& was, const QImage& now, std::size_t* pixelsChanged)
{
    *pixelsChanged = 0;
    for (int y = 0; y < now.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(was.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        for (int x = 0; x < now.width(); ++x) *pixelsChanged += a[x] != b[x] ? 1 : 0;
    }
    TChangedTiles tiles(now.size(), kTile);
    tiles.Compare(was, now, now.rect());
    return tiles.Rects();
}

// The window's pixels as the clock hands them to the X server: its backing store, or, where
// the store is not there to read, the window drawn afresh, which is what the clock then
// makes its shape from.
QImage WindowPixels(TfrmZegar& zegar)
{
    const QImage* shown = BackingStorePixels(&zegar);
    const QImage image = shown ? shown->copy() : RenderedPixels(&zegar);
    return image.convertToFormat(QImage::Format_RGB32);
}

class TWriter {
public:
    void U16(std::uint32_t v)
    {
        FBytes.push_back(static_cast<char>(v & 0xFF));
        FBytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    void U32(std::uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Raw(const char* bytes, std::size_t n) { FBytes.append(bytes, n); }
    const std::string& Bytes() const { return FBytes; }

private:
    std::string FBytes;
};

void WriteRecord(TWriter& out, const TRecord& r)
{
    out.U32(r.offsetMs);
    if (!r.shapeChanged) {
        out.U32(kSameShape);
    } else {
        out.U32(static_cast<std::uint32_t>(r.shape.rectCount()));
        for (const QRect& rect : r.shape) {
            out.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(rect.x())));
            out.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(rect.y())));
            out.U16(static_cast<std::uint32_t>(rect.width()));
            out.U16(static_cast<std::uint32_t>(rect.height()));
        }
    }
    out.U16(static_cast<std::uint32_t>(r.changed.size()));
    for (const QRect& rect : r.changed) {
        out.U16(static_cast<std::uint32_t>(rect.x()));
        out.U16(static_cast<std::uint32_t>(rect.y()));
        out.U16(static_cast<std::uint32_t>(rect.width()));
        out.U16(static_cast<std::uint32_t>(rect.height()));
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(r.pixels.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) out.U32(line[x]);
        }
    }
}

std::size_t TileBytes(const std::vector<QRect>& rects)
{
    std::size_t bytes = 0;
    for (const QRect& r : rects)
        bytes += static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()) * 4;
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen, whatever the caller's display: the recording is of what the clock's code
    // makes, not of a window on some server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The faces the clock draws its date line in, as the clock loads them at start-up:
    // without them the line comes out in another face, with other pixels and another shape.
    LoadFallbackFonts();
    bool verbose = false;
    bool now = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--now") == 0) {
            now = true;
        } else if (!path) {
            path = argv[i];
        } else {
            path = nullptr;
            break;
        }
    }
    if (!path) {
        std::fprintf(stderr, "usage: record_shapes [-v] [--now] FILE\n");
        return 2;
    }

    constexpr double kSecondsPerDay = 86400.0;
    const TDateTime start =
        now ? std::floor(TSystemClock().Now() * kSecondsPerDay) / kSecondsPerDay + EncodeTime(0, 0, 0, 3)
            : *EncodeDate(2012, 7, 5) + EncodeTime(14, 5, 9, 3);
    TSetClock clock(start);
    TfrmZegar zegar(clock, {});
    zegar.StopTicking();
    zegar.show();
    QCoreApplication::processEvents();

    std::vector<TRecord> records;
    for (int tick = 0; tick <= kTicks; ++tick) {
        TRecord r;
        r.offsetMs = static_cast<std::uint32_t>(tick * kTickMs);
        if (tick < kTicks) {
            clock.Set(start + static_cast<double>(r.offsetMs) / static_cast<double>(kMsecPerDay));
            zegar.Timer1Timer();
            r.pixels = WindowPixels(zegar);
            r.shape = zegar.WindowShape();
            // The shape is made from these very pixels, or they are not what the clock showed.
            if (NonBlackRegion(r.pixels) != r.shape) {
                std::fprintf(stderr, "record_shapes: tick %d: the window's shape is not that of its pixels\n", tick);
                return 1;
            }
        } else {
            // Back to the first picture, so that the minute loops.
            r.pixels = records.front().pixels;
            r.shape = records.front().shape;
        }
        if (tick == 0) {
            r.shapeChanged = true;
            r.changed.assign(1, r.pixels.rect());
            r.pixelsChanged = static_cast<std::size_t>(r.pixels.width()) * static_cast<std::size_t>(r.pixels.height());
        } else {
            const TRecord& previous = records.back();
            r.shapeChanged = r.shape != previous.shape;
            // As the clock sends them: what goes dark keeps its colour until the shape drops it.
            KeepGoneDark(previous.pixels, r.pixels, r.pixels.rect());
            r.changed = ChangedTiles(previous.pixels, r.pixels, &r.pixelsChanged);
        }
        records.push_back(std::move(r));
    }

    TWriter out;
    out.Raw("LCSHAPE1", 8);
    out.U16(static_cast<std::uint32_t>(records.front().pixels.width()));
    out.U16(static_cast<std::uint32_t>(records.front().pixels.height()));
    out.U16(kTile);
    out.U16(static_cast<std::uint32_t>(records.size()));
    for (const TRecord& r : records) WriteRecord(out, r);
    FILE* file = std::fopen(path, "wb");
    if (!file || std::fwrite(out.Bytes().data(), 1, out.Bytes().size(), file) != out.Bytes().size() ||
        std::fclose(file) != 0) {
        std::fprintf(stderr, "record_shapes: cannot write %s\n", path);
        return 1;
    }

    // What one loop (records 1 to N) sends, beside the first picture.
    int shapes = 0, minRects = -1, maxRects = 0, puts = 0;
    std::size_t tileBytes = 0, changedBytes = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TRecord& r = records[i];
        if (verbose) {
            std::printf("record %3zu  +%5u ms  shape %-6s  tiles %2zu  %6zu bytes  (%zu pixels changed)\n", i,
                        r.offsetMs, r.shapeChanged ? std::to_string(r.shape.rectCount()).c_str() : "same",
                        r.changed.size(), TileBytes(r.changed), r.pixelsChanged);
        }
        if (i == 0) continue;
        if (r.shapeChanged) {
            ++shapes;
            minRects = minRects < 0 ? r.shape.rectCount() : std::min(minRects, r.shape.rectCount());
            maxRects = std::max(maxRects, r.shape.rectCount());
        }
        puts += static_cast<int>(r.changed.size());
        tileBytes += TileBytes(r.changed);
        changedBytes += r.pixelsChanged * 4;
    }
    std::printf(
        "%s: %dx%d, %zu records over %u ms; per loop: %d shapes of %d-%d rectangles, %d tile puts of %zu bytes "
        "(%zu bytes of changed pixels), first picture %zu bytes, %zu bytes in all\n",
        path, records.front().pixels.width(), records.front().pixels.height(), records.size(), records.back().offsetMs,
        shapes, std::max(minRects, 0), maxRects, puts, tileBytes, changedBytes, TileBytes(records.front().changed),
        out.Bytes().size());
    return 0;
}
