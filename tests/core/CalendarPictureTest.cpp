/*
 * Checks the list of drawing items that CalendarPicture makes for one calendar, and the
 * arrangement of the window that stacks three of them. Most tests build a TCalendarState from a
 * date and an option set at 244 by 200, turn it into items, and look an item up by type, part and
 * rectangle, with the rectangle taken from the layout. Positions in the list count as well as
 * contents, because a button has to come before the text that lies on it. Text width comes from a
 * function passed in, which lets a test set the measured width to the pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "CalendarPicture.h"
#include "CalendarWindow.h"
#include "Fixtures.h"
#include "Text.h"

using namespace ledclock;

namespace {

using K = TCalendarHit::Kind;

TDateTime D(int y, int m, int d)
{
    return *EncodeDate(y, m, d);
}

// Gives a point to press. Halves are dropped, which still leaves the point inside a button of
// ordinary size.
TPoint CentreOf(const TRect& r)
{
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Every slot its own colour, so that a day drawn in the wrong one shows.
TOvcCalColors Distinct()
{
    return TOvcCalColors{.ActiveDay = 1, .DayNames = 2, .Days = 3, .InactiveDays = 4, .MonthAndYear = 5, .Weekend = 6};
}

// Six pixels a character: a wide font's measure, the same for every text.
int SixPerCharacter(std::string_view text)
{
    // Characters are counted, not bytes, so the eight letters of "wrzesień" measure 48 although
    // they take nine bytes.
    return 6 * static_cast<int>(Utf8Length(text));
}

TCalendarState State(TOvcCalDisplayOptions options, TDateTime date)
{
    // The buttons and the showing of neighbouring months are both derived from the options here,
    // so a picture has to be made with the same options as its state.
    return TCalendarState(MakeCalendarLayout(244, 200), CalendarButtonsOf(options), options.Has(cdoShowInactive), date);
}

// Sets only the options and colours of the look; captions and arrow size keep their defaults. A
// test that needs others fills a TCalendarLook itself and calls CalendarPicture directly.
std::vector<TCalendarItem> Picture(const TCalendarState& state, TOvcCalDisplayOptions options,
                                   TCalendarFocus focus = TCalendarFocus::Unfocused,
                                   const TFormatSettings& settings = EnglishUS())
{
    TCalendarLook look;
    look.options = options;
    look.colours = Distinct();
    return CalendarPicture(state, focus, look, settings, SixPerCharacter);
}

template <class TItem>
std::vector<TItem> ItemsOf(const std::vector<TCalendarItem>& items)
{
    // Copies the matches in list order, so a caller may compare them by index and may pass a
    // temporary list.
    std::vector<TItem> found;
    for (const TCalendarItem& item : items) {
        if (const auto* i = std::get_if<TItem>(&item)) found.push_back(*i);
    }
    return found;
}

// Where in the list the first item of this type and part on this rectangle lies.
template <class TItem>
std::optional<std::size_t> IndexOf(const std::vector<TCalendarItem>& items, K part, const TRect& rect)
{
    // A button and its caption share part and rectangle and differ only in type, so all three are
    // compared. The result is an index, not a pointer, because the tests also ask which of two
    // items comes first.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* item = std::get_if<TItem>(&items[i]);
        if (item && item->part == part && item->rect == rect) return i;
    }
    return std::nullopt;
}

const TCalendarText* TextAt(const std::vector<TCalendarItem>& items, const TRect& rect)
{
    const std::optional<std::size_t> i = IndexOf<TCalendarText>(items, K::Cell, rect);
    // The pointer leads into the caller's list and holds only while that list lives unchanged.
    // Null means that the cell shows no number.
    return i ? &std::get<TCalendarText>(items[*i]) : nullptr;
}

// cdoHideActive is left out, so pictures made with this set still mark the selected day with a
// button.
const TOvcCalDisplayOptions kAll =
    cdoShortNames | cdoShowYear | cdoShowInactive | cdoShowRevert | cdoShowToday | cdoShowNavBtns;

}  // namespace

TEST(CalendarPicture, OptionsAsASet)
{
    const TOvcCalDisplayOptions some = cdoShowToday | cdoShowNavBtns;
    EXPECT_TRUE(some.Has(cdoShowToday));
    EXPECT_TRUE(some.Has(cdoShowNavBtns));
    EXPECT_FALSE(some.Has(cdoShowRevert));
    EXPECT_FALSE(TOvcCalDisplayOptions{}.Has(cdoShortNames));
    // Sets are equal by content, whatever order their options were joined in.
    EXPECT_EQ(some | cdoShowRevert, cdoShowRevert | cdoShowToday | cdoShowNavBtns);
    // Three options bring up buttons, one group each. cdoHideActive and cdoShowInactive are mixed
    // into two rows to show that they add none.
    const struct {
        TOvcCalDisplayOptions options;
        bool navigation, today, revert;
    } rows[] = {
        {cdoShowNavBtns, true, false, false},
        {cdoShowToday | cdoHideActive, false, true, false},
        {cdoShowRevert | cdoShowInactive, false, false, true},
        {kAll, true, true, true},
    };
    for (const auto& r : rows) {
        const TCalendarButtons b = CalendarButtonsOf(r.options);
        EXPECT_EQ(b.navigation, r.navigation);
        EXPECT_EQ(b.today, r.today);
        EXPECT_EQ(b.revert, r.revert);
    }
}

TEST(CalendarPicture, TitleFallsBackToTheShortMonthWhenTooWide)
{
    // At 244x200 the room between the buttons is 150 pixels wide, 238 without them.
    const TCalendarLayout layout = MakeCalendarLayout(244, 200);
    // The widths in the table are chosen around 150 and 238, so the rows mean nothing unless these
    // hold; hence the assertions that end the test.
    ASSERT_EQ(layout.TitleText(true).Width(), 150);
    ASSERT_EQ(layout.TitleText(false).Width(), 238);
    const struct {
        TOvcCalDisplayOptions options;
        bool polish;
        // A title exactly as wide as the room still fits, and one pixel more brings the short
        // month: 150 gives "September 2013", 151 gives "Sep 2013". The year depends on the option
        // alone and is not dropped for lack of room.
        int fullWidth;  // what the full title measures
        const char* title;
    } rows[] = {
        {cdoShowYear | cdoShowNavBtns, false, 149, "September 2013"},
        {cdoShowYear | cdoShowNavBtns, false, 150, "September 2013"},  // just fits
        {cdoShowYear | cdoShowNavBtns, false, 151, "Sep 2013"},
        {cdoShowNavBtns, false, 151, "Sep"},
        {cdoShowYear, false, 238, "September 2013"},  // no buttons: the whole row
        {cdoShowYear, false, 239, "Sep 2013"},
        {cdoShowYear | cdoShowNavBtns, true, 150, "wrzesie\xC5\x84 2013"},
        {cdoShowYear | cdoShowNavBtns, true, 151, "wrz 2013"},
    };
    for (const auto& r : rows) {
        const TFormatSettings settings = r.polish ? Polish() : EnglishUS();
        std::string measured;
        // Reports the row's width for whatever text it is given and remembers the last one asked
        // about.
        const TTextWidth width = [&](std::string_view text) {
            measured = text;
            return r.fullWidth;
        };
        EXPECT_EQ(CalendarTitle(layout, D(2013, 9, 10), r.options, settings, width), r.title)
            << r.fullWidth << (r.polish ? " pl" : " en");
        // The last text measured must be the full title, also in the rows where the short one is
        // returned. Measuring the short title afterwards would overwrite the string and fail here.
        EXPECT_EQ(measured, FormatDateTime(r.options.Has(cdoShowYear) ? "mmmm yyyy" : "mmmm", D(2013, 9, 10), settings))
            << "the full title is the one measured";

        // The picture shows the same title, in its colour, on the room between the buttons.
        TCalendarLook look;
        look.options = r.options;
        // This call goes through the same width function and may overwrite the remembered text, so
        // the check of that text has to come before it.
        const auto items =
            CalendarPicture(State(r.options, D(2013, 9, 10)), TCalendarFocus::Unfocused, look, settings, width);
        const auto i = IndexOf<TCalendarText>(items, K::Title, layout.TitleText(r.options.Has(cdoShowNavBtns)));
        ASSERT_TRUE(i.has_value());
        EXPECT_EQ(std::get<TCalendarText>(items[*i]).text, r.title);
        // The look's colours were not set in this test, so blue is the default ink of the title.
        EXPECT_EQ(std::get<TCalendarText>(items[*i]).ink, TCalendarInk{clBlue});
    }
}

TEST(CalendarPicture, DayNamesCutToThreeCharactersSundayFirst)
{
    TFormatSettings longPolish = Polish();
    // With full names in the short slots the cut has to come from the calendar itself: "piątek"
    // becomes "pią", three characters in four bytes.
    longPolish.shortDayNames = longPolish.longDayNames;  // a locale whose short names are long
    const struct {
        TFormatSettings settings;
        std::array<const char*, 7> names;
    } rows[] = {
        {EnglishUS(), {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {Polish(), {"nie", "pon", "wt.", "\xC5\x9Br.", "czw", "pt.", "sob"}},
        {longPolish, {"nie", "pon", "wto", "\xC5\x9Bro", "czw", "pi\xC4\x85", "sob"}},
    };
    for (const auto& r : rows) {
        const TCalendarState state = State(kAll, D(2013, 1, 16));
        const auto items = Picture(state, kAll, TCalendarFocus::Unfocused, r.settings);
        for (int c = 0; c < 7; ++c) {
            // Column 0 must hold Sunday, so the expected names begin with "Sun" and "nie" although
            // a Polish week is usually written from Monday.
            const auto i = IndexOf<TCalendarText>(items, K::DayNames, state.Layout().DayName(c));
            ASSERT_TRUE(i.has_value()) << c;
            const TCalendarText& name = std::get<TCalendarText>(items[*i]);
            EXPECT_EQ(name.text, r.names[static_cast<std::size_t>(c)]) << c;
            // A cut after three bytes would split a two-byte letter: in "piątek" the third byte is
            // only the first half of "ą".
            EXPECT_TRUE(IsValidUtf8(name.text)) << c;
            EXPECT_EQ(name.ink, TCalendarInk{Distinct().DayNames});
        }
    }
}

TEST(CalendarPicture, TheButtonsTakeTheCellsUnderThem)
{
    // January 2013's last week row holds 10-16 February; which of its cells show a number.
    const struct {
        TOvcCalDisplayOptions options;
        // The Today button takes columns 5 and 6, the Revert button columns 3 and 4, and both
        // together leave 10, 11 and 12 February. Without cdoShowInactive the whole row is empty,
        // since it holds no day of January.
        std::array<bool, 7> drawn;
    } rows[] = {
        {cdoShowInactive, {true, true, true, true, true, true, true}},
        {cdoShowInactive | cdoShowToday, {true, true, true, true, true, false, false}},
        {cdoShowInactive | cdoShowRevert, {true, true, true, false, false, true, true}},
        {cdoShowInactive | cdoShowToday | cdoShowRevert, {true, true, true, false, false, false, false}},
        {cdoShowToday | cdoShowRevert, {false, false, false, false, false, false, false}},
    };
    for (const auto& r : rows) {
        // The 16th lies in row 2, well away from the last row, so the selected day's own button
        // does not enter into these checks.
        const TCalendarState state = State(r.options, D(2013, 1, 16));
        const TCalendarLayout& l = state.Layout();
        const auto items = Picture(state, r.options);
        for (int c = 0; c < 7; ++c) {
            const TCalendarText* text = TextAt(items, l.Cell(6, c));
            EXPECT_EQ(text != nullptr, r.drawn[static_cast<std::size_t>(c)]) << "column " << c;
            if (text) {
                // January starts in column 2, so 1 February has index 2 + 31 = 33, and index 42,
                // the start of row 6, is the 10th.
                EXPECT_EQ(text->text, std::to_string(10 + c));
            }
        }
        const struct {
            bool shown;
            K part;
            TRect rect;
            const char* caption;
        } buttons[] = {{r.options.Has(cdoShowToday), K::Today, l.TodayButton(), "Today"},
                       {r.options.Has(cdoShowRevert), K::Revert, l.RevertButton(), "Revert"}};
        for (const auto& b : buttons) {
            const auto button = IndexOf<TCalendarButton>(items, b.part, b.rect);
            const auto caption = IndexOf<TCalendarText>(items, b.part, b.rect);
            EXPECT_EQ(button.has_value(), b.shown) << b.caption;
            ASSERT_EQ(caption.has_value(), b.shown) << b.caption;
            // A button that is not shown has no position to compare and no caption to read, so the
            // optionals below must not be dereferenced.
            if (!b.shown) continue;
            EXPECT_LT(*button, *caption) << "the caption on the button";
            EXPECT_EQ(std::get<TCalendarText>(items[*caption]).text, b.caption);
            // The captions take the system's button text colour and not one of the six calendar
            // colours.
            EXPECT_EQ(std::get<TCalendarText>(items[*caption]).ink, TCalendarInk{TSystemColour::ButtonText});
        }
    }
}

TEST(CalendarPicture, CaptionsAreTheCallers)
{
    // The look is filled here because the Picture helper leaves the captions at their defaults.
    // The Polish caption also shows that text beyond ASCII passes through unchanged.
    TCalendarLook look;
    look.options = kAll;
    look.todayCaption = "Dzi\xC5\x9B";
    look.revertCaption = "Cofnij";
    const TCalendarState state = State(kAll, D(2013, 1, 16));
    const auto items = CalendarPicture(state, TCalendarFocus::Unfocused, look, EnglishUS(), SixPerCharacter);
    const auto today = IndexOf<TCalendarText>(items, K::Today, state.Layout().TodayButton());
    const auto revert = IndexOf<TCalendarText>(items, K::Revert, state.Layout().RevertButton());
    ASSERT_TRUE(today && revert);
    EXPECT_EQ(std::get<TCalendarText>(items[*today]).text, look.todayCaption);
    EXPECT_EQ(std::get<TCalendarText>(items[*revert]).text, look.revertCaption);
}

TEST(CalendarPicture, DayColours)
{
    // 16 January 2013, a Wednesday, selected. January 2013 begins on a Tuesday: the first
    // row is 30, 31 December, 1-5 January; the 16th lies in row 2, column 3; row 4 ends
    // with 1 and 2 February.
    const TOvcCalColors colours = Distinct();
    const TCalendarFocus off = TCalendarFocus::Unfocused, on = TCalendarFocus::Focused;
    // With cdoHideActive the selected day loses its button and its special colour and is drawn
    // like its neighbours: the 16th as a weekday, the 19th as a weekend day.
    const TOvcCalDisplayOptions shown = cdoShowInactive, hidden = cdoHideActive | cdoShowInactive;
    const auto raised = TButtonLook::Raised, sunken = TButtonLook::Sunken;
    const struct {
        const char* what;
        TDateTime date;
        TOvcCalDisplayOptions options;
        TCalendarFocus focus;
        int row, column;
        // The cases are ranked. A selected day takes ActiveDay even on a Sunday, and a day of
        // another month takes InactiveDays even on a Saturday. Only then does the column decide
        // between Weekend and Days. Focus changes nothing but the button, from raised to sunken.
        std::optional<TColor> colour;  // none: no number drawn
        std::optional<TButtonLook> button;
    } rows[] = {
        {"selected, no focus", D(2013, 1, 16), shown, off, 2, 3, colours.ActiveDay, raised},
        {"selected, focus", D(2013, 1, 16), shown, on, 2, 3, colours.ActiveDay, sunken},
        {"selected, hidden", D(2013, 1, 16), hidden, on, 2, 3, colours.Days, std::nullopt},
        {"selected Saturday, hidden", D(2013, 1, 19), hidden, off, 2, 6, colours.Weekend, std::nullopt},
        {"selected Sunday", D(2013, 1, 20), shown, off, 3, 0, colours.ActiveDay, raised},
        {"Thursday", D(2013, 1, 16), shown, off, 2, 4, colours.Days, std::nullopt},
        {"Monday", D(2013, 1, 16), shown, off, 1, 1, colours.Days, std::nullopt},
        {"Saturday", D(2013, 1, 16), shown, off, 2, 6, colours.Weekend, std::nullopt},
        {"Sunday", D(2013, 1, 16), shown, off, 3, 0, colours.Weekend, std::nullopt},
        {"30 December", D(2013, 1, 16), shown, off, 0, 0, colours.InactiveDays, std::nullopt},
        {"9 February, a Saturday", D(2013, 1, 16), shown, off, 5, 6, colours.InactiveDays, std::nullopt},
        {"30 December without inactive days", D(2013, 1, 16), cdoShowNavBtns, off, 0, 0, std::nullopt, std::nullopt},
        {"2 February without inactive days", D(2013, 1, 16), cdoHideActive, off, 4, 6, std::nullopt, std::nullopt},
        {"the 31st, the last in its month", D(2013, 1, 31), cdoShowNavBtns, off, 4, 4, colours.ActiveDay, raised},
    };
    for (const auto& r : rows) {
        const TCalendarState state = State(r.options, r.date);
        const TRect cell = state.Layout().Cell(r.row, r.column);
        const auto items = Picture(state, r.options, r.focus);
        const auto text = IndexOf<TCalendarText>(items, K::Cell, cell);
        // Stops the test on a mismatch, so that the text and the row's colour are either both
        // present or both absent in the lines that read them.
        ASSERT_EQ(text.has_value(), r.colour.has_value()) << r.what;
        if (text) {
            EXPECT_EQ(std::get<TCalendarText>(items[*text]).ink, TCalendarInk{*r.colour}) << r.what;
        }
        const auto button = IndexOf<TCalendarButton>(items, K::Cell, cell);
        ASSERT_EQ(button.has_value(), r.button.has_value()) << r.what;
        // In the table every row with a button also has a colour, so past this point the text
        // index is present too.
        if (!button) continue;
        EXPECT_EQ(std::get<TCalendarButton>(items[*button]).look, *r.button) << r.what;
        EXPECT_LT(*button, *text) << r.what << ": the number on the button";
        // Other buttons may be in the list, such as the navigation buttons of the last row, so
        // only those whose part is a cell are counted.
        const auto buttons = ItemsOf<TCalendarButton>(items);
        EXPECT_EQ(
            std::count_if(buttons.begin(), buttons.end(), [](const TCalendarButton& b) { return b.part == K::Cell; }),
            1)
            << r.what << ": one day marked";
    }
}

TEST(CalendarPicture, APressedButtonIsSunken)
{
    const TCalendarLayout layout = MakeCalendarLayout(244, 200);
    const struct {
        K part;
        TRect rect;
    } buttons[] = {
        {K::PrevYear, layout.PrevYearButton()},   {K::PrevMonth, layout.PrevMonthButton()},
        {K::NextMonth, layout.NextMonthButton()}, {K::NextYear, layout.NextYearButton()},
        {K::Today, layout.TodayButton()},         {K::Revert, layout.RevertButton()},
    };
    // The empty first entry is the case with nothing pressed, where all six buttons must be
    // raised.
    const std::optional<K> pressedRows[] = {std::nullopt, K::PrevYear, K::PrevMonth, K::NextMonth,
                                            K::NextYear,  K::Today,    K::Revert};
    for (const std::optional<K>& pressed : pressedRows) {
        // A new state for each round keeps a press from carrying over into the next one.
        TCalendarState state = State(kAll, D(2013, 1, 16));
        for (const auto& b : buttons) {
            // An empty optional equals no part, so in the first round nothing is pressed. In the
            // others the press goes through the state's own hit test at the middle of the button.
            if (pressed == b.part) state.LeftPress(CentreOf(b.rect));
        }
        // Confirms that the press landed on the intended button before the picture is judged by
        // it.
        ASSERT_EQ(state.Pressed(), pressed.value_or(K::None));
        // With focus the selected day's button is sunken as well, but its part is a cell and the
        // loop below does not look at it.
        const auto items = Picture(state, kAll, TCalendarFocus::Focused);
        for (const auto& b : buttons) {
            const auto i = IndexOf<TCalendarButton>(items, b.part, b.rect);
            ASSERT_TRUE(i.has_value()) << static_cast<int>(b.part);
            EXPECT_EQ(std::get<TCalendarButton>(items[*i]).look,
                      pressed == b.part ? TButtonLook::Sunken : TButtonLook::Raised)
                << static_cast<int>(b.part) << " with " << static_cast<int>(pressed.value_or(K::None)) << " pressed";
        }
    }
}

TEST(CalendarPicture, NavigationButtonsAndArrowsOnlyWithTheOption)
{
    const struct {
        TOvcCalDisplayOptions options;
        std::size_t buttons, arrows;
    } rows[] = {{cdoShowYear, 1, 0}, {cdoShowYear | cdoShowNavBtns, 5, 4}, {kAll, 7, 4}};
    // The selected day always accounts for one button here, because none of the sets has
    // cdoHideActive. The four navigation buttons make five, and Today and Revert make seven; only
    // the navigation buttons carry arrows.
    for (const auto& r : rows) {
        const auto items = Picture(State(r.options, D(2013, 1, 16)), r.options);
        EXPECT_EQ(ItemsOf<TCalendarButton>(items).size(), r.buttons) << "with the selected day's";
        EXPECT_EQ(ItemsOf<TCalendarArrows>(items).size(), r.arrows);
        const TCalendarItem background = TCalendarFill{TRect{0, 0, 244, 200}, TSystemColour::ButtonFace};
        // The fill covers the full 244 by 200, so anything listed before it would be painted over.
        EXPECT_EQ(items.front(), background) << "the background first";
    }
}

TEST(CalendarPicture, ArrowsPointAwayFromTheTitleCentredOnTheirButtons)
{
    const TCalendarLayout layout = MakeCalendarLayout(244, 200);
    const struct {
        TRect rect;
        TArrowDirection direction;
        // A year button carries two triangles, a month button one.
        int count;
    } rows[] = {{layout.PrevYearButton(), TArrowDirection::Left, 2},
                {layout.PrevMonthButton(), TArrowDirection::Left, 1},
                {layout.NextMonthButton(), TArrowDirection::Right, 1},
                {layout.NextYearButton(), TArrowDirection::Right, 2}};
    for (const std::int32_t size : {4, 6, 8}) {  // 100 %, 150 %, 200 %
        TCalendarLook look;
        look.options = cdoShowNavBtns;
        look.arrowSize = size;
        const auto items = CalendarPicture(State(cdoShowNavBtns, D(2013, 1, 16)), TCalendarFocus::Unfocused, look,
                                           EnglishUS(), SixPerCharacter);
        const auto arrows = ItemsOf<TCalendarArrows>(items);
        // The loop below pairs arrows with table rows by index, so there must be exactly four,
        // listed from left to right.
        ASSERT_EQ(arrows.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const TCalendarArrows& a = arrows[i];
            EXPECT_EQ(a.rect, rows[i].rect);
            EXPECT_EQ(a.direction, rows[i].direction);
            EXPECT_EQ(a.colour, TSystemColour::ButtonText);
            const std::vector<TTriangle> triangles = a.Triangles();
            ASSERT_EQ(static_cast<int>(triangles.size()), rows[i].count);
            // The bounds start inside out, each at the opposite edge of the button, so that the
            // triangles' points pull them into place.
            std::int32_t left = a.rect.right, right = a.rect.left, top = a.rect.bottom, bottom = a.rect.top;
            for (const TTriangle& t : triangles) {
                // The points come in a fixed order: the tip, then the upper and the lower end of
                // the back. For size 4 the back is 8 pixels high and the tip 4 pixels away from
                // it.
                const TPoint tip = t[0];
                EXPECT_EQ(t[1].x, t[2].x) << "an upright back";
                EXPECT_EQ(tip.x - t[1].x, a.direction == TArrowDirection::Left ? -size : size);
                EXPECT_EQ(t[2].y - t[1].y, 2 * size);
                // Both sides are doubled, so no half is lost in an integer division.
                EXPECT_EQ(tip.y * 2, t[1].y + t[2].y) << "the tip halfway up";
                for (const TPoint& p : t) {
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                    top = std::min(top, p.y);
                    bottom = std::max(bottom, p.y);
                }
            }
            // Within a pixel of the button's centre, on the button.
            EXPECT_LE(std::abs((left + right) - (a.rect.left + a.rect.right - 1)), 2) << i << " at " << size;
            // Sums of two edges stand for twice the centre, so a difference of 1 is half a pixel.
            // The button's last row is bottom - 1, because the bottom edge itself lies outside the
            // rectangle.
            EXPECT_LE(std::abs((top + bottom) - (a.rect.top + a.rect.bottom - 1)), 1) << i << " at " << size;
            // Two opposite corners of the bounding box are enough: if both lie on the button, so
            // does every triangle between them.
            EXPECT_TRUE(Contains(a.rect, TPoint{left, top}) && Contains(a.rect, TPoint{right, bottom}));
        }
    }
}

TEST(CalendarPicture, SunkenRuleUnderTheDayNames)
{
    const TCalendarState state = State(kAll, D(2013, 1, 16));
    const TRect names = state.Layout().DayNamesRow();
    const auto lines = ItemsOf<TCalendarLine>(Picture(state, kAll));
    // Exactly two lines, even with every button shown; the first is the shadow, the second the
    // highlight.
    ASSERT_EQ(lines.size(), 2u);
    // The shadow lies on the last pixel row of the day names and the highlight directly below,
    // already outside that row. Both start two pixels in from the left, and right - 3 is likewise
    // two pixels in from the last column.
    EXPECT_EQ(lines[0], (TCalendarLine{{names.left + 2, names.bottom - 1},
                                       {names.right - 3, names.bottom - 1},
                                       TSystemColour::ButtonShadow}));
    EXPECT_EQ(lines[1],
              (TCalendarLine{
                  {names.left + 2, names.bottom}, {names.right - 3, names.bottom}, TSystemColour::ButtonHighlight}));
}

TEST(CalendarWindow, ThreeCalendarsStackedTopToBottom)
{
    // The slots tile the window: each field once, one under another.
    std::int32_t top = 0;
    std::vector<int> fields;
    for (std::size_t i = 0; i < kCalendarSlots.size(); ++i) {
        const TRect r = CalendarSlotRect(i, kCalendarWindowWidth, kCalendarMonthHeight);
        // Each slot has to begin where the one before it ended, which leaves neither a gap nor an
        // overlap.
        EXPECT_EQ(r, (TRect{0, top, kCalendarWindowWidth, top + kCalendarMonthHeight}));
        top = r.bottom;
        fields.push_back(kCalendarSlots[i].field);
    }
    EXPECT_EQ(top, kCalendarWindowHeight);
    // The slot is computed from the sizes passed in, not from the constants: slot 2 at height 400
    // starts at 2 * 400 = 800.
    EXPECT_EQ(CalendarSlotRect(2, 488, 400), (TRect{0, 800, 488, 1200})) << "at 200 %";
    // The slots need not be in field order, so the numbers are sorted before the check that 1, 2
    // and 3 each occur once.
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, (std::vector<int>{1, 2, 3}));

    // Top, middle, bottom: the month before, now, the month after.
    const TCalendarWindowDates dates = CalendarWindowDates(D(2013, 1, 15) + 0.6);
    // The neighbouring calendars stand on the first of their month at midnight, while the middle
    // one keeps the full date and time, here 14:24. Going back from January also crosses into
    // 2012.
    const TDateTime expected[] = {D(2012, 12, 1), D(2013, 1, 15) + 0.6, D(2013, 2, 1)};
    for (std::size_t i = 0; i < kCalendarSlots.size(); ++i) {
        EXPECT_DOUBLE_EQ(CalendarDate(dates, kCalendarSlots[i].month), expected[i]) << i;
    }
    // Only the middle one shows the months beside and the Today and Revert buttons.
    for (std::size_t i = 0; i < kCalendarSlots.size(); ++i) {
        const TOvcCalDisplayOptions o = kCalendarSlots[i].options;
        EXPECT_EQ(o.Has(cdoShowToday) && o.Has(cdoShowRevert) && o.Has(cdoShowInactive), i == 1) << i;
        EXPECT_TRUE(o.Has(cdoShowNavBtns) && o.Has(cdoShowYear) && !o.Has(cdoHideActive)) << i;
    }
}

TEST(CalendarWindow, TabGoesRoundTopBottomMiddle)
{
    // The field numbers are read from the slots, so the test depends on the places in the window
    // and not on the numbering.
    const int top = kCalendarSlots[0].field, middle = kCalendarSlots[1].field, bottom = kCalendarSlots[2].field;
    EXPECT_EQ(kCalendarFocusOrder[0], top) << "the top one first";
    // Stepping forward goes top, bottom, middle and then wraps to the top. Stepping by -1 must
    // undo each of these steps, including the wrap.
    const struct {
        int from, next, previous;
    } rows[] = {{top, bottom, middle}, {bottom, middle, top}, {middle, top, bottom}};
    for (const auto& r : rows) {
        EXPECT_EQ(CalendarFocusNeighbour(r.from, 1), r.next) << r.from;
        EXPECT_EQ(CalendarFocusNeighbour(r.from, -1), r.previous) << r.from;
    }
}
