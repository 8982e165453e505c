#pragma once
#include <cstdint>

#include "CalendarLayout.h"

namespace ledclock {

// What a month calendar shows besides the month's days.
enum TOvcCalDisplayOption : std::uint8_t {
    cdoShortNames = 0x01,  // abbreviated names in a date pattern of its own: nothing drawn differs
    cdoShowYear = 0x02,
    cdoShowInactive = 0x04,  // the adjacent months' days, drawn and clickable
    cdoShowRevert = 0x08,
    cdoShowToday = 0x10,
    cdoShowNavBtns = 0x20,
    cdoHideActive = 0x40,  // the selected day drawn as any other
};

// A set of display options.
class TOvcCalDisplayOptions {
public:
    constexpr TOvcCalDisplayOptions() = default;
    constexpr TOvcCalDisplayOptions(TOvcCalDisplayOption option) : FBits(option) {}
    constexpr bool Has(TOvcCalDisplayOption option) const { return (FBits & option) != 0; }
    friend constexpr TOvcCalDisplayOptions operator|(TOvcCalDisplayOptions a, TOvcCalDisplayOptions b)
    {
        TOvcCalDisplayOptions both;
        both.FBits = static_cast<std::uint8_t>(a.FBits | b.FBits);
        return both;
    }
    friend constexpr bool operator==(TOvcCalDisplayOptions, TOvcCalDisplayOptions) = default;

private:
    std::uint8_t FBits = 0;
};

constexpr TOvcCalDisplayOptions operator|(TOvcCalDisplayOption a, TOvcCalDisplayOption b)
{
    return TOvcCalDisplayOptions(a) | b;
}

inline constexpr TOvcCalDisplayOptions kOvcCalDefaultOptions = cdoShowNavBtns | cdoShowYear | cdoShowInactive;

// The buttons the options show, as the calendar's input knows them.
constexpr TCalendarButtons CalendarButtonsOf(TOvcCalDisplayOptions options)
{
    return TCalendarButtons{options.Has(cdoShowNavBtns), options.Has(cdoShowToday), options.Has(cdoShowRevert)};
}

}  // namespace ledclock
