#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SavedPlace.h"
#include "Settings.h"
#include "Text.h"

namespace ledclock {

// The settings file at path, read by the file system's means (ReadRegularFile).
TIniFile SettingsFileAt(std::string path, TAnsiCodePage codePage);

// Where the settings file was looked for: the first candidate that is a regular file
// the program can read, or none (found empty); every candidate tried.
struct TSettingsSearch {
    std::string found;
    std::vector<std::string> tried;
};
TSettingsSearch FindSettingsFile();

// The settings file found for this run, read in the code page of the user's language.
// Without one every read gives its default.
TIniFile OpenSettings(TAnsiCodePage codePage);

// The date line's format as the settings give it, or the default.
std::string ReadDateFormat(const TIniFile& settings);

// The file where this user's clock keeps where it was dragged (see StateFilePath); empty
// when none can be named.
std::string StateFile();
// The place the state file holds: nothing when it is missing, unreadable, garbled or
// out of range.
std::optional<TSavedPlace> LoadSavedPlace();
// Keeps the place in the state file: a new file renamed over the old, so that a reader
// finds the old or the new one whole. False, with a warning, when it cannot.
bool StoreSavedPlace(const TSavedPlace& place);

// The bytes of a regular file, at most maxBytes; empty for anything else.
std::string ReadRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace ledclock
