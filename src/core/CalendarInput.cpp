/*
 * Turns keys, clicks and wheel turns into changes of one calendar's date. Keys and buttons are
 * first mapped to a command that Apply carries out, while day clicks and the wheel set the date
 * directly. Changes after construction go through SetDate, which tells whether the value differs.
 * A button takes two calls: LeftPress stores what was hit, and LeftRelease compares it with what
 * lies under the pointer and forgets it.
 */
#include "CalendarInput.h"

#include <cmath>

namespace ledclock {

namespace {

struct TKeyBinding {
    TCalendarKey key;
    TKeyModifiers modifiers;
    TCalendarCommand command;
};

constexpr TCalendarCommand MoveBy(TCalendarMove move)
{
    return TCalendarCommand{TCalendarCommand::Kind::Move, move};
}
constexpr TCalendarCommand kToday{TCalendarCommand::Kind::Today};
constexpr TCalendarCommand kRevert{TCalendarCommand::Kind::Revert};

using K = TCalendarKey;
using M = TKeyModifiers;
// Each pair of key and modifiers appears once, so the order of the rows does not matter; a pair
// not listed gives the None command.
constexpr TKeyBinding kKeyBindings[] = {
    {K::PageUp, M::Plain, MoveBy(TCalendarMove::PrevMonth)},
    {K::PageUp, M::Ctrl, MoveBy(TCalendarMove::PrevYear)},
    {K::PageDown, M::Plain, MoveBy(TCalendarMove::NextMonth)},
    {K::PageDown, M::Ctrl, MoveBy(TCalendarMove::NextYear)},
    {K::Home, M::Plain, MoveBy(TCalendarMove::FirstOfMonth)},
    {K::Home, M::Ctrl, MoveBy(TCalendarMove::FirstOfYear)},
    {K::End, M::Plain, MoveBy(TCalendarMove::LastOfMonth)},
    {K::End, M::Ctrl, MoveBy(TCalendarMove::LastOfYear)},
    {K::Left, M::Plain, MoveBy(TCalendarMove::PrevDay)},
    {K::Right, M::Plain, MoveBy(TCalendarMove::NextDay)},
    {K::Up, M::Plain, MoveBy(TCalendarMove::PrevWeek)},
    {K::Down, M::Plain, MoveBy(TCalendarMove::NextWeek)},
    {K::Minus, M::Plain, MoveBy(TCalendarMove::PrevDay)},
    {K::Plus, M::Plain, MoveBy(TCalendarMove::NextDay)},
    {K::Backspace, M::Alt, kToday},
    {K::Z, M::Ctrl, kToday},
    {K::Escape, M::Plain, kRevert},
};

TDate DateOf(TDateTime value)
{
    return DecodeDateTime(value).date;
}

}  // namespace

// Shift is ignored on its own but not beside Ctrl or Alt: Shift gives Plain, Ctrl gives Ctrl, and
// Shift with Ctrl gives Other.
TKeyModifiers KeyModifiersOf(bool shift, bool ctrl, bool alt, bool meta)
{
    if (meta) return TKeyModifiers::Other;
    if (!ctrl && !alt) return TKeyModifiers::Plain;
    if (shift) return TKeyModifiers::Other;
    if (ctrl && !alt) return TKeyModifiers::Ctrl;
    if (alt && !ctrl) return TKeyModifiers::Alt;
    // Ctrl and Alt held together end here.
    return TKeyModifiers::Other;
}

TCalendarCommand CalendarKeyCommand(TCalendarKey key, TKeyModifiers modifiers)
{
    for (const TKeyBinding& binding : kKeyBindings) {
        if (binding.key == key && binding.modifiers == modifiers) return binding.command;
    }
    return {};
}

TCalendarCommand CalendarButtonCommand(TCalendarHit::Kind button)
{
    using H = TCalendarHit::Kind;
    switch (button) {
        case H::PrevYear: return MoveBy(TCalendarMove::PrevYear);
        case H::PrevMonth: return MoveBy(TCalendarMove::PrevMonth);
        case H::NextMonth: return MoveBy(TCalendarMove::NextMonth);
        case H::NextYear: return MoveBy(TCalendarMove::NextYear);
        case H::Today: return kToday;
        case H::Revert: return kRevert;
        default: return {};
    }
}

TCalendarState::TCalendarState(const TCalendarLayout& layout, TCalendarButtons buttons, bool showInactive,
                               TDateTime date)
    : FLayout(layout), FButtons(buttons), FShowInactive(showInactive), FDate(date), FRevertDate(date)
{
}

bool TCalendarState::SetDate(TDateTime value)
{
    if (value == FDate) return false;
    FDate = value;
    return true;
}

bool TCalendarState::SameMonth(TDateTime a, TDateTime b)
{
    const TDate da = DateOf(a);
    const TDate db = DateOf(b);
    return da.year == db.year && da.month == db.month;
}

// A button hidden while held does not act, because LeftRelease tests the point again with the new
// set.
void TCalendarState::SetButtons(TCalendarButtons buttons, bool showInactive)
{
    FButtons = buttons;
    FShowInactive = showInactive;
}

bool TCalendarState::Apply(const TCalendarCommand& command, TDateTime now)
{
    switch (command.kind) {
        case TCalendarCommand::Kind::Move: return SetDate(MoveDate(FDate, command.move));
        // Dropping the time of day gives today's midnight, so a date of 45000.75 changes to 45000
        // even though the day is the same.
        case TCalendarCommand::Kind::Today: return SetDate(std::trunc(now));
        case TCalendarCommand::Kind::Revert: return SetDate(FRevertDate);
        case TCalendarCommand::Kind::None: break;
    }
    return false;
}

bool TCalendarState::Key(TCalendarKey key, TKeyModifiers modifiers, TDateTime now)
{
    return Apply(CalendarKeyCommand(key, modifiers), now);
}

bool TCalendarState::LeftPress(TPoint at)
{
    using H = TCalendarHit::Kind;
    const TCalendarHit hit = HitAt(at);
    if (hit.kind == H::Cell) {
        const TDate shown = DateOf(FDate);
        // HitTest gives rows and columns from 0 to 6, which keeps both indexes inside the grid of
        // the month now shown.
        const TGridDay cell =
            MonthGrid(shown.year, shown.month)[static_cast<std::size_t>(hit.row)][static_cast<std::size_t>(hit.column)];
        if (cell.monthOffset != 0 && !FShowInactive) return false;
        const TDate d = GridCellDate(shown.year, shown.month, cell);
        // The clicked day is set at midnight; the time of day the old date had is lost.
        return SetDate(static_cast<double>(DayNumber(d.year, d.month, d.day)));
    }
    // Day cells have returned by now, so what is left to hold is a button.
    if (hit.kind != H::None && hit.kind != H::Title && hit.kind != H::DayNames) FPressed = hit;
    return false;
}

bool TCalendarState::LeftRelease(TPoint at, TDateTime now)
{
    const TCalendarHit pressed = FPressed;
    // Cleared before the tests, so that a release elsewhere also ends the hold and a later release
    // cannot fire it.
    FPressed = TCalendarHit{};
    if (pressed.kind == TCalendarHit::Kind::None || !(HitAt(at) == pressed)) return false;
    return Apply(CalendarButtonCommand(pressed.kind), now);
}

bool TCalendarState::Wheel(int delta)
{
    const TDateTime before = FDate;
    // Partial turns add up across calls: three deltas of 50 reach 150 on the third, which goes one
    // month back and keeps 30 for the next call.
    FWheelDelta += delta;
    while (FWheelDelta >= kWheelNotch) {
        FWheelDelta -= kWheelNotch;
        SetDate(MoveDate(FDate, TCalendarMove::PrevMonth));
    }
    while (FWheelDelta <= -kWheelNotch) {
        FWheelDelta += kWheelNotch;
        SetDate(MoveDate(FDate, TCalendarMove::NextMonth));
    }
    // Several notches can move the date more than once, so the result compares the end with the
    // start.
    return FDate != before;
}

TGridCell TCalendarState::CellOf(TDateTime date)
{
    const TDate d = DateOf(date);
    return GridCellOf(d.year, d.month, d.day);
}

TCalendarWindowDates CalendarWindowDates(TDateTime now)
{
    const TDate today = DateOf(now);
    // The neighbours are counted from the first, a day found in each month, whereas 31 March has
    // no counterpart one month earlier.
    const TDateTime firstOfMonth = EncodeDate(today.year, today.month, 1).value_or(now);
    return TCalendarWindowDates{AddMonths(firstOfMonth, -1), now, AddMonths(firstOfMonth, 1)};
}

}  // namespace ledclock
