#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SavedPlace.h"
#include "Settings.h"
#include "Text.h"

namespace ledclock {

// The settings file: holds only its path; each read goes to the file. Only a regular
// file is read, and only its first megabyte.
class TIniFile {
public:
    TIniFile(std::string path, TAnsiCodePage codePage);
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    const std::string& Path() const { return FPath; }
    // ReadString, for what reads settings through a function.
    TReadString Reader() const;

private:
    std::string FPath;
    TAnsiCodePage FCodePage;
};

constexpr std::size_t kMaxSettingsBytes = 1 << 20;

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
