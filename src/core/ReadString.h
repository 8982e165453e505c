#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace ledclock {

// Reads a value of the settings: the key's value in the section, or def.
using TReadString = std::function<std::string(std::string_view section, std::string_view key, std::string_view def)>;

// The section of the settings file that holds the clock's own settings.
inline constexpr std::string_view kGeneralSection = "ogolne";

}  // namespace ledclock
