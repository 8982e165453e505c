#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <string>

#include "FakeClock.h"
#include "frm_Zegar.h"

using namespace ledclock;

namespace {

// The classic check mark: '#' a pixel in the item's text colour.
const char* const kClassicTick =
    "......#\n"
    ".....##\n"
    "#...###\n"
    "##.###.\n"
    "#####..\n"
    ".###...\n"
    "..#....\n";

// The menu as drawn with `current` under the mouse, one pixel per logical pixel.
QImage Drawn(QMenu* menu, QAction* current)
{
    menu->setActiveAction(current);
    menu->adjustSize();
    QImage image(menu->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    menu->render(&image);
    return image;
}

// Where a check mark goes: the square at the start of the item, clear of its outline.
QRect CheckColumn(QMenu* menu, QAction* item)
{
    const QRect r = menu->actionGeometry(item);
    return QRect(r.left() + 2, r.top() + 2, r.height(), r.height() - 4);
}

// What one item's check column shows over another's, as a picture cut to what differs:
// '#' a pixel of the given colour, 'x' one of any other colour, '.' a pixel as it is in
// the other item. Empty when nothing differs.
std::string Marks(const QImage& image, const QRect& column, const QImage& plainImage, const QRect& plain, QRgb colour)
{
    std::vector<std::string> rows;
    int left = column.width(), right = -1, top = column.height(), bottom = -1;
    for (int y = 0; y < column.height(); ++y) {
        std::string row;
        for (int x = 0; x < column.width(); ++x) {
            const QRgb shown = image.pixel(column.topLeft() + QPoint(x, y));
            const bool same = shown == plainImage.pixel(plain.topLeft() + QPoint(x, y));
            row += same ? '.' : shown == colour ? '#' : 'x';
            if (same) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        rows.push_back(row);
    }
    std::string picture;
    for (int y = top; y <= bottom; ++y) picture += rows[y].substr(left, right - left + 1) + "\n";
    return picture;
}

}  // namespace

// The "stay on top" item against the calendar item, which cannot be checked, each in
// the same state: a checked item shows a plain tick and no box, an unchecked one
// nothing at all.
TEST(ClockMenu, StayOnTopShowsAClassicTickOrNothing)
{
    TFakeClock clock;
    TfrmZegar zegar(clock, {});
    zegar.StopTicking();
    QMenu* menu = zegar.PopupMenu1;
    const struct {
        bool checked;
        bool selected;
        const char* marks;
    } rows[] = {{true, false, kClassicTick}, {true, true, kClassicTick}, {false, false, ""}, {false, true, ""}};
    for (const auto& r : rows) {
        zegar.Nawierzchu1->setChecked(r.checked);
        const QImage shown = Drawn(menu, r.selected ? zegar.Nawierzchu1 : zegar.Kalendarz1);
        const QImage plain = Drawn(menu, r.selected ? zegar.Kalendarz1 : zegar.Nawierzchu1);
        const QRgb text = menu->palette().color(r.selected ? QPalette::HighlightedText : QPalette::Text).rgb();
        EXPECT_EQ(Marks(shown, CheckColumn(menu, zegar.Nawierzchu1), plain, CheckColumn(menu, zegar.Kalendarz1), text),
                  r.marks)
            << "checked " << r.checked << ", selected " << r.selected;
    }
}
