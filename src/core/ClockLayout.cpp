#include "ClockLayout.h"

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
    layout.arrangement = ArrangeClock(seconds, dateLineWidth);
    layout.width = layout.arrangement.width;
    layout.fieldCount = seconds ? kClockFields.size() : 2;
    layout.dotCount = seconds ? kClockDots.size() : 2;
    for (TRect& field : layout.fields) field = MovedRight(field, layout.arrangement.digitsLeft);
    for (TRect& dot : layout.dots) dot = MovedRight(dot, layout.arrangement.digitsLeft);
    const TPoint at = layout.arrangement.dateLine;
    layout.dateLine = TRect{at.x, at.y, at.x + dateLineWidth, kClockHeight};
    return layout;
}

bool NeedsRelayout(const TFaceLayout& shown, const TFaceLayout& wanted)
{
    return shown.width != wanted.width || shown.arrangement.digitsLeft != wanted.arrangement.digitsLeft;
}

TRect KeepingCentre(const TRect& was, std::int32_t width, std::int32_t height)
{
    const std::int32_t left = was.left + (was.Width() - width) / 2;
    return TRect{left, was.top, left + width, was.top + height};
}

}  // namespace ledclock
