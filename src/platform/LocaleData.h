#pragma once
#include <QLocale>
#include <QString>
#include <string>

#include "DateFormat.h"

namespace ledclock {

// The formatting data of a locale in the date-line syntax, with the usual fallbacks.
TFormatSettings FormatSettingsFrom(const QLocale& locale);

// The ISO 639 language name of a locale, lower case ("pl"); empty when the locale
// names no language (C, POSIX).
std::string LanguageCodeOf(const QLocale& locale);

}  // namespace ledclock
