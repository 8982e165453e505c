/*
 * Turns a calendar's state, options and colours into a flat list of items that a front end paints
 * in order. The order is the stacking: background first, then each button's face before the arrows
 * or text on it, so moving a push_back can hide something. The layout supplies the rectangles,
 * MonthGrid the day numbers and the options what is left out. Nothing is drawn here; text is only
 * measured, through textWidth, to choose the title's length.
 */
#include "CalendarPicture.h"

#include "CalendarMath.h"
#include "Text.h"

namespace ledclock {

namespace {

using K = TCalendarHit::Kind;

bool IsWeekendColumn(int column)
{
    return column == 0 || column == 6;  // Sunday, Saturday
}

// The middle of a rectangle's pixels, as the system's rectangles have it.
TPoint CentrePixel(const TRect& r)
{
    // Right and bottom lie just outside the rectangle, hence the -1: from 0 to 20 the pixels are 0
    // to 19 and the middle is 9.
    return TPoint{(r.left + r.right - 1) / 2, (r.top + r.bottom - 1) / 2};
}

}  // namespace

std::vector<TTriangle> TCalendarArrows::Triangles() const
{
    std::vector<TTriangle> triangles;
    const TPoint centre = CentrePixel(rect);
    // The distance from the first arrow's left end to the last one's right end, with one pixel
    // between neighbours. Two arrows of size 4 give 9, so they start 4 pixels left of the centre,
    // at x and x + 5.
    const std::int32_t span = count * size + (count - 1);
    std::int32_t x = centre.x - span / 2;
    for (int i = 0; i < count; ++i, x += size + 1) {
        const bool left = direction == TArrowDirection::Left;
        const TPoint tip = left ? TPoint{x, centre.y} : TPoint{x + size, centre.y};
        const std::int32_t back = left ? x + size : x;
        triangles.push_back({tip, TPoint{back, centre.y - size}, TPoint{back, centre.y + size}});
    }
    return triangles;
}

std::string CalendarTitle(const TCalendarLayout& layout, TDateTime date, TOvcCalDisplayOptions options,
                          const TFormatSettings& settings, const TTextWidth& textWidth)
{
    const bool year = options.Has(cdoShowYear);
    std::string full = FormatDateTime(year ? "mmmm yyyy" : "mmmm", date, settings);
    // textWidth must measure at the scale the layout is in. The short form is returned without
    // being measured, so it may still be wider than the room.
    if (textWidth(full) <= layout.TitleText(options.Has(cdoShowNavBtns)).Width()) return full;
    return FormatDateTime(year ? "mmm yyyy" : "mmm", date, settings);
}

std::vector<TCalendarItem> CalendarPicture(const TCalendarState& state, TCalendarFocus focus, const TCalendarLook& look,
                                           const TFormatSettings& settings, const TTextWidth& textWidth)
{
    const TCalendarLayout& layout = state.Layout();
    const TOvcCalDisplayOptions options = look.options;
    const TOvcCalColors& colours = look.colours;
    // A button looks sunken just while the state names it as the pressed part.
    const auto lookOf = [&state](K button) {
        return state.Pressed() == button ? TButtonLook::Sunken : TButtonLook::Raised;
    };
    std::vector<TCalendarItem> items;
    items.push_back(TCalendarFill{TRect{0, 0, layout.width, layout.height}, TSystemColour::ButtonFace});

    const bool nav = options.Has(cdoShowNavBtns);
    if (nav) {
        const TCalendarArrows arrows[] = {
            {layout.PrevYearButton(), TArrowDirection::Left, 2, look.arrowSize},
            {layout.PrevMonthButton(), TArrowDirection::Left, 1, look.arrowSize},
            {layout.NextMonthButton(), TArrowDirection::Right, 1, look.arrowSize},
            {layout.NextYearButton(), TArrowDirection::Right, 2, look.arrowSize},
        };
        // Same order as the arrows above: the loop pairs the two arrays by index to give each
        // button its rectangle.
        const K buttons[] = {K::PrevYear, K::PrevMonth, K::NextMonth, K::NextYear};
        for (int i = 0; i < 4; ++i) items.push_back(TCalendarButton{buttons[i], arrows[i].rect, lookOf(buttons[i])});
        for (const TCalendarArrows& a : arrows) items.push_back(a);
    }
    // The room for the title depends on whether the navigation buttons are there, so this must use
    // the same option as CalendarTitle does.
    items.push_back(TCalendarText{K::Title, CalendarTitle(layout, state.Date(), options, settings, textWidth),
                                  layout.TitleText(nav), colours.MonthAndYear});

    // Weekday names, Sunday first, with a sunken line at their foot.
    for (int c = 0; c < 7; ++c) {
        // Column 0 is Sunday both in shortDayNames and in the grid, so the names stand over their
        // days.
        const std::string_view name = settings.shortDayNames[static_cast<std::size_t>(c)];
        items.push_back(TCalendarText{K::DayNames, std::string(Utf8Prefix(name, kCalendarDayNameChars)),
                                      layout.DayName(c), colours.DayNames});
    }
    const TRect names = layout.DayNamesRow();
    // Both ends stay two pixels clear of the row's sides: the last pixel is right - 1, so the line
    // stops at right - 3. The highlight goes one pixel lower, just below the row, which makes the
    // pair look engraved.
    items.push_back(TCalendarLine{
        {names.left + 2, names.bottom - 1}, {names.right - 3, names.bottom - 1}, TSystemColour::ButtonShadow});
    items.push_back(
        TCalendarLine{{names.left + 2, names.bottom}, {names.right - 3, names.bottom}, TSystemColour::ButtonHighlight});

    const bool today = options.Has(cdoShowToday);
    const bool revert = options.Has(cdoShowRevert);
    const TDate shown = DecodeDateTime(state.Date()).date;
    const TMonthGrid grid = MonthGrid(shown.year, shown.month);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            // The buttons take the cells they lie over.
            const TRect place = layout.Cell(r, c);
            // No day of the shown month is lost to the buttons: with at most 6 leading cells and
            // 31 days, the last one is cell 36, in row 5, while the buttons lie in row 6.
            if ((today && Overlap(place, layout.TodayButton())) || (revert && Overlap(place, layout.RevertButton()))) {
                continue;
            }
            const TGridDay& cell = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            TColor colour;
            if (cell.monthOffset != 0) {
                // Leaves the cell as bare background.
                if (!options.Has(cdoShowInactive)) continue;
                colour = colours.InactiveDays;
            } else if (cell.day == shown.day && !options.Has(cdoHideActive)) {
                // Pressed in while the calendar has the focus.
                items.push_back(TCalendarButton{
                    K::Cell, place, focus == TCalendarFocus::Focused ? TButtonLook::Sunken : TButtonLook::Raised});
                // The selected day keeps this colour on a weekend too; with cdoHideActive it falls
                // to the branch below and is coloured like its neighbours.
                colour = colours.ActiveDay;
            } else {
                colour = IsWeekendColumn(c) ? colours.Weekend : colours.Days;
            }
            items.push_back(TCalendarText{K::Cell, std::to_string(cell.day), place, colour});
        }
    }
    const struct {
        bool shown;
        K part;
        TRect rect;
        // Refers to the strings in look, which outlives this array.
        const std::string& caption;
    } captioned[] = {{today, K::Today, layout.TodayButton(), look.todayCaption},
                     {revert, K::Revert, layout.RevertButton(), look.revertCaption}};
    for (const auto& b : captioned) {
        if (!b.shown) continue;
        items.push_back(TCalendarButton{b.part, b.rect, lookOf(b.part)});
        items.push_back(TCalendarText{b.part, b.caption, b.rect, TSystemColour::ButtonText});
    }
    return items;
}

}  // namespace ledclock
