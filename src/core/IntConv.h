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

}  // namespace ledclock
