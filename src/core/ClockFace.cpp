/*
 * Keeps the texts and dots of the clock face and reports which of them each step changed, so a
 * caller can repaint just those. Every text goes through Update, which compares before it stores.
 * Tick joins the digits, the dots and the date line into one report.
 */
#include "ClockFace.h"

#include <utility>

#include "Ticks.h"

namespace ledclock {

namespace {

bool Update(std::string& shown, std::string text)
{
    if (shown == text) return false;
    shown = std::move(text);
    return true;
}

}  // namespace

int TickPeriodMs(const TFaceOptions& options)
{
    // Blinking dots need the short period even when the seconds are off.
    return options.seconds || options.blink ? kTickMs : kMinuteTickMs;
}

std::string HoursText(TDateTime t, bool twelveHour)
{
    const int hour = DecodeDateTime(t).time.hour;
    // Hours 0 and 12 both show as 12. Nine o'clock is " 9" in twelve-hour form and "09" otherwise,
    // so the text is two characters wide either way.
    const int shown = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    std::string text(2, ' ');
    if (shown >= 10 || !twelveHour) text[0] = static_cast<char>('0' + shown / 10);
    text[1] = static_cast<char>('0' + shown % 10);
    return text;
}

TClockFaceState::TClockFaceState(std::string dateFormat, TFormatSettings settings, TDateTime at, TFaceOptions options)
    : FDateFormat(std::move(dateFormat)), FSettings(std::move(settings)), FOptions(options)
{
    // Fills the empty face; the reported changes are dropped, as nothing has been shown yet.
    ShowDigits(at);
    ShowDateLine(at);
}

TFaceChanges TClockFaceState::ShowDigits(TDateTime t)
{
    TFaceChanges changes;
    changes.hours = Update(FFace.hours, HoursText(t, FOptions.twelveHour));
    changes.minutes = Update(FFace.minutes, FormatDateTime("nn", t, FSettings));
    // With the seconds off the text stays empty, so no change is reported.
    changes.seconds = Update(FFace.seconds, FOptions.seconds ? FormatDateTime("ss", t, FSettings) : std::string());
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
    // Without blinking this lights the dots again if SetDotsLit had put them out.
    return SetDotsLit(FOptions.blink ? !FFace.dotsLit : true);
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
    // The digits are left alone until the next ShowDigits or Tick.
    return ShowDateLine(t);
}

}  // namespace ledclock
