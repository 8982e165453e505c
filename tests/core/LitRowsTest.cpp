#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LitRows.h"

using namespace ledclock;

namespace {

// A picture drawn in text: '#' a red pixel, '.' black, 'a' black with full alpha, 't'
// fully transparent, 'b' the least blue.
struct TPicture {
    std::int32_t width = 0;
    std::vector<std::vector<std::uint32_t>> rows;

    explicit TPicture(const std::vector<std::string>& sketch)
    {
        width = sketch.empty() ? 0 : static_cast<std::int32_t>(sketch[0].size());
        for (const std::string& line : sketch) {
            std::vector<std::uint32_t>& row = rows.emplace_back();
            for (char c : line) {
                row.push_back(c == '#' ? 0xFFFF0000u : c == 'a' ? 0xFF000000u : c == 'b' ? 0x00000001u : 0u);
            }
        }
    }
    std::int32_t Height() const { return static_cast<std::int32_t>(rows.size()); }
    auto RowAt() const
    {
        return [this](std::int32_t y) { return rows[static_cast<std::size_t>(y)].data(); };
    }
};

std::vector<TRect> BandsOf(const TPicture& picture)
{
    TLitRows lit;
    lit.Reset(picture.width, picture.Height());
    lit.Rescan({0, 0, picture.width, picture.Height()}, picture.RowAt());
    return lit.Bands();
}

}  // namespace

TEST(LitRows, BandsOfAPicture)
{
    const struct {
        const char* what;
        std::vector<std::string> sketch;
        std::vector<TRect> bands;
    } rows[] = {
        {"nothing lit", {"....", "a.t."}, {}},
        {"one pixel", {"....", "..#.", "...."}, {{2, 1, 3, 2}}},
        {"the least colour is lit", {"b..."}, {{0, 0, 1, 1}}},
        {"rows alike make one band", {"##.#", "##.#", "...."}, {{0, 0, 2, 2}, {3, 0, 4, 2}}},
        {"a row between breaks the band", {".#..", "....", ".#.."}, {{1, 0, 2, 1}, {1, 2, 2, 3}}},
        {"each change of runs starts a band", {"#...", "##..", "##.."}, {{0, 0, 1, 1}, {0, 1, 2, 3}}},
        {"runs to both edges", {"#..#", "####"}, {{0, 0, 1, 1}, {3, 0, 4, 1}, {0, 1, 4, 2}}},
    };
    for (const auto& r : rows) EXPECT_EQ(BandsOf(TPicture(r.sketch)), r.bands) << r.what;
}

TEST(LitRows, ScanningAgainOnlyWhereChangedGivesTheWholePicturesBands)
{
    // Changes of every kind against a run's ends: inside a run, across one end, across
    // both, touching it, at the picture's edges, and areas reaching outside the picture.
    std::mt19937 random(20121216);
    constexpr std::int32_t kWidth = 23, kHeight = 9;
    TPicture picture(std::vector<std::string>(kHeight, std::string(kWidth, '.')));
    TLitRows lit;
    lit.Reset(kWidth, kHeight);
    for (int step = 0; step < 400; ++step) {
        const std::int32_t left = static_cast<std::int32_t>(random() % (kWidth + 4)) - 2;
        const std::int32_t top = static_cast<std::int32_t>(random() % (kHeight + 4)) - 2;
        const TRect area{left, top, left + 1 + static_cast<std::int32_t>(random() % 9),
                         top + 1 + static_cast<std::int32_t>(random() % 4)};
        for (std::int32_t y = std::max(0, area.top); y < std::min(kHeight, area.bottom); ++y) {
            for (std::int32_t x = std::max(0, area.left); x < std::min(kWidth, area.right); ++x) {
                picture.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                    random() % 3 == 0 ? 0u : 0xFFFF0000u;
            }
        }
        lit.Rescan(area, picture.RowAt());
        ASSERT_EQ(lit.Bands(), BandsOf(picture)) << "step " << step;
    }
}

TEST(LitRows, ResetForgetsWhatWasLit)
{
    const TPicture picture({"##", "##"});
    TLitRows lit;
    lit.Reset(2, 2);
    lit.Rescan({0, 0, 2, 2}, picture.RowAt());
    lit.Reset(3, 1);
    EXPECT_EQ(lit.Width(), 3);
    EXPECT_EQ(lit.Height(), 1);
    EXPECT_TRUE(lit.Bands().empty());
}
