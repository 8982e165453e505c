#include "Settings.h"

namespace ledclock {

std::string SettingsPath(std::string_view exePath, std::string_view separators)
{
    const std::size_t lastSeparator = exePath.find_last_of(separators);
    const std::size_t dot = exePath.rfind('.');
    const bool hasExtension =
        dot != std::string_view::npos && (lastSeparator == std::string_view::npos || dot > lastSeparator);
    std::string path(hasExtension ? exePath.substr(0, dot) : exePath);
    path += ".ini";
    return path;
}

TMenuCaptions ReadMenuCaptions(std::string_view languageName, const TReadString& readString)
{
    if (languageName == kPolishLanguage) {
        return TMenuCaptions{readString("polski", "kalendarz", "Kalendarz"),
                             readString("polski", "koniec", "Zamknij aplikacj\u0119"),
                             readString("polski", "na_wierzchu", "Na wierzchu")};
    }
    return TMenuCaptions{readString("english", "calendar", "Calendar"), readString("english", "close", "Close"),
                         readString("english", "stay_on_top", "Stay on top")};
}

}  // namespace ledclock
