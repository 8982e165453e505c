#pragma once
#include <array>
#include <optional>

#include "CalendarLayout.h"
#include "CalendarMath.h"
#include "DateTime.h"

namespace ledclock {

// The keys a month calendar answers, whatever the platform calls them.
enum class TCalendarKey {
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
    Up,
    Down,
    Minus,
    Plus,
    Backspace,
    Z,
    Escape,
    Other
};

// The modifiers held with a key: none or Shift alone count as plain.
enum class TKeyModifiers { Plain, Ctrl, Alt, Other };
TKeyModifiers KeyModifiersOf(bool shift, bool ctrl, bool alt, bool meta);

// What a key or a button does to a calendar's date.
struct TCalendarCommand {
    enum class Kind { None, Move, Today, Revert };
    Kind kind = Kind::None;
    TCalendarMove move = TCalendarMove::NextDay;  // for Move
    friend bool operator==(const TCalendarCommand&, const TCalendarCommand&) = default;
};

TCalendarCommand CalendarKeyCommand(TCalendarKey key, TKeyModifiers modifiers);
// The command of a button released over itself (None for what is not a button).
TCalendarCommand CalendarButtonCommand(TCalendarHit::Kind button);

// One wheel notch, as mice report it.
inline constexpr int kWheelNotch = 120;

// The state of one month calendar: its date, the date Revert goes back to (the date
// when the calendar last got the focus), the button held down and the wheel turned
// short of a notch. Every method that takes a point takes it in the calendar's own
// coordinates and returns whether the date changed.
class TCalendarState {
public:
    TCalendarState(const TCalendarLayout& layout, TCalendarButtons buttons, bool showInactive, TDateTime date);

    TDateTime Date() const { return FDate; }
    TDateTime RevertDate() const { return FRevertDate; }
    // Sets the date; an equal value (time of day included) changes nothing.
    bool SetDate(TDateTime value);
    // The same month as before (so that only the old and new day cells need drawing).
    static bool SameMonth(TDateTime a, TDateTime b);

    void SetLayout(const TCalendarLayout& layout) { FLayout = layout; }
    const TCalendarLayout& Layout() const { return FLayout; }
    void SetButtons(TCalendarButtons buttons, bool showInactive);
    const TCalendarButtons& Buttons() const { return FButtons; }
    bool ShowInactive() const { return FShowInactive; }
    TCalendarHit HitAt(TPoint at) const { return HitTest(FLayout, at, FButtons); }
    // The button held down (None when none).
    TCalendarHit::Kind Pressed() const { return FPressed.kind; }

    bool Key(TCalendarKey key, TKeyModifiers modifiers, TDateTime now);
    bool Apply(const TCalendarCommand& command, TDateTime now);
    // The left button pressed: a day cell takes its date at once (one of the months
    // beside only when they are shown), a button is held until released.
    bool LeftPress(TPoint at);
    // The left button released: a held button acts when released over itself.
    bool LeftRelease(TPoint at, TDateTime now);
    // delta as mice report it, 120 a notch, positive away from the user: each whole notch
    // goes a month back (away) or forward (towards).
    bool Wheel(int delta);
    void FocusIn() { FRevertDate = FDate; }

    // The grid cell the date lies in.
    static TGridCell CellOf(TDateTime date);

private:
    TCalendarLayout FLayout;
    TCalendarButtons FButtons;
    bool FShowInactive = true;
    TDateTime FDate = 0;
    TDateTime FRevertDate = 0;
    TCalendarHit FPressed;
    int FWheelDelta = 0;
};

// The dates of the calendar window's three months when it opens at now: the month
// before and the month after, each at its first day's midnight, and now itself.
struct TCalendarWindowDates {
    TDateTime previous = 0;
    TDateTime current = 0;
    TDateTime next = 0;
};
TCalendarWindowDates CalendarWindowDates(TDateTime now);

}  // namespace ledclock
