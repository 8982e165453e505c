/*
 * Merges the lit runs of several placed pictures into one list of rectangles by sweeping the rows
 * from top to bottom. Each row's runs are gathered from the parts, shifted to their places, sorted
 * if need be and joined, then compared with the band above. A row that differs closes that band
 * and starts the next.
 */
#include "LitRows.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ledclock {

std::vector<TRect> UniteParts(std::vector<TPlacedRuns> parts)
{
    // The code below dereferences lit unchecked, and a part without rows would still stretch top
    // and bottom.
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
    for (std::int32_t y = top; y < bottom; ++y) {
        row.clear();
        bool inOrder = true;
        for (const TPlacedRuns& p : parts) {
            const std::int32_t py = y - p.at.y;
            if (py < 0 || py >= p.lit->Height()) continue;
            const auto first = p.lit->rowStart[static_cast<std::size_t>(py)];
            const auto last = p.lit->rowStart[static_cast<std::size_t>(py) + 1];
            for (auto i = first; i < last; ++i) {
                const TRun run{p.lit->runs[i].left + p.at.x, p.lit->runs[i].right + p.at.x};
                // With the parts sorted by x, a step back comes only from parts that overlap
                // sideways, so most pictures skip the sort.
                if (!row.empty() && run.left < row.back().left) inOrder = false;
                row.push_back(run);
            }
        }
        if (!inOrder) std::sort(row.begin(), row.end(), [](const TRun& a, const TRun& b) { return a.left < b.left; });
        // Touching or overlapping runs are one.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // right is just past the run, so 0-3 and 3-5 become 0-5. The max keeps an enclosed run
            // from shortening its neighbour: 0-9 and 2-4 stay 0-9.
            if (kept > 0 && row[i].left <= row[kept - 1].right) {
                row[kept - 1].right = std::max(row[kept - 1].right, row[i].right);
            } else {
                row[kept++] = row[i];
            }
        }
        row.resize(kept);
        if (row == band) continue;
        // An empty band, as before the first lit row or across a gap, emits nothing.
        endBand(y);
        band.swap(row);
        bandTop = y;
    }
    // The loop emits a band only when a different row follows, so the last one is still pending.
    endBand(bottom);
    return rects;
}

}  // namespace ledclock
