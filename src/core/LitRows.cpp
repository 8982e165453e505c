#include "LitRows.h"

#include <algorithm>

namespace ledclock {

void TLitRows::Reset(std::int32_t width, std::int32_t height)
{
    FWidth = std::max(0, width);
    FRows.assign(static_cast<std::size_t>(std::max(0, height)), {});
}

void TLitRows::Splice(std::vector<TRun>& row, std::int32_t left, std::int32_t right)
{
    FJoined.clear();
    auto add = [this](TRun run) {
        if (run.left >= run.right) return;
        if (!FJoined.empty() && FJoined.back().right == run.left) {
            FJoined.back().right = run.right;  // touching runs are one
        } else {
            FJoined.push_back(run);
        }
    };
    auto was = row.begin();
    for (; was != row.end() && was->left < left; ++was) add({was->left, std::min(was->right, left)});
    for (const TRun& run : FScanned) add(run);
    // A run that started left of the area may also reach past it.
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it->right > right) add({std::max(it->left, right), it->right});
    }
    row.swap(FJoined);
}

std::vector<TRect> TLitRows::Bands() const
{
    std::vector<TRect> rects;
    std::size_t y = 0;
    while (y < FRows.size()) {
        std::size_t end = y + 1;
        while (end < FRows.size() && FRows[end] == FRows[y]) ++end;
        for (const TRun& run : FRows[y]) {
            rects.push_back({run.left, static_cast<std::int32_t>(y), run.right, static_cast<std::int32_t>(end)});
        }
        y = end;
    }
    return rects;
}

}  // namespace ledclock
