#include "LocaleInfo.h"

#include <utility>

#include "LocalePictures.h"
#include "SystemServices.h"
#include "WinApi.h"

namespace ledclock {

namespace {

constexpr int kLocaleBuffer = 1024;

std::string ReadLocaleString(LCID locale, LCTYPE item)
{
    wchar_t buffer[kLocaleBuffer];
    buffer[0] = 0;
    if (GetLocaleInfoW(locale, item, buffer, kLocaleBuffer) == 0) buffer[0] = 0;
    buffer[kLocaleBuffer - 1] = 0;
    return Narrow(buffer);
}

void Keep(std::string& field, std::string value)
{
    if (!value.empty()) field = std::move(value);
}

}  // namespace

std::string UserLanguage()
{
    return ReadLocaleString(GetUserDefaultLCID(), LOCALE_SISO639LANGNAME);
}

TFormatSettings UserFormatSettings()
{
    const LCID locale = GetUserDefaultLCID();
    TFormatSettings fs;
    // Windows counts the days from Monday (LOCALE_SDAYNAME1); the formatter from Sunday.
    for (int d = 0; d < 7; ++d) {
        const int fromMonday = (d + 6) % 7;
        const auto at = static_cast<std::size_t>(d);
        fs.longDayNames[at] = ReadLocaleString(locale, static_cast<LCTYPE>(LOCALE_SDAYNAME1 + fromMonday));
        fs.shortDayNames[at] = ReadLocaleString(locale, static_cast<LCTYPE>(LOCALE_SABBREVDAYNAME1 + fromMonday));
    }
    for (int m = 0; m < 12; ++m) {
        const auto at = static_cast<std::size_t>(m);
        fs.longMonthNames[at] = ReadLocaleString(locale, static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + m));
        fs.shortMonthNames[at] = ReadLocaleString(locale, static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + m));
    }
    const std::string shortDate = ReadLocaleString(locale, LOCALE_SSHORTDATE);
    Keep(fs.shortDateFormat, ConvertDatePicture(shortDate));
    Keep(fs.longDateFormat, ConvertDatePicture(ReadLocaleString(locale, LOCALE_SLONGDATE)));
    Keep(fs.dateSeparator, DateSeparatorOfPicture(shortDate));
    std::string shortTime = ReadLocaleString(locale, LOCALE_SSHORTTIME);
    if (shortTime.empty()) shortTime = ReadLocaleString(locale, LOCALE_STIMEFORMAT);
    ApplyTimeStyle(TimeStyleOfPicture(shortTime), fs);
    Keep(fs.timeAMString, ReadLocaleString(locale, LOCALE_S1159));
    Keep(fs.timePMString, ReadLocaleString(locale, LOCALE_S2359));
    return fs;
}

}  // namespace ledclock
