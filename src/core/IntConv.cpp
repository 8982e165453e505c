/*
 * Reads text as a 32-bit integer in one forward pass: blanks, sign and prefix are consumed first,
 * then what is left must be digits to the end. Hexadecimal is taken as a bit pattern and decimal
 * as a signed quantity, so their limits differ.
 */
#include "IntConv.h"

namespace ledclock {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> StrToIntStrict(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Empty text, a lone sign or a bare prefix ends here: at least one digit must follow.
    if (i >= text.size()) return std::nullopt;

    if (hex) {
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexValue(text[i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
            // Checked after each digit, so value stays below 2^36 however long the text is.
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        // Up to 32 bits, two's complement; a leading minus negates that.
        auto bits = static_cast<std::uint32_t>(value);
        // $FFFFFFFF reads as -1, and -$FFFFFFFF as 1.
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One past the largest result passes here, since the sign is applied later: -2147483648
        // fits, 2147483648 is refused below.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace ledclock
