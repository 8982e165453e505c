#pragma once
#include <string>
#include <string_view>

namespace ledclock {

enum class TAnsiCodePage { Windows1250, Windows1252 };

// The ANSI code page Windows gives a user of this ISO 639 language.
TAnsiCodePage AnsiCodePageOf(std::string_view languageName);

bool IsValidUtf8(std::string_view bytes);
std::string AnsiToUtf8(std::string_view bytes, TAnsiCodePage codePage);

}  // namespace ledclock
