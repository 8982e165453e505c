#pragma once
#include <optional>
#include <string_view>

#include "Colour.h"
#include "ReadString.h"
#include "Segments.h"

namespace ledclock {

// Where the clock window lies among the others: on top of them, among them, or on the
// desktop under all of them.
enum class TLayer { Top, Normal, Desktop };

// Where the window goes among the others, and whether it then goes behind all of them
// (within its layer).
struct TStacking {
    TLayer layer = TLayer::Top;
    bool behindAll = false;
    friend bool operator==(const TStacking&, const TStacking&) = default;
};

// Where the menu's stay-on-top item takes the window: on top, or off it into the layer
// the settings give. Off the top with the settings giving the top (or nothing), the window
// goes among the others, behind all of them, as the clock always did.
TStacking StayOnTopStacking(TLayer configured, bool onTop);

// How the clock looks and what it lets the user do, from the settings file's general
// section. The defaults are the clock as it always was.
struct TLook {
    TColor litColor = clRed;           // digits, dots and date line
    std::optional<TColor> unlitColor;  // unlit segments and dots; none: transparent
    int scalePercent = 100;            // on top of the screen's own scaling
    bool twelveHour = false;           // hours 1-12, the first digit dark before 10
    bool seconds = true;               // the seconds field and the dots before it
    bool blink = true;                 // the dots blink
    int opacityPercent = 100;          // where the desktop can show it
    TLayer layer = TLayer::Top;        // the layer the window starts in
    bool movable = true;               // dragged with the left button
    bool rememberPlace = true;         // a dragged place is found there next time
    friend bool operator==(const TLook&, const TLook&) = default;
};

inline constexpr std::string_view kLitColourKey = "KolorCyfr";
inline constexpr std::string_view kUnlitColourKey = "KolorWygaszonych";
inline constexpr std::string_view kScaleKey = "Skala";
inline constexpr std::string_view kTwelveHourKey = "Zegar12h";
inline constexpr std::string_view kSecondsKey = "Sekundy";
inline constexpr std::string_view kBlinkKey = "Mruganie";
inline constexpr std::string_view kOpacityKey = "Krycie";
inline constexpr std::string_view kLayerKey = "Warstwa";
inline constexpr std::string_view kMovableKey = "Przesuwanie";
inline constexpr std::string_view kRememberPlaceKey = "ZapamietajPolozenie";

inline constexpr int kMinScalePercent = 50;
inline constexpr int kMaxScalePercent = 400;
inline constexpr int kMinOpacityPercent = 10;
inline constexpr int kMaxOpacityPercent = 100;

// A colour as the settings give it: #RRGGBB, a named constant (clRed, clLime, ...; letter
// case aside) or $00BBGGRR (also 0x00BBGGRR or decimal, as the colour's number). Nothing
// for anything else.
std::optional<TColor> ParseColour(std::string_view text);

// The colour of what is unlit: black (so that it is not seen) unless the look gives one.
constexpr TColor UnlitColour(const TLook& look)
{
    return look.unlitColor.value_or(clBlack);
}

// The colour of a dot, lit or not.
constexpr TColor DotColour(const TLook& look, bool lit)
{
    return lit ? look.litColor : UnlitColour(look);
}

// The clock's fields' segments in the look's colours (see ClockFieldStyle).
TSegmentStyle ClockFieldStyle(const TLook& look);

// The look as the settings give it; a value that is missing or bad keeps the default.
// Black is refused as either colour's value: it is the transparent colour.
TLook ReadLook(const TReadString& readString);

}  // namespace ledclock
