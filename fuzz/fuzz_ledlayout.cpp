/*
 * Lays out fuzzed text in a fuzzed box, then draws the steps on a canvas that only checks its
 * polygons. The leading bytes give the character count, flags, size and style, and the rest is the
 * text. Style values are signed, so negative gaps and thicknesses reach the drawing too.
 */
#include <vector>

#include "FuzzInput.h"
#include "LedLayout.h"

namespace {
struct TNullCanvas : ledclock::TCanvas {
    void SetBrushColor(ledclock::TColor) override {}
    void SetPenColor(ledclock::TColor) override {}
    void Polygon(const ledclock::TPoint*, int count) override { FUZZ_ASSERT(count == 4 || count == 6); }
    void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    ledclock::TLedText t;
    t.numChars = in.Take<std::int16_t>();
    const auto flags = in.Take<std::uint8_t>();
    t.alignment = (flags & 1) ? ledclock::TTextAlign::TTALeft : ledclock::TTextAlign::TTARight;
    t.allowDecimal = (flags & 2) != 0;
    const std::int32_t width = in.Take<std::uint16_t>() % 4096;
    const std::int32_t height = in.Take<std::uint16_t>() % 4096;
    ledclock::TSegmentStyle style;
    style.borderGap = in.Take<std::int8_t>();
    style.segmentThickness = in.Take<std::int8_t>();
    style.horzMargine = in.Take<std::int8_t>();
    style.vertMargine = in.Take<std::int8_t>();
    style.allowDecimal = t.allowDecimal;
    t.text = in.Rest();
    std::vector<ledclock::TLedStep> steps;
    ledclock::LayoutLedText(t, width, height, steps);
    // numChars can reach 32767, yet the steps must stay within the text's length plus 4096.
    FUZZ_ASSERT(steps.size() <= t.text.size() + 4096);
    TNullCanvas canvas;
    // The second test lets a box of zero width pass, where a cell at 0 is not left of the width.
    for (const auto& s : steps) FUZZ_ASSERT(s.cell.left < width || s.cell.left == 0);
    ledclock::DrawLedSteps(canvas, steps, style);
    return 0;
}
