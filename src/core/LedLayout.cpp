#include "LedLayout.h"

#include <algorithm>

namespace ledclock {

namespace {
constexpr std::int64_t kMaxLedCells = 4096;
}

void LayoutLedText(const TLedText& in, std::int32_t width, std::int32_t height, std::vector<TLedStep>& steps)
{
    steps.clear();
    if (in.numChars <= 0) return;
    const std::int32_t cellWidth = width / in.numChars;
    const std::int64_t dots = in.allowDecimal ? std::count(in.text.begin(), in.text.end(), '.') : 0;
    // Cells wanted in all; a text longer than that is kept whole and runs off the edge.
    const std::int64_t wanted = std::min<std::int64_t>(static_cast<std::int64_t>(in.numChars) + dots, INT32_MAX);
    const std::int64_t padding = std::max<std::int64_t>(0, wanted - static_cast<std::int64_t>(in.text.size()));

    // Only cells that can still be seen are laid out: once a cell starts at or past the
    // right edge, nothing after it shows. Zero-width cells all stack at x = 0, so a
    // bounded number of them says all there is to draw.
    std::int64_t k = 0;
    bool haveCell = false;
    TRect last{};
    auto place = [&](char c) -> bool {
        if (c == '.' && in.allowDecimal) {
            if (haveCell) steps.push_back({TLedStep::Kind::Point, 0, last});
            return true;
        }
        const std::int64_t left = k * cellWidth;
        if (k > 0 && (left >= width || k >= kMaxLedCells)) return false;
        last = TRect{static_cast<std::int32_t>(left), 0, static_cast<std::int32_t>(left + cellWidth), height};
        haveCell = true;
        steps.push_back({TLedStep::Kind::Digit, CharToSegments(c), last});
        ++k;
        return true;
    };
    const bool padFront = in.alignment == TTextAlign::TTARight;
    if (padFront) {
        for (std::int64_t i = 0; i < padding; ++i) {
            if (!place(' ')) return;
        }
    }
    for (char c : in.text) {
        if (!place(c)) return;
    }
    if (!padFront) {
        for (std::int64_t i = 0; i < padding; ++i) {
            if (!place(' ')) return;
        }
    }
}

void DrawLedSteps(TCanvas& canvas, const std::vector<TLedStep>& steps, const TSegmentStyle& style)
{
    for (const TLedStep& step : steps) {
        if (step.kind == TLedStep::Kind::Point) {
            DrawSegment(canvas, kPointSegment, true, step.cell, style);
        } else {
            DrawDigit(canvas, step.mask, step.cell, style);
        }
    }
}

}  // namespace ledclock
