#pragma once
#include <QLocale>
#include <QString>
#include <string>

#include "DateFormat.h"

namespace ledclock {

// The formatting data of a locale in the date-line syntax, with the usual fallbacks.
TFormatSettings FormatSettingsFrom(const QLocale& locale);

// A Qt date format in the date-line syntax; empty when nothing usable is left.
std::string ConvertQtDateFormat(const QString& qtFormat);

// The ISO 639 language name of a locale, lower case ("pl"); empty when the locale
// names no language (C, POSIX).
std::string LanguageCodeOf(const QLocale& locale);

}  // namespace ledclock
