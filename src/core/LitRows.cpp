#include "LitRows.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ledclock {

TLitRuns CommonRuns(const TLitRuns& a, const TLitRuns& b)
{
    TLitRuns both;
    const std::int32_t height = std::min(a.Height(), b.Height());
    for (std::int32_t y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y);
        std::uint32_t i = a.rowStart[row], j = b.rowStart[row];
        const std::uint32_t aEnd = a.rowStart[row + 1], bEnd = b.rowStart[row + 1];
        // Runs in a row are apart and in order: walk both, keeping where they overlap.
        while (i < aEnd && j < bEnd) {
            const std::int32_t left = std::max(a.runs[i].left, b.runs[j].left);
            const std::int32_t right = std::min(a.runs[i].right, b.runs[j].right);
            if (left < right) both.runs.push_back({left, right});
            if (a.runs[i].right < b.runs[j].right) {
                ++i;
            } else {
                ++j;
            }
        }
        both.EndRow();
    }
    return both;
}

std::vector<TRect> UniteParts(std::vector<TPlacedRuns> parts)
{
    std::erase_if(parts, [](const TPlacedRuns& p) { return !p.lit || p.lit->Height() <= 0; });
    // Parts side by side then give their runs from left to right, already in order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const TPlacedRuns& a, const TPlacedRuns& b) { return a.at.x < b.at.x; });
    std::vector<TRect> rects;
    if (parts.empty()) return rects;
    std::int32_t top = INT32_MAX, bottom = INT32_MIN;
    std::size_t runs = 0;
    for (const TPlacedRuns& p : parts) {
        top = std::min(top, p.at.y);
        bottom = std::max(bottom, p.at.y + p.lit->Height());
        runs += p.lit->runs.size();
    }
    rects.reserve(runs);  // rows alike make one band: never more
    using TRun = TLitRuns::TRun;
    std::vector<TRun> row, band;  // this row's runs; the runs of the band above it
    row.reserve(runs);
    band.reserve(runs);
    std::int32_t bandTop = top;
    auto endBand = [&](std::int32_t y) {
        for (const TRun& run : band) rects.push_back({run.left, bandTop, run.right, y});
    };
    // Whether row y is row y - 1 again, as the parts alone tell: every part covers both
    // rows or neither, with the same runs in both. Most rows are (a digit's bars run down
    // many rows), and telling so is cheaper than putting the row together.
    auto likeAbove = [&](std::int32_t y) {
        for (const TPlacedRuns& p : parts) {
            const std::int32_t py = y - p.at.y;
            const bool here = py >= 0 && py < p.lit->Height();
            const bool above = py >= 1 && py <= p.lit->Height();
            if (here != above) return false;
            if (!here) continue;
            const auto* start = &p.lit->rowStart[static_cast<std::size_t>(py)];
            const auto runs = p.lit->runs.begin();
            if (!std::equal(runs + start[-1], runs + start[0], runs + start[0], runs + start[1])) return false;
        }
        return true;
    };
    for (std::int32_t y = top; y < bottom; ++y) {
        if (y > top && likeAbove(y)) continue;
        row.clear();
        bool inOrder = true;
        for (const TPlacedRuns& p : parts) {
            const std::int32_t py = y - p.at.y;
            if (py < 0 || py >= p.lit->Height()) continue;
            const auto first = p.lit->rowStart[static_cast<std::size_t>(py)];
            const auto last = p.lit->rowStart[static_cast<std::size_t>(py) + 1];
            for (auto i = first; i < last; ++i) {
                const TRun run{p.lit->runs[i].left + p.at.x, p.lit->runs[i].right + p.at.x};
                if (!row.empty() && run.left < row.back().left) inOrder = false;
                row.push_back(run);
            }
        }
        if (!inOrder) std::sort(row.begin(), row.end(), [](const TRun& a, const TRun& b) { return a.left < b.left; });
        // Touching or overlapping runs are one.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (kept > 0 && row[i].left <= row[kept - 1].right) {
                row[kept - 1].right = std::max(row[kept - 1].right, row[i].right);
            } else {
                row[kept++] = row[i];
            }
        }
        row.resize(kept);
        if (row == band) continue;
        endBand(y);
        band.swap(row);
        bandTop = y;
    }
    endBand(bottom);
    return rects;
}

namespace {

// The runs of y-x banded rectangles in rows top to bottom, from row top.
TLitRuns RunsOfBands(const std::vector<TRect>& bands, std::int32_t top, std::int32_t bottom)
{
    TLitRuns lit;
    std::size_t first = 0;  // the first rectangle not wholly above the row
    for (std::int32_t y = top; y < bottom; ++y) {
        while (first < bands.size() && bands[first].bottom <= y) ++first;
        for (std::size_t i = first; i < bands.size() && bands[i].top <= y; ++i)
            lit.runs.push_back({bands[i].left, bands[i].right});
        lit.EndRow();
    }
    return lit;
}

}  // namespace

std::vector<TRect> CommonBands(const std::vector<TRect>& a, const std::vector<TRect>& b)
{
    if (a.empty() || b.empty()) return {};
    const std::int32_t top = std::max(a.front().top, b.front().top);
    const std::int32_t bottom = std::min(a.back().bottom, b.back().bottom);
    if (top >= bottom) return {};
    const TLitRuns both = CommonRuns(RunsOfBands(a, top, bottom), RunsOfBands(b, top, bottom));
    return UniteParts({{TPoint{0, top}, &both}});
}

}  // namespace ledclock
