/*
 * Checks how rows of pixels become runs of lit pixels and how runs placed at different points
 * unite into rectangles. TPicture turns a text sketch into 32-bit pixels, RunsOf passes them to
 * LitRunsOf, and BandsOf sends that one result through UniteParts at the origin. Tables fix the
 * runs, the bands and their order; the last test compares random parts with a scan of the picture
 * they make together.
 */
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
    // Taken from the first line alone, so the lines of a sketch must be equally long: RowAt hands
    // out bare pointers that carry no length.
    std::int32_t width = 0;
    std::vector<std::vector<std::uint32_t>> rows;

    explicit TPicture(const std::vector<std::string>& sketch)
    {
        width = sketch.empty() ? 0 : static_cast<std::int32_t>(sketch[0].size());
        for (const std::string& line : sketch) {
            std::vector<std::uint32_t>& row = rows.emplace_back();
            for (char c : line) {
                // 'a' has its alpha bits set but no colour, so it shows that alpha alone does not
                // light a pixel; 'b' shows that a single colour bit does.
                row.push_back(c == '#' ? 0xFFFF0000u : c == 'a' ? 0xFF000000u : c == 'b' ? 0x00000001u : 0u);
            }
        }
    }
    std::int32_t Height() const { return static_cast<std::int32_t>(rows.size()); }
    auto RowAt() const
    {
        // The callable keeps this and returns pointers into rows, so the picture must outlive its
        // use.
        return [this](std::int32_t y) { return rows[static_cast<std::size_t>(y)].data(); };
    }
};

TLitRuns RunsOf(const TPicture& picture)
{
    return LitRunsOf(picture.width, picture.Height(), picture.RowAt());
}

std::vector<TRect> BandsOf(const TPicture& picture)
{
    const TLitRuns lit = RunsOf(picture);
    // The part points to lit, which has to live until UniteParts returns. Placed at the origin,
    // the bands keep the picture's own coordinates.
    return UniteParts({{TPoint{}, &lit}});
}

}  // namespace

TEST(LitRows, BandsOfAPicture)
{
    // Rectangles are left, top, right, bottom, with the right and bottom edges excluded: a pixel
    // in column 2 of row 1 is {2, 1, 3, 2}. Bands run from top to bottom and the rectangles within
    // a band from left to right.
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

TEST(LitRows, RunsOfAPictureRowByRow)
{
    const TLitRuns lit = RunsOf(TPicture({"#.##", "....", "a#tb"}));
    // Row y owns the runs from rowStart[y] up to rowStart[y + 1], so there is one entry more than
    // there are rows: 0, 2, 2, 4 gives two runs, none and two. A run is a start column and an
    // excluded end column.
    EXPECT_EQ(lit.rowStart, (std::vector<std::uint32_t>{0, 2, 2, 4}));
    EXPECT_EQ(lit.runs, (std::vector<TLitRuns::TRun>{{0, 1}, {2, 4}, {1, 2}, {3, 4}}));
}

TEST(LitRows, PartsUniteIntoTheBandsOfTheirPicture)
{
    const TLitRuns a = RunsOf(TPicture({"##.", "##.", "..#"}));
    const TLitRuns b = RunsOf(TPicture({"#", "#"}));
    const TLitRuns dark = RunsOf(TPicture({"..", ".."}));
    // A band ends as soon as the united runs of a row differ, whichever part caused it. With b at
    // {5, 2}, row 2 holds a's last run and b's first, row 3 only b's, so b's two equal rows come
    // out as two rectangles. In the overlapping case row 2 joins 1 to 2 from b with 2 to 3 from a
    // into 1 to 3.
    const struct {
        const char* what;
        std::vector<TPlacedRuns> parts;
        std::vector<TRect> bands;
    } rows[] = {
        {"no parts", {}, {}},
        {"a part with nothing lit", {{{4, 4}, &dark}}, {}},
        {"one part, moved", {{{10, 20}, &a}}, {{10, 20, 12, 22}, {12, 22, 13, 23}}},
        {"side by side, touching: one run", {{{0, 0}, &a}, {{2, 0}, &b}}, {{0, 0, 3, 2}, {2, 2, 3, 3}}},
        {"rows alike across parts make one band",
         {{{0, 0}, &a}, {{5, 2}, &b}},
         {{0, 0, 2, 2}, {2, 2, 3, 3}, {5, 2, 6, 3}, {5, 3, 6, 4}}},
        {"given right to left", {{{5, 0}, &b}, {{0, 0}, &a}}, {{0, 0, 2, 2}, {5, 0, 6, 2}, {2, 2, 3, 3}}},
        {"overlapping", {{{0, 0}, &a}, {{1, 1}, &b}}, {{0, 0, 2, 2}, {1, 2, 3, 3}}},
        {"a gap between parts", {{{0, 0}, &b}, {{0, 5}, &b}}, {{0, 0, 1, 2}, {0, 5, 1, 7}}},
    };
    for (const auto& r : rows) EXPECT_EQ(UniteParts(r.parts), r.bands) << r.what;
}

TEST(LitRows, UnitedPartsGiveWhatScanningTheirPictureGives)
{
    // Random parts laid at random places on a picture, some over others: the picture's lit
    // pixels are those lit in any part.
    std::mt19937 random(20121218);
    // The seed above is fixed, so the same 300 rounds come up on each run and a failing round can
    // be found again.
    constexpr std::int32_t kWidth = 30, kHeight = 14;
    for (int round = 0; round < 300; ++round) {
        TPicture whole(std::vector<std::string>(kHeight, std::string(kWidth, '.')));
        std::vector<TLitRuns> partRuns;
        std::vector<TPoint> places;
        const int count = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < count; ++i) {
            const std::int32_t w = 1 + static_cast<std::int32_t>(random() % 9);
            const std::int32_t h = 1 + static_cast<std::int32_t>(random() % 6);
            std::vector<std::string> sketch(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
            for (std::string& line : sketch) {
                for (char& c : line) c = random() % 2 ? '#' : '.';
            }
            // The + 1 lets a part touch the right and bottom edges: a width of 9 gives columns 0
            // to 21 out of 30. Parts are at most 9 by 6, so the divisor stays positive and the
            // writes into whole stay in range.
            const TPoint at{static_cast<std::int32_t>(random() % (kWidth - w + 1)),
                            static_cast<std::int32_t>(random() % (kHeight - h + 1))};
            partRuns.push_back(RunsOf(TPicture(sketch)));
            places.push_back(at);
            for (std::int32_t y = 0; y < h; ++y) {
                for (std::int32_t x = 0; x < w; ++x) {
                    // Black pixels are not copied, since they would put out what an earlier part
                    // had lit there.
                    if (sketch[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
                        whole.rows[static_cast<std::size_t>(at.y + y)][static_cast<std::size_t>(at.x + x)] =
                            0xFFFF0000u;
                    }
                }
            }
        }
        std::vector<TPlacedRuns> parts;
        // Addresses are taken only now that partRuns is full, because push_back may move its
        // elements and leave earlier pointers dangling.
        for (std::size_t i = 0; i < partRuns.size(); ++i) parts.push_back({places[i], &partRuns[i]});
        ASSERT_EQ(UniteParts(parts), BandsOf(whole)) << "round " << round;
    }
}
