#pragma once
#include <string>
#include <string_view>

#include "DateTime.h"
#include "Settings.h"
#include "Text.h"

namespace ledclock {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// Up to maxBytes of a file on disk; nothing when it is missing, unreadable or not a file.
std::string ReadRegularFile(const std::wstring& path, std::size_t maxBytes);

// The running program's full path, UTF-8.
std::string ExecutablePath();

// The local date and time, to the millisecond.
TDateTime Now();

// The settings file beside the executable (its name with ".ini"), read afresh at each
// look-up in the system's ANSI code page, as the profile-string service would read it.
TIniFile SettingsBesideExe();
// Whether the settings file is there (a file, not a folder).
bool SettingsFileExists(const TIniFile& settings);

// Text for the console the program was started from (or wherever its standard output
// and error go): UTF-8 to a file or pipe, UTF-16 to a console.
void WriteOut(std::string_view text);
// Whether WriteOut writes to a console, where a person reads it.
bool WritesToConsole();
void WriteErr(std::string_view text);

}  // namespace ledclock
