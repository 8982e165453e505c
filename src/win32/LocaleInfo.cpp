/*
 * Reads the user's regional settings from Windows afresh on each call, as narrow strings; the
 * format texts go through FormatSettingsOf, tagged as Windows pictures.
 */
#include "LocaleInfo.h"

#include "LocalePictures.h"
#include "SystemServices.h"
#include "WinApi.h"

namespace ledclock {

namespace {

constexpr int kLocaleBuffer = 1024;

// A failed read gives an empty string, so callers cannot tell it from an empty setting.
std::string ReadLocaleString(LCID locale, LCTYPE item)
{
    wchar_t buffer[kLocaleBuffer];
    buffer[0] = 0;
    if (GetLocaleInfoW(locale, item, buffer, kLocaleBuffer) == 0) buffer[0] = 0;
    buffer[kLocaleBuffer - 1] = 0;
    return Narrow(buffer);
}

}  // namespace

std::string UserLanguage()
{
    // An ISO 639 code such as "pl", without the region.
    return ReadLocaleString(GetUserDefaultLCID(), LOCALE_SISO639LANGNAME);
}

TFormatSettings UserFormatSettings()
{
    const LCID locale = GetUserDefaultLCID();
    TLocaleTexts texts;
    texts.dialect = TPictureDialect::Windows;
    // Windows counts the days from Monday (LOCALE_SDAYNAME1); the formatter from Sunday.
    for (int d = 0; d < 7; ++d) {
        // Sunday, d = 0, gives 6, the seventh name; Monday, d = 1, gives 0. Adding the result
        // works because the day constants are consecutive.
        const int fromMonday = (d + 6) % 7;
        const auto at = static_cast<std::size_t>(d);
        texts.longDayNames[at] = ReadLocaleString(locale, static_cast<LCTYPE>(LOCALE_SDAYNAME1 + fromMonday));
        texts.shortDayNames[at] = ReadLocaleString(locale, static_cast<LCTYPE>(LOCALE_SABBREVDAYNAME1 + fromMonday));
    }
    for (int m = 0; m < 12; ++m) {
        const auto at = static_cast<std::size_t>(m);
        // Months need no shift: m = 0 is January.
        texts.longMonthNames[at] = ReadLocaleString(locale, static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + m));
        texts.shortMonthNames[at] = ReadLocaleString(locale, static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + m));
    }
    texts.shortDatePicture = ReadLocaleString(locale, LOCALE_SSHORTDATE);
    texts.longDatePicture = ReadLocaleString(locale, LOCALE_SLONGDATE);
    texts.timePicture = ReadLocaleString(locale, LOCALE_SSHORTTIME);
    // An empty short time, failed reads included, falls back to the long time picture.
    if (texts.timePicture.empty()) texts.timePicture = ReadLocaleString(locale, LOCALE_STIMEFORMAT);
    texts.amText = ReadLocaleString(locale, LOCALE_S1159);
    texts.pmText = ReadLocaleString(locale, LOCALE_S2359);
    return FormatSettingsOf(texts);
}

}  // namespace ledclock
