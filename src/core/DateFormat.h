#pragma once
#include <array>
#include <string>
#include <string_view>

#include "DateTime.h"

namespace ledclock {

// The locale data the date-time formatting reads; all text UTF-8. Day arrays run
// Sunday first, month arrays January first.
struct TFormatSettings {
    std::array<std::string, 7> shortDayNames;
    std::array<std::string, 7> longDayNames;
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 12> longMonthNames;
    std::string shortDateFormat = "m/d/yy";
    std::string longDateFormat = "mmmm d, yyyy";
    std::string shortTimeFormat = "h:mm";
    std::string longTimeFormat = "h:mm:ss";
    std::string dateSeparator = "/";  // may be empty: "/" then gives nothing
    std::string timeSeparator = ":";
    std::string timeAMString = "am";
    std::string timePMString = "pm";
};

constexpr std::size_t kMaxFormattedChars = 256;

// Formats value under format. An empty format is "c"; the result holds at most 256
// characters.
std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings);

}  // namespace ledclock
