#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "CalendarColours.h"
#include "CalendarInput.h"
#include "CalendarOptions.h"
#include "DateFormat.h"

namespace ledclock {

// The colours a calendar takes from the system's palette; each front end resolves them.
enum class TSystemColour { ButtonFace, ButtonText, ButtonShadow, ButtonHighlight };
// A colour of the calendar's own, or one of the system's.
using TCalendarInk = std::variant<TColor, TSystemColour>;

// A month calendar's picture is a list of items painted in order, each over the ones
// before. Parts are named as the calendar's hit test names them.
struct TCalendarFill {
    TRect rect;
    TSystemColour colour = TSystemColour::ButtonFace;
    friend bool operator==(const TCalendarFill&, const TCalendarFill&) = default;
};

enum class TButtonLook { Raised, Sunken };

// A push button's face and edges in the system's button colours.
struct TCalendarButton {
    TCalendarHit::Kind part = TCalendarHit::Kind::None;  // Cell for the selected day
    TRect rect;
    TButtonLook look = TButtonLook::Raised;
    friend bool operator==(const TCalendarButton&, const TCalendarButton&) = default;
};

enum class TArrowDirection { Left, Right };
using TTriangle = std::array<TPoint, 3>;

// count arrows side by side, centred on rect, each size pixels from tip to back.
struct TCalendarArrows {
    TRect rect;
    TArrowDirection direction = TArrowDirection::Left;
    int count = 1;
    std::int32_t size = 0;
    TSystemColour colour = TSystemColour::ButtonText;
    std::vector<TTriangle> Triangles() const;
    friend bool operator==(const TCalendarArrows&, const TCalendarArrows&) = default;
};

// One line of text centred on rect.
struct TCalendarText {
    TCalendarHit::Kind part = TCalendarHit::Kind::None;
    std::string text;
    TRect rect;
    TCalendarInk ink;
    friend bool operator==(const TCalendarText&, const TCalendarText&) = default;
};

// A line one pixel wide; both ends are drawn.
struct TCalendarLine {
    TPoint from;
    TPoint to;
    TSystemColour colour = TSystemColour::ButtonShadow;
    friend bool operator==(const TCalendarLine&, const TCalendarLine&) = default;
};

using TCalendarItem = std::variant<TCalendarFill, TCalendarButton, TCalendarArrows, TCalendarText, TCalendarLine>;

// A text's width in pixels in the calendar's font.
using TTextWidth = std::function<int(std::string_view)>;

enum class TCalendarFocus { Unfocused, Focused };

// How a calendar is drawn, besides its state and the locale's names.
struct TCalendarLook {
    TOvcCalDisplayOptions options = kOvcCalDefaultOptions;
    TOvcCalColors colours;
    std::string todayCaption = "Today";
    std::string revertCaption = "Revert";
    std::int32_t arrowSize = kCalendarArrowSize;  // at the scale the layout is in
};

// Each weekday name is cut to this many characters.
inline constexpr std::size_t kCalendarDayNameChars = 3;

// The title: the month's full name (and the year with cdoShowYear), or its short name
// when the full one is wider than the room between the buttons.
std::string CalendarTitle(const TCalendarLayout& layout, TDateTime date, TOvcCalDisplayOptions options,
                          const TFormatSettings& settings, const TTextWidth& textWidth);

// Everything a calendar shows for its state, in the order it is painted.
std::vector<TCalendarItem> CalendarPicture(const TCalendarState& state, TCalendarFocus focus, const TCalendarLook& look,
                                           const TFormatSettings& settings, const TTextWidth& textWidth);

}  // namespace ledclock
