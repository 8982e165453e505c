/*
 * Turns a QLocale into the plain UTF-8 data the date formatting works with. Names, pictures and
 * AM/PM texts are gathered into one TLocaleTexts, marked as using Qt's picture dialect, and
 * FormatSettingsOf makes the settings from it.
 */
#include "LocaleData.h"

#include "LocalePictures.h"

namespace ledclock {

namespace {

std::string Utf8(const QString& s)
{
    return s.toStdString();
}

}  // namespace

TFormatSettings FormatSettingsFrom(const QLocale& locale)
{
    TLocaleTexts texts;
    texts.dialect = TPictureDialect::Qt;
    for (int d = 0; d < 7; ++d) {
        // Index 0 is Sunday, which Qt numbers 7; 1 to 6 are Monday to Saturday in both.
        const int qtDay = d == 0 ? 7 : d;  // Qt counts from Monday
        texts.shortDayNames[static_cast<std::size_t>(d)] = Utf8(locale.dayName(qtDay, QLocale::ShortFormat));
        texts.longDayNames[static_cast<std::size_t>(d)] = Utf8(locale.dayName(qtDay, QLocale::LongFormat));
    }
    for (int m = 1; m <= 12; ++m) {
        const auto at = static_cast<std::size_t>(m - 1);
        // The standalone form is the month named by itself, which in some languages differs from
        // its form inside a date.
        texts.shortMonthNames[at] = Utf8(locale.standaloneMonthName(m, QLocale::ShortFormat));
        texts.longMonthNames[at] = Utf8(locale.standaloneMonthName(m, QLocale::LongFormat));
    }
    texts.shortDatePicture = Utf8(locale.dateFormat(QLocale::ShortFormat));
    texts.longDatePicture = Utf8(locale.dateFormat(QLocale::LongFormat));
    texts.timePicture = Utf8(locale.timeFormat(QLocale::ShortFormat));
    texts.amText = Utf8(locale.amText());
    texts.pmText = Utf8(locale.pmText());
    return FormatSettingsOf(texts);
}

std::string LanguageCodeOf(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return {};
    return Utf8(QLocale::languageToCode(locale.language()).toLower());
}

}  // namespace ledclock
