/*
 * Looks up one key of one section in the bytes of an INI file and returns its value as UTF-8 text.
 * The bytes are first brought to UTF-8, then scanned line by line while a flag tells whether the
 * current section is the wanted one. The first matching key ends the scan; without a match the
 * result is nullopt.
 */
#include "IniText.h"

namespace ledclock {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Strips one matching pair of quotes. The caller trims beforehand, so blanks inside the quotes
// survive.
std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                                        TAnsiCodePage codePage)
{
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (fileBytes.substr(0, kBom.size()) == kBom) fileBytes.remove_prefix(kBom.size());
    std::string decoded;
    std::string_view text = fileBytes;
    // Judged over the whole file: a single invalid sequence has all of it converted from the code
    // page.
    if (!IsValidUtf8(fileBytes)) {
        decoded = AnsiToUtf8(fileBytes, codePage);
        text = decoded;
    }

    bool inSection = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !IsLineEnd(text[end])) ++end;
        const std::string_view line = Trim(text.substr(pos, end - pos));
        // Steps over one line-end character; a CR LF pair thus yields an extra empty line, which
        // is skipped.
        pos = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name =
                Trim(close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1));
            inSection = EqualNoCase(name, section);
            continue;
        }
        if (!inSection) continue;
        // The first equals sign splits the line, so a value may contain more of them.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        if (!EqualNoCase(Trim(line.substr(0, eq)), key)) continue;
        const std::string_view value = Unquote(Trim(line.substr(eq + 1)));
        return std::string(Utf8Prefix(value, kMaxIniValueChars));
    }
    return std::nullopt;
}

}  // namespace ledclock
