#pragma once
#include <string>
#include <string_view>

#include "DateFormat.h"

namespace ledclock {

// Windows describes a locale's date and time formats as pictures (GetLocaleInfoW's
// LOCALE_SSHORTDATE, LOCALE_SLONGDATE, LOCALE_STIMEFORMAT): d to dddd, M to MMMM, y to
// yyyy, g for the era, h or H, m, s, t for the AM/PM marker, and text between
// apostrophes ('' is one apostrophe). All text here is UTF-8.

// A date picture in the date line's format syntax: days and months as they are (M becomes
// m), one or two y the two-digit year, more the four-digit one, g the era, every other
// letter and all quoted text kept as literal text.
std::string ConvertDatePicture(std::string_view picture);

// The character that separates a date picture's fields: the first one after a field that
// is not a letter, a blank or a comma and not quoted; empty when there is none.
std::string DateSeparatorOfPicture(std::string_view picture);

// How a time picture shows the hour and its AM/PM marker.
struct TTimeStyle {
    bool leadingZero = false;  // hh or HH
    bool twelveHour = false;   // a marker (t) is shown
    bool markerFirst = false;  // the marker comes before the hour
    std::string separator;     // what follows the hour, when it is no letter; else empty
    friend bool operator==(const TTimeStyle&, const TTimeStyle&) = default;
};
TTimeStyle TimeStyleOfPicture(std::string_view picture);

// The short and long time formats of a time style: h or hh, then :mm (and :ss), with
// "AMPM " before or " AMPM" after them on the 12-hour clock; and the time separator,
// when the style names one.
void ApplyTimeStyle(const TTimeStyle& style, TFormatSettings& settings);

}  // namespace ledclock
