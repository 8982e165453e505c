#pragma once
#include <cstdint>

#include "Geometry.h"

namespace ledclock {

// The calendar window: its client area holds three month calendars one under another,
// each as wide as the window, their text this many pixels high.
inline constexpr std::int32_t kCalendarWindowWidth = 244;
inline constexpr std::int32_t kCalendarMonthHeight = 200;
inline constexpr std::int32_t kCalendarWindowHeight = 3 * kCalendarMonthHeight;
inline constexpr std::int32_t kCalendarFontPixels = 11;
// The arrows of the navigation buttons: each this many pixels from tip to back.
inline constexpr std::int32_t kCalendarArrowSize = 4;
// The month list a right click on the title opens: this many months either side.
inline constexpr int kCalendarMonthsAround = 3;

// Where the parts of a month calendar lie: a title row, a row of weekday names and
// seven week rows of seven cells.
struct TCalendarLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t margin = 0;  // left of the first column
    std::int32_t columnWidth = 0;
    std::int32_t rowHeight = 0;
    std::int32_t titleHeight = 0;

    TRect Title() const;
    TRect PrevYearButton() const;
    TRect PrevMonthButton() const;
    TRect NextMonthButton() const;
    TRect NextYearButton() const;
    // The room for the month and year between the buttons.
    TRect TitleText(bool navButtons) const;
    TRect DayName(int column) const;
    TRect DayNamesRow() const;
    TRect Cell(int row, int column) const;
    // Two columns each, at the right end of the last week row.
    TRect TodayButton() const;
    TRect RevertButton() const;
};

TCalendarLayout MakeCalendarLayout(std::int32_t width, std::int32_t height);

struct TCalendarHit {
    enum class Kind { None, PrevYear, PrevMonth, NextMonth, NextYear, Title, DayNames, Cell, Today, Revert };
    Kind kind = Kind::None;
    int row = 0;
    int column = 0;
    friend bool operator==(const TCalendarHit&, const TCalendarHit&) = default;
};

// What lies at a point, given which buttons are shown.
// The buttons a calendar shows.
struct TCalendarButtons {
    bool navigation = false;  // the four arrows beside the title
    bool today = false;
    bool revert = false;
};
TCalendarHit HitTest(const TCalendarLayout& layout, TPoint at, const TCalendarButtons& buttons);

}  // namespace ledclock
