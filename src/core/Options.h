#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DateFormat.h"
#include "DateTime.h"

namespace ledclock {

enum class TRunMode { Clock, Help, Version, DateLine, SettingsPath, BadUsage };

struct TOptions {
    TRunMode mode = TRunMode::Clock;
    std::vector<std::string> positions;  // the window's left and top, as given
    std::optional<std::string> format;   // --format
    std::optional<TDateTime> at;         // --at
    std::string error;                   // what was wrong, for BadUsage
    // Of the toolkit's own options, which the toolkit takes from the command line itself:
    std::optional<std::string> platform;  // -platform NAME
    std::optional<std::string> display;   // -display NAME
};

// Arguments after the program name. Those that begin with "--" are options, as are
// -h, -V and the toolkit's own options (-display, -platform, -style, ...; also written
// with "--"); the rest are position arguments. An empty argument does not count.
TOptions ParseOptions(const std::vector<std::string>& args);

// What --date-line prints, its line ending included: the date line in the format given,
// else the settings file's (read only then), at the time given, else now.
std::string DateLineText(const TOptions& options, const std::function<std::string()>& settingsFormat, TDateTime now,
                         const TFormatSettings& settings);

// YYYY-MM-DDTHH:MM:SS with optional .z to .zzz, a real local date and time.
std::optional<TDateTime> ParseLocalDateTime(const std::string& text);

inline constexpr const char* kUsage =
    "usage: ledclock [LEFT [TOP]] [-display NAME] [-platform NAME]\n"
    "       ledclock --date-line [--format FMT] [--at YYYY-MM-DDTHH:MM:SS[.zzz]]\n"
    "       ledclock --settings-path\n"
    "       ledclock --help | --version\n"
    "LEFT and TOP are screen coordinates in pixels (decimal, or hexadecimal with $ or 0x);\n"
    "without them the clock goes near the lower right corner of the primary screen.\n";

}  // namespace ledclock
