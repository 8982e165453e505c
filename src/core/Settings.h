#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace ledclock {

inline constexpr std::string_view kGeneralSection = "ogolne";
inline constexpr std::string_view kDateFormatKey = "FormatDaty";
inline constexpr std::string_view kDefaultDateFormat = "dddd, dd.mm.yyyy";
inline constexpr std::string_view kPolishLanguage = "pl";

#ifdef _WIN32
inline constexpr std::string_view kNativePathSeparators = "\\/:";
#else
inline constexpr std::string_view kNativePathSeparators = "/";
#endif

// The settings file beside the executable: the extension (from the last '.' after the
// last separator) replaced by ".ini", or ".ini" appended.
std::string SettingsPath(std::string_view exePath, std::string_view separators);

struct TMenuCaptions {
    std::string kalendarz;
    std::string koniec;
    std::string naWierzchu;
};

using TReadString = std::function<std::string(std::string_view section, std::string_view key, std::string_view def)>;

// The three menu captions: the "polski" entries when the language name is exactly
// "pl", the "english" ones otherwise. Only the chosen section is read.
TMenuCaptions ReadMenuCaptions(std::string_view languageName, const TReadString& readString);

}  // namespace ledclock
