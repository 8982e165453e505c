/*
 * Divides a calendar's box into a title, a row of weekday names and seven weeks of seven days, and
 * finds the part under a point. MakeCalendarLayout fixes the row height, column width and margin,
 * and the rectangles are derived from these on each call. HitTest relies on the same numbers, and
 * its order of tests decides which part wins where parts overlap.
 */
#include "CalendarLayout.h"

namespace ledclock {

namespace {
constexpr int kRows = 9;  // title, weekday names, seven weeks
constexpr int kColumns = 7;
constexpr int kButtonGap = 2;
}  // namespace

TCalendarLayout MakeCalendarLayout(std::int32_t width, std::int32_t height)
{
    TCalendarLayout l;
    // Negative sizes count as zero. A box of 200 by 150 gives rows of 16, a title of 150 - 8 * 16
    // = 22, columns of 28 and a margin of (200 - 196) / 2 = 2.
    l.width = width > 0 ? width : 0;
    l.height = height > 0 ? height : 0;
    l.rowHeight = l.height / kRows;
    l.titleHeight = l.height - (kRows - 1) * l.rowHeight;  // the title takes the remainder
    l.columnWidth = l.width / kColumns;
    l.margin = (l.width - kColumns * l.columnWidth) / 2;
    return l;
}

TRect TCalendarLayout::Title() const
{
    return {0, 0, width, titleHeight};
}

TRect TCalendarLayout::PrevYearButton() const
{
    // The button is a square with the gap above and below it: a title of 22 gives a side of 18.
    const std::int32_t side = titleHeight - 2 * kButtonGap;
    return {margin + kButtonGap, kButtonGap, margin + kButtonGap + side, kButtonGap + side};
}

TRect TCalendarLayout::PrevMonthButton() const
{
    const TRect first = PrevYearButton();
    return {first.right, first.top, first.right + first.Width(), first.bottom};
}

TRect TCalendarLayout::NextYearButton() const
{
    const std::int32_t side = titleHeight - 2 * kButtonGap;
    const std::int32_t right = width - margin - kButtonGap;
    return {right - side, kButtonGap, right, kButtonGap + side};
}

TRect TCalendarLayout::NextMonthButton() const
{
    // Mirrors the left side, with the year button outermost and the month button touching it.
    const TRect last = NextYearButton();
    return {last.left - last.Width(), last.top, last.left, last.bottom};
}

TRect TCalendarLayout::TitleText(bool navButtons) const
{
    if (!navButtons) return {margin, 0, width - margin, titleHeight};
    return {PrevMonthButton().right + kButtonGap, 0, NextMonthButton().left - kButtonGap, titleHeight};
}

TRect TCalendarLayout::DayNamesRow() const
{
    return {margin, titleHeight, margin + kColumns * columnWidth, titleHeight + rowHeight};
}

TRect TCalendarLayout::DayName(int column) const
{
    const std::int32_t left = margin + column * columnWidth;
    return {left, titleHeight, left + columnWidth, titleHeight + rowHeight};
}

TRect TCalendarLayout::Cell(int row, int column) const
{
    const std::int32_t left = margin + column * columnWidth;
    // The extra row steps over the weekday names.
    const std::int32_t top = titleHeight + (row + 1) * rowHeight;
    return {left, top, left + columnWidth, top + rowHeight};
}

TRect TCalendarLayout::TodayButton() const
{
    // The button covers the last two cells of the seventh week, which holds only days of the next
    // month, so no day of the shown month is hidden.
    const TRect a = Cell(6, 5);
    const TRect b = Cell(6, 6);
    return {a.left, a.top, b.right, b.bottom};
}

TRect TCalendarLayout::RevertButton() const
{
    const TRect a = Cell(6, 3);
    const TRect b = Cell(6, 4);
    return {a.left, a.top, b.right, b.bottom};
}

TCalendarHit HitTest(const TCalendarLayout& l, TPoint at, const TCalendarButtons& buttons)
{
    using K = TCalendarHit::Kind;
    if (buttons.navigation) {
        // The navigation buttons lie within the title, so they are tested first; otherwise a point
        // on them would count as Title.
        if (Contains(l.PrevYearButton(), at)) return {K::PrevYear};
        if (Contains(l.PrevMonthButton(), at)) return {K::PrevMonth};
        if (Contains(l.NextMonthButton(), at)) return {K::NextMonth};
        if (Contains(l.NextYearButton(), at)) return {K::NextYear};
    }
    if (Contains(l.Title(), at)) return {K::Title};
    if (Contains(l.DayNamesRow(), at)) return {K::DayNames};
    // Today and Revert lie over day cells and so must come before the grid.
    if (buttons.today && Contains(l.TodayButton(), at)) return {K::Today};
    if (buttons.revert && Contains(l.RevertButton(), at)) return {K::Revert};
    // A box under 7 pixels wide or 9 high has no cells, and the divisions below would divide by
    // zero.
    if (l.columnWidth <= 0 || l.rowHeight <= 0) return {};
    const std::int32_t x = at.x - l.margin;
    const std::int32_t y = at.y - l.titleHeight - l.rowHeight;
    // Tested before dividing, since division rounds towards zero and an x of -1 would land in
    // column 0.
    if (x < 0 || y < 0) return {};
    const int column = x / l.columnWidth;
    const int row = y / l.rowHeight;
    // Points in the leftover pixels fall outside: in the 200-wide box, x = 199 - 2 = 197 gives
    // column 7.
    if (column >= 7 || row >= 7) return {};
    return {K::Cell, row, column};
}

}  // namespace ledclock
