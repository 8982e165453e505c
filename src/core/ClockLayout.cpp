/*
 * Works out where the parts of the clock window lie with or without seconds, whether a new layout
 * calls for more than moving the date line, and where a resized window goes.
 */
#include "ClockLayout.h"

#include <algorithm>

namespace ledclock {

namespace {

TRect MovedRight(const TRect& r, std::int32_t by)
{
    return TRect{r.left + by, r.top, r.right + by, r.bottom};
}

}  // namespace

TFaceLayout FaceLayout(bool seconds, std::int32_t dateLineWidth)
{
    TFaceLayout layout;
    TPoint dateLineAt = DateLineAt(dateLineWidth);
    if (!seconds) {
        layout.width = std::max(kNoSecondsDigitsWidth, dateLineWidth);
        layout.fieldCount = 2;
        layout.dotCount = 2;
        const std::int32_t digitsLeft = CentreLeft(layout.width, kNoSecondsDigitsWidth);
        for (TRect& field : layout.fields) field = MovedRight(field, digitsLeft);
        for (TRect& dot : layout.dots) dot = MovedRight(dot, digitsLeft);
        dateLineAt.x = CentreLeft(layout.width, dateLineWidth);
    }
    layout.dateLine = TRect{dateLineAt.x, dateLineAt.y, dateLineAt.x + dateLineWidth, kClockHeight};
    return layout;
}

bool NeedsRelayout(const TFaceLayout& shown, const TFaceLayout& wanted)
{
    TFaceLayout a = shown, b = wanted;
    // Blanked in both copies, so a date line of another width matters only if it changes the
    // window's width.
    a.dateLine = b.dateLine = TRect{};
    return !(a == b);
}

TRect KeepingCentre(const TRect& was, std::int32_t width, std::int32_t height)
{
    // Division rounds towards zero, so shrinking from 361 to 208 moves the left edge by 76 and
    // growing back returns it exactly.
    const std::int32_t left = was.left + (was.Width() - width) / 2;
    return TRect{left, was.top, left + width, was.top + height};
}

}  // namespace ledclock
