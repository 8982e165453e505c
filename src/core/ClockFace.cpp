#include "ClockFace.h"

#include <utility>

namespace ledclock {

namespace {

bool Update(std::string& shown, std::string text)
{
    if (shown == text) return false;
    shown = std::move(text);
    return true;
}

}  // namespace

TClockFaceState::TClockFaceState(std::string dateFormat, TFormatSettings settings, TDateTime at)
    : FDateFormat(std::move(dateFormat)), FSettings(std::move(settings))
{
    ShowDigits(at);
    ShowDateLine(at);
}

TFaceChanges TClockFaceState::ShowDigits(TDateTime t)
{
    TFaceChanges changes;
    changes.hours = Update(FFace.hours, FormatDateTime("hh", t, FSettings));
    changes.minutes = Update(FFace.minutes, FormatDateTime("nn", t, FSettings));
    changes.seconds = Update(FFace.seconds, FormatDateTime("ss", t, FSettings));
    return changes;
}

TFaceChanges TClockFaceState::ShowDateLine(TDateTime t)
{
    TFaceChanges changes;
    changes.dateLine = Update(FFace.dateLine, FormatDateTime(FDateFormat, t, FSettings));
    return changes;
}

TFaceChanges TClockFaceState::Blink()
{
    FFace.dotsLit = !FFace.dotsLit;
    TFaceChanges changes;
    changes.dots = true;
    return changes;
}

TFaceChanges TClockFaceState::SetDotsLit(bool lit)
{
    TFaceChanges changes;
    changes.dots = FFace.dotsLit != lit;
    FFace.dotsLit = lit;
    return changes;
}

TFaceChanges TClockFaceState::Tick(TDateTime digitsAt, TDateTime dateLineAt)
{
    TFaceChanges changes = ShowDigits(digitsAt);
    changes.dots = Blink().dots;
    changes.dateLine = ShowDateLine(dateLineAt).dateLine;
    return changes;
}

TFaceChanges TClockFaceState::SetFormatSettings(TFormatSettings settings, TDateTime t)
{
    FSettings = std::move(settings);
    return ShowDateLine(t);
}

}  // namespace ledclock
