/*
 * Converts Windows ANSI bytes to UTF-8, checks bytes for valid UTF-8, and measures and cuts UTF-8
 * text by character. AnsiToUtf8 looks up the high bytes in the code page's table and AppendUtf8
 * encodes the result. Utf8Length and Utf8Prefix both step with Utf8SequenceLength, so they agree
 * on character boundaries even in malformed text.
 */
#include "Text.h"

#include <array>
#include <cstdint>

namespace ledclock {

namespace {
#include "AnsiTables.inc"

// Three bytes are enough, since a char16_t table entry cannot exceed 0xFFFF; 0x20AC, for example,
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

TAnsiCodePage AnsiCodePageOf(std::string_view languageName)
{
    // Central European languages that Windows gives code page 1250.
    static constexpr std::array<std::string_view, 9> kCentralEuropean = {"pl", "cs", "sk", "hu", "sl",
                                                                         "hr", "ro", "sq", "bs"};
    for (std::string_view lang : kCentralEuropean) {
        // The match is exact: "pl" is found, while "PL" or "pl_PL" falls through to 1252.
        if (languageName == lang) return TAnsiCodePage::Windows1250;
    }
    return TAnsiCodePage::Windows1252;
}

TAnsiCodePage AnsiCodePageOfNumber(unsigned codePage)
{
    return codePage == 1250 ? TAnsiCodePage::Windows1250 : TAnsiCodePage::Windows1252;
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the index of the sequence's last byte, so a sequence cut off by the end of the
        // input fails before the loop could read past it.
        if (i + n >= bytes.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        static constexpr char32_t kMinOf[4] = {0, 0x80, 0x800, 0x10000};
        // For example, C0 80 decodes to 0, below the two-byte minimum of 0x80.
        if (cp < kMinOf[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

std::string AnsiToUtf8(std::string_view bytes, TAnsiCodePage codePage)
{
    const char16_t* table = codePage == TAnsiCodePage::Windows1250 ? kWindows1250 : kWindows1252;
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Going through unsigned char makes byte 0x80 table entry 0, where a signed char would
        // give a negative index.
        AppendUtf8(out, u < 0x80 ? char32_t{u} : char32_t{table[u - 0x80]});
    }
    return out;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    // Starting at 1 keeps the callers' loops advancing even on a stray continuation byte.
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80 && n < 4) ++n;
    return n;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += Utf8SequenceLength(text, i)) ++n;
    return n;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t n)
{
    std::size_t i = 0;
    // An n past the last character gives the whole text.
    for (std::size_t k = 0; k < n && i < text.size(); ++k) i += Utf8SequenceLength(text, i);
    return text.substr(0, i);
}

}  // namespace ledclock
