#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "Text.h"

namespace ledclock {

constexpr std::size_t kMaxIniValueChars = 2047;

// The value of key in section of an INI file given as its bytes, following the
// Windows profile-string rules: names compared without regard to ASCII letter case,
// blanks around names and values ignored, one pair of matching surrounding quotes
// removed, ';' comment lines, the first match wins. Text that is valid UTF-8 is read
// as such, anything else as the given ANSI code page. Result in UTF-8, at most 2047
// characters; nothing when the section or key is missing.
std::optional<std::string> FindIniValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                                        TAnsiCodePage codePage);

}  // namespace ledclock
