#pragma once
#include <string>
#include <string_view>

#include "DateFormat.h"
#include "DateTime.h"

namespace ledclock {

// What the clock window shows: the three fields' texts, whether the four dots are lit,
// and the date line.
struct TClockFace {
    std::string hours;
    std::string minutes;
    std::string seconds;
    bool dotsLit = true;
    std::string dateLine;
    friend bool operator==(const TClockFace&, const TClockFace&) = default;
};

// What the face shows besides the time: twelve-hour hours (1 to 12, the first digit dark
// before 10), the seconds (empty when off), and whether the dots blink (when not, they
// stay lit).
struct TFaceOptions {
    bool twelveHour = false;
    bool seconds = true;
    bool blink = true;
    friend bool operator==(const TFaceOptions&, const TFaceOptions&) = default;
};

// How often a clock with these options ticks: twice a second, or once a minute when
// nothing changes within the minute.
int TickPeriodMs(const TFaceOptions& options);

// The hours field's text at t.
std::string HoursText(TDateTime t, bool twelveHour);

// Which parts of the face a step changed.
struct TFaceChanges {
    bool hours = false;
    bool minutes = false;
    bool seconds = false;
    bool dots = false;
    bool dateLine = false;
    bool Any() const { return hours || minutes || seconds || dots || dateLine; }
    friend bool operator==(const TFaceChanges&, const TFaceChanges&) = default;
};

// The clock's face from tick to tick. Before the first tick it shows the time it was
// made at, with the dots lit; each tick shows the digits at one instant, turns the dots
// over, and shows the date line at a second instant (read afresh after the digits, so
// across midnight the date line may already show the new day).
class TClockFaceState {
public:
    TClockFaceState(std::string dateFormat, TFormatSettings settings, TDateTime at, TFaceOptions options = {});

    const TClockFace& Face() const { return FFace; }
    const std::string& DateFormat() const { return FDateFormat; }
    const TFormatSettings& FormatSettings() const { return FSettings; }
    const TFaceOptions& Options() const { return FOptions; }

    TFaceChanges ShowDigits(TDateTime t);
    TFaceChanges ShowDateLine(TDateTime t);
    TFaceChanges Blink();
    // The dots as a front end finds them shown: the next blink turns them over from there.
    TFaceChanges SetDotsLit(bool lit);
    // One tick: the digits at digitsAt, the dots turned over, the date line at dateLineAt.
    TFaceChanges Tick(TDateTime digitsAt, TDateTime dateLineAt);
    // The locale changed: the date line is shown again at t under the new settings.
    TFaceChanges SetFormatSettings(TFormatSettings settings, TDateTime t);

private:
    std::string FDateFormat;
    TFormatSettings FSettings;
    TFaceOptions FOptions;
    TClockFace FFace;
};

}  // namespace ledclock
