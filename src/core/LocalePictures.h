#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "DateFormat.h"

namespace ledclock {

// A locale describes its date and time formats as pictures. Both systems the clock runs
// on write them alike: a run of one letter is a field (d to dddd, M to MMMM, y, h or H,
// m, s), text between apostrophes is literal ('' is one apostrophe), and everything else
// is literal too. They differ in which letters are fields: Windows' pictures
// (GetLocaleInfoW) have g for the era and t for the AM/PM marker; Qt's patterns
// (QLocale::dateFormat) have a or A for the marker and z for milliseconds. All text here
// is UTF-8.
enum class TPictureDialect { Qt, Windows };

struct TPictureToken {
    enum class TKind {
        Field,    // a letter the dialect knows, `run` times
        Letters,  // a letter it does not know, `run` times: shown as it is
        Quoted,   // text between apostrophes, or the apostrophe of ''
        Other,    // one character that is neither
    };
    TKind kind = TKind::Other;
    std::string text;     // the token's text as shown (a quoted text without its quotes)
    char letter = 0;      // Field and Letters: the letter
    std::size_t run = 0;  // Field and Letters: how many times it is repeated
    friend bool operator==(const TPictureToken&, const TPictureToken&) = default;
};

std::vector<TPictureToken> LexPicture(std::string_view picture, TPictureDialect dialect);

// A date picture in the date line's format syntax: days and months as they are (M becomes
// m), one or two y the two-digit year, more the four-digit one, g the era, every other
// letter and all other text kept as literal text.
std::string ConvertDatePicture(std::string_view picture, TPictureDialect dialect);

// The character that separates a date picture's fields: the first one after a letter that
// is not a letter, a blank or a comma and not quoted; empty when there is none.
std::string DateSeparatorOfPicture(std::string_view picture, TPictureDialect dialect);

// How a time picture shows the hour and its AM/PM marker.
struct TTimeStyle {
    bool leadingZero = false;  // hh or HH
    bool twelveHour = false;   // a marker is shown
    bool markerFirst = false;  // the marker comes before the hour
    std::string separator;     // what follows the hour, when it is no letter; else empty
    friend bool operator==(const TTimeStyle&, const TTimeStyle&) = default;
};
TTimeStyle TimeStyleOfPicture(std::string_view picture, TPictureDialect dialect);

// The short and long time formats of a time style: h or hh, then :mm (and :ss), with
// "AMPM " before or " AMPM" after them on the 12-hour clock; and the time separator,
// when the style names one.
void ApplyTimeStyle(const TTimeStyle& style, TFormatSettings& settings);

// What a locale says of dates and times, as the system gives it.
struct TLocaleTexts {
    TPictureDialect dialect = TPictureDialect::Windows;
    std::array<std::string, 7> shortDayNames;  // Sunday first
    std::array<std::string, 7> longDayNames;
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 12> longMonthNames;
    std::string shortDatePicture;
    std::string longDatePicture;
    std::string timePicture;  // the short one where the system has it
    std::string amText;
    std::string pmText;
};

// The date line's formatting data of a locale; what the locale leaves empty (but for
// the names) keeps the formatter's default.
TFormatSettings FormatSettingsOf(const TLocaleTexts& locale);

}  // namespace ledclock
