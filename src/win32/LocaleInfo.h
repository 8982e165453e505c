#pragma once
#include <string>

#include "DateFormat.h"

namespace ledclock {

// The ISO 639 name of the user's default locale's language ("pl"); empty when the
// system does not say.
std::string UserLanguage();

// The date line's locale data from the user's locale: names, date and time formats,
// separators and AM/PM designators. What the locale leaves empty keeps the formatter's
// default.
TFormatSettings UserFormatSettings();

}  // namespace ledclock
