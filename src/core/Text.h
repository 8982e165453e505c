#pragma once
#include <string>
#include <string_view>

namespace ledclock {

enum class TAnsiCodePage { Windows1250, Windows1252 };

// The ANSI code page Windows gives a user of this ISO 639 language.
TAnsiCodePage AnsiCodePageOf(std::string_view languageName);

// The ANSI code page of a Windows code page number (GetACP): 1250 is Central European;
// every other is read as Western (1252).
TAnsiCodePage AnsiCodePageOfNumber(unsigned codePage);

bool IsValidUtf8(std::string_view bytes);

// Length of the UTF-8 sequence starting at text[i]: the lead byte and up to three
// continuation bytes after it, at least 1.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// Number of UTF-8 characters (code points) in text.
std::size_t Utf8Length(std::string_view text);

// The first n characters of text, never cutting a character in half.
std::string_view Utf8Prefix(std::string_view text, std::size_t n);

std::string AnsiToUtf8(std::string_view bytes, TAnsiCodePage codePage);

}  // namespace ledclock
