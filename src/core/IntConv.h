#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledclock {

// Strict text to 32-bit integer: leading spaces, optional sign, decimal digits or a
// hexadecimal prefix ($, x, X, 0x, 0X) with hex digits, nothing after.
std::optional<std::int32_t> StrToIntStrict(std::string_view text);

// Splits a raw Windows command line: white space is any code 1..32 outside double
// quotes; quotes group and are dropped; an empty quoted argument does not count.
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace ledclock
