#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Look.h"
#include "ReadString.h"
#include "Text.h"

namespace ledclock {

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

// The environment that says where a user's and the system's configuration lives.
struct TConfigDirs {
    std::optional<std::string> xdgConfigHome;  // $XDG_CONFIG_HOME
    std::optional<std::string> xdgConfigDirs;  // $XDG_CONFIG_DIRS, ':'-separated
    std::optional<std::string> home;           // $HOME
};

// Where the settings file may be, in the order it is looked for: beside the executable
// (see SettingsPath), then ledclock/ledclock.ini in the user's configuration directory
// ($XDG_CONFIG_HOME, or ~/.config when that is unset, empty or relative), then in each
// absolute directory of $XDG_CONFIG_DIRS (/etc/xdg when it names none).
std::vector<std::string> SettingsCandidates(std::string_view exePath, const TConfigDirs& dirs);

struct TMenuCaptions {
    std::string kalendarz;
    std::string koniec;
    std::string naWierzchu;
};

// Reads settings from an INI file's bytes (see FindIniValue), the defaults where it has
// no value.
TReadString IniFileReader(std::string fileBytes, TAnsiCodePage codePage);

// The settings file at most this long is read; a longer one is read no further.
inline constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// The settings file: holds only its path; each read goes to the file, as the system's
// profile-string service reads it. The system's own means read the file's bytes: only a
// regular file, and no more than kMaxSettingsBytes of it; nothing where it cannot.
class TIniFile {
public:
    using TReadFile = std::string (*)(const std::string& path);
    TIniFile(std::string path, TAnsiCodePage codePage, TReadFile readFile);
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    const std::string& Path() const { return FPath; }
    // ReadString, for what reads settings through a function.
    TReadString Reader() const;

private:
    std::string FPath;
    TAnsiCodePage FCodePage;
    TReadFile FReadFile;
};

// The date line's format as the settings give it, or the default.
std::string ReadDateFormat(const TReadString& readString);

// What the clock takes from the settings at start: the date line's format, the menu
// captions in the user's language, and its look.
struct TClockSettings {
    std::string dateFormat;
    TMenuCaptions captions;
    TLook look;
};
TClockSettings ReadClockSettings(std::string_view languageName, const TReadString& readString);

// Every key the clock reads, a line per section: "[section] key key ...".
std::string SettingsKeysText();

// What the clock says of its settings file: the file it reads, or "none" and each place it
// looked; for a reader (a terminal, not a script that takes the path) then also the keys
// the file may hold.
std::string SettingsPathText(std::string_view found, const std::vector<std::string>& tried, bool forReader);

// The three menu captions: the "polski" entries when the language name is exactly
// "pl", the "english" ones otherwise. Only the chosen section is read.
TMenuCaptions ReadMenuCaptions(std::string_view languageName, const TReadString& readString);

}  // namespace ledclock
