/*
 * Reads the clock's appearance from the settings through a string reader the caller supplies.
 * ReadLook starts from a default look and overwrites a field only when its text parses and is in
 * range, so one bad setting leaves the others untouched. Small helpers do the checking and return
 * nothing for bad text: switches are numbers limited to 0 and 1, and colours go through
 * ParseColour. The remaining functions derive the segment style from a finished look and choose
 * the window's place among the others.
 */
#include "Look.h"

#include <array>
#include <cctype>
#include <string>

#include "IntConv.h"

namespace ledclock {

namespace {

struct TNamedColour {
    std::string_view name;
    TColor colour;
};

// The named colours as Delphi writes them, $00BBGGRR.
constexpr std::array<TNamedColour, 22> kNamedColours{{
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},       {"clWhite", 0xFFFFFF},
    {"clLtGray", 0xC0C0C0}, {"clDkGray", 0x808080},  {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0},
}};

bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // bytes above 127, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The result is a view into the same characters, so the caller's text must outlive it.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<int> IntIn(const TReadString& readString, std::string_view key, int low, int high)
{
    const std::optional<std::int32_t> value = StrToIntStrict(Trimmed(readString(kGeneralSection, key, "")));
    // A number out of range is refused, not clamped: a scale of 401 leaves the default 100, not
    // 400.
    if (!value || *value < low || *value > high) return std::nullopt;
    return *value;
}

std::optional<bool> Switch(const TReadString& readString, std::string_view key)
{
    const std::optional<int> value = IntIn(readString, key, 0, 1);
    if (!value) return std::nullopt;
    return *value == 1;
}

std::optional<TColor> ColourOf(const TReadString& readString, std::string_view key)
{
    const std::optional<TColor> colour = ParseColour(readString(kGeneralSection, key, ""));
    // Compared after parsing, so black is refused however it is written, as #000000 or 0 just as
    // by name.
    if (!colour || *colour == clBlack) return std::nullopt;
    return colour;
}

}  // namespace

std::optional<TColor> ParseColour(std::string_view text)
{
    text = Trimmed(text);
    // Exactly six digits must follow the #. Text of another length falls through and matches
    // neither a name nor a number, so it gives nothing.
    if (text.size() == 7 && text.front() == '#') {
        TColor rgb = 0;
        for (char c : text.substr(1)) {
            const std::optional<int> digit = HexDigit(c);
            if (!digit) return std::nullopt;
            // The digits build RRGGBB from the left; the return below swaps the outer bytes, so
            // #FF8000 becomes 0x0080FF.
            rgb = rgb << 4 | static_cast<TColor>(*digit);
        }
        // #RRGGBB to the $00BBGGRR the rest of the program reads.
        return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    }
    for (const TNamedColour& named : kNamedColours) {
        if (SameLetters(text, named.name)) return named.colour;
    }
    // A number: only plain colours, not the system colours' numbers with a high byte.
    const std::optional<std::int32_t> number = StrToIntStrict(text);
    // Both bounds are needed for hexadecimal: $80000005 comes back negative, while $01000000 is
    // positive but too large.
    if (!number || *number < 0 || *number > 0xFFFFFF) return std::nullopt;
    return static_cast<TColor>(*number);
}

// Starts from the overload without arguments and replaces three colours, so the rest of that style
// is kept. The segment borders follow the lit colour.
TSegmentStyle ClockFieldStyle(const TLook& look)
{
    TSegmentStyle style = ClockFieldStyle();
    style.onColor = look.litColor;
    style.segmentBorderColor = look.litColor;
    style.offColor = UnlitColour(look);
    return style;
}

TLook ReadLook(const TReadString& readString)
{
    TLook look;
    if (const auto colour = ColourOf(readString, kLitColourKey)) look.litColor = *colour;
    // Assigned without a test, since an empty value has its own meaning here: unlit parts are not
    // seen.
    look.unlitColor = ColourOf(readString, kUnlitColourKey);
    if (const auto scale = IntIn(readString, kScaleKey, kMinScalePercent, kMaxScalePercent)) look.scalePercent = *scale;
    if (const auto on = Switch(readString, kTwelveHourKey)) look.twelveHour = *on;
    if (const auto on = Switch(readString, kSecondsKey)) look.seconds = *on;
    if (const auto on = Switch(readString, kBlinkKey)) look.blink = *on;
    if (const auto opacity = IntIn(readString, kOpacityKey, kMinOpacityPercent, kMaxOpacityPercent)) {
        look.opacityPercent = *opacity;
    }
    // Copied because Trimmed returns a view into the text readString gave, which need not outlive
    // this statement.
    const std::string layer(Trimmed(readString(kGeneralSection, kLayerKey, "")));
    // An unknown or missing word matches none of the three and leaves the layer at Top.
    if (SameLetters(layer, "wierzch")) look.layer = TLayer::Top;
    if (SameLetters(layer, "normalna")) look.layer = TLayer::Normal;
    if (SameLetters(layer, "pulpit")) look.layer = TLayer::Desktop;
    if (const auto on = Switch(readString, kMovableKey)) look.movable = *on;
    if (const auto on = Switch(readString, kRememberPlaceKey)) look.rememberPlace = *on;
    return look;
}

// With Desktop configured, switching off gives Desktop and switching on again gives Top. The
// configured layer is only read, so it can be returned to each time.
TStacking StayOnTopStacking(TLayer configured, bool onTop)
{
    if (onTop) return {TLayer::Top, false};
    // Returning the configured layer here would leave the window on top although the user asked
    // for it to come off.
    if (configured == TLayer::Top) return {TLayer::Normal, true};
    return {configured, false};
}

}  // namespace ledclock
