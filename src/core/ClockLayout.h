#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "Geometry.h"

namespace ledclock {

// The clock window's layout as designed, in logical pixels of the window (which is
// exactly its black panel): three LED fields of two digits, four dots between them, and
// the date line centred under the fields.
inline constexpr std::int32_t kClockWidth = 361;
inline constexpr std::int32_t kClockHeight = 105;
inline constexpr std::array<TRect, 3> kClockFields{TRect{0, 0, 90, 60}, TRect{118, 0, 208, 60}, TRect{236, 0, 326, 60}};
inline constexpr std::int32_t kClockFieldChars = 2;
// Hours-minutes upper and lower, then minutes-seconds lower and upper.
inline constexpr std::array<TRect, 4> kClockDots{TRect{96, 17, 112, 33}, TRect{96, 39, 112, 55},
                                                 TRect{214, 39, 230, 55}, TRect{214, 17, 230, 33}};
// The date line's top: below the fields and a gap.
inline constexpr std::int32_t kDateLineGap = 5;
inline constexpr std::int32_t kDateLineTop = 60 + kDateLineGap;
// The date line's face: Tahoma, bold, this many pixels high, drawn without blended edges
// (the window is either seen or not at each pixel).
inline constexpr std::int32_t kDateLinePixels = 27;
// Where the date line starts when its text is width pixels wide.
inline TPoint DateLineAt(std::int32_t width)
{
    return TPoint{CentreLeft(kClockWidth, width), kDateLineTop};
}

// Without seconds: the hours and minutes, with the dots between them, are this wide.
inline constexpr std::int32_t kNoSecondsDigitsWidth = 208;

// Where every part of the clock window lies for a date line of that width, in logical
// pixels of the window: the fields and dots shown (without seconds, the hours, the
// minutes and the two dots between), and the date line's box. Both windows draw what it
// says and size themselves by it. With seconds, the window as designed. Without, as wide
// as the hours and minutes or the date line, whichever is wider, with both centred.
struct TFaceLayout {
    std::int32_t width = kClockWidth;
    std::int32_t height = kClockHeight;
    std::size_t fieldCount = kClockFields.size();
    std::size_t dotCount = kClockDots.size();
    std::array<TRect, 3> fields = kClockFields;  // the first fieldCount are shown
    std::array<TRect, 4> dots = kClockDots;      // the first dotCount are shown
    TRect dateLine;                              // from its start to the window's foot
    friend bool operator==(const TFaceLayout&, const TFaceLayout&) = default;
};
TFaceLayout FaceLayout(bool seconds, std::int32_t dateLineWidth);

// Whether a window laid out as `shown` must be laid out again (sized, its fields and dots
// moved) to show `wanted`: only the date line's place differs otherwise.
bool NeedsRelayout(const TFaceLayout& shown, const TFaceLayout& wanted);

// Where a window at `was` goes when it becomes `width` wide: it keeps its centre and its
// top. All in device pixels.
TRect KeepingCentre(const TRect& was, std::int32_t width, std::int32_t height);

}  // namespace ledclock
