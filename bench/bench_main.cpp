/*
 * Times date formatting, the painting of one LED field, a whole clock tick and the joining of the
 * window's shape. Widgets and images are built before the timed loops, so their construction stays
 * out of the figures. Time comes from fixed dates or a settable clock, so runs draw comparable
 * work. The benchmarks need the application object and fonts that main sets up before running
 * them.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "CLEDLbl.h"
#include "ClockSource.h"
#include "DateFormat.h"
#include "LitRows.h"
#include "LocaleData.h"
#include "Region.h"
#include "Startup.h"
#include "WindowShape.h"
#include "frm_Zegar.h"

using namespace ledclock;

namespace {

// The date must be a valid one, since EncodeDate's result is dereferenced unchecked.
TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return *EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

const TFormatSettings& English()
{
    // Built on the first call only; later iterations reuse it.
    static const TFormatSettings fs = FormatSettingsFrom(QLocale(QLocale::English, QLocale::UnitedStates));
    return fs;
}

void Format(benchmark::State& state, const char* format)
{
    const TDateTime when = At(2012, 7, 5, 14, 5, 9, 45);
    for (auto _ : state) benchmark::DoNotOptimize(FormatDateTime(format, when, English()));
}

void BM_FormatDefault(benchmark::State& state)
{
    Format(state, "dddd, dd.mm.yyyy");
}
void BM_FormatC(benchmark::State& state)
{
    Format(state, "c");
}
void BM_FormatLong(benchmark::State& state)
{
    Format(state, "dddddd 'at' tt, 'day' d 'of' mmmm yyyy, h:nn:ss.zzz am/pm \"(\"ddd\")\" yy/mm/dd hh:nn");
}

void BM_LedFieldPaint(benchmark::State& state)
{
    TCLEDLabel field(nullptr);
    field.resize(90, 60);
    const TSegmentStyle style = ClockFieldStyle();
    field.SetBorderGap(style.borderGap);
    field.SetSegmentThickness(style.segmentThickness);
    field.SetOffColor(style.offColor);
    field.SetNumChars(2);
    field.SetAllowDecimal(style.allowDecimal);
    field.SetText("88");
    QImage image(90, 60, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        field.Paint(painter);
    }
}

void BM_Tick(benchmark::State& state)
{
    TSetClock clock(At(2012, 7, 5, 14, 5, 9));
    TfrmZegar zegar(clock, {});
    // From here ticks come only from the loop's own calls, not from the window's timer.
    zegar.StopTicking();
    zegar.show();
    std::int64_t ms = 0;
    const TDateTime start = At(2012, 7, 5, 14, 5, 9);
    for (auto _ : state) {
        ms += 500;
        // Computed from the start each time, so rounding does not pile up. A tick is 500 /
        // 86400000 of a day: the first lands on 14:05:09.5, the second on 14:05:10.
        clock.Set(start + static_cast<double>(ms) / 86400000.0);
        zegar.Timer1Timer();  // the tick with its repaints and the shape update
    }
}

// The window's shape put together from its parts' lit pixels, as each tick that changes a
// part's shape does: the parts of the clock as first shown.
void BM_UniteParts(benchmark::State& state)
{
    TSetClock clock(At(2012, 7, 5, 14, 5, 9));
    TfrmZegar zegar(clock, {});
    zegar.StopTicking();
    zegar.show();
    const QImage image = RenderedPixels(&zegar);
    std::vector<TLitRuns> runs;
    std::vector<QPoint> places;
    for (const QWidget* part : zegar.findChildren<QWidget*>()) {
        // Only visible parts without children count; a container's area would take in its
        // children's pixels again.
        if (!part->isVisible() || !part->children().isEmpty()) continue;
        const QRect at(part->mapTo(&zegar, QPoint()), part->size());
        runs.push_back(LitRunsWithin(image, at));
        places.push_back(at.topLeft());
    }
    // Filled after runs is complete, because growing that vector could move its elements and leave
    // these pointers dangling.
    std::vector<TPlacedRuns> parts;
    for (std::size_t i = 0; i < runs.size(); ++i) parts.push_back({TPoint{places[i].x(), places[i].y()}, &runs[i]});
    for (auto _ : state) benchmark::DoNotOptimize(UniteParts(parts));
}

}  // namespace

BENCHMARK(BM_FormatDefault);
BENCHMARK(BM_FormatC);
BENCHMARK(BM_FormatLong);
BENCHMARK(BM_LedFieldPaint);
BENCHMARK(BM_Tick);
BENCHMARK(BM_UniteParts);

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LoadFallbackFonts();  // the date line's face, as the clock has it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
