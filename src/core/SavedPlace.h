#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Geometry.h"
#include "Settings.h"

namespace ledclock {

// A monitor as the place memory knows it: its name and where it lies, in device pixels.
struct TMonitor {
    std::string name;
    TRect geometry;
    friend bool operator==(const TMonitor&, const TMonitor&) = default;
};

// Where a dragged clock was left: on which monitor, and its top-left corner from that
// monitor's top-left corner, in device pixels.
struct TSavedPlace {
    std::string monitor;
    TPoint offset;
    friend bool operator==(const TSavedPlace&, const TSavedPlace&) = default;
};

inline constexpr std::string_view kPlaceSection = "polozenie";
inline constexpr std::size_t kMaxStateBytes = 64 * 1024;
// Offsets beyond this are no place on any monitor.
inline constexpr std::int32_t kMaxPlaceOffset = 1 << 20;

// The state file: $XDG_STATE_HOME/ledclock/state.ini when that is absolute, else
// ~/.local/state/ledclock/state.ini; empty when neither is known. On Windows (windows
// set) %LOCALAPPDATA%\ledclock\state.ini, given as localAppData.
struct TStateDirs {
    std::optional<std::string> xdgStateHome;
    std::optional<std::string> home;
    std::optional<std::string> localAppData;
};
std::string StateFilePath(const TStateDirs& dirs, bool windows);

// The place the state file's bytes hold; nothing when they hold none, or one out of range.
std::optional<TSavedPlace> ParseSavedPlace(std::string_view fileBytes);
// The state file's bytes for the place (UTF-8, LF line ends).
std::string FormatSavedPlace(const TSavedPlace& place);

// The place to remember for a window: on the monitor it lies on most.
std::optional<TSavedPlace> PlaceToSave(const TRect& window, const std::vector<TMonitor>& monitors);

// Where a saved place puts a window of that size: nothing when its monitor is gone or
// the window would not lie mostly on it there.
std::optional<TPoint> SavedPlaceOn(const TSavedPlace& place, std::int32_t width, std::int32_t height,
                                   const std::vector<TMonitor>& monitors);

// Where a clock window was put and what it keeps of it, from start to end: placed by the
// arguments or at its default place, dragged, and the place a drag left it at on a monitor
// when it remembers places (arguments, the settings or the platform may say it does not).
class TWindowPlace {
public:
    TWindowPlace(bool placedByArguments, bool remembersPlaces);

    // Whether a kept place is read at start and written after a drag.
    bool Remembers() const { return FRemembers; }

    // Where a window of that size starts: at the place kept, which load reads only where
    // places are remembered and no argument places the window, while a monitor shows it
    // there; else at `placed`, where the arguments or the default put it.
    TPoint Start(const std::function<std::optional<TSavedPlace>()>& load, std::int32_t width, std::int32_t height,
                 const std::vector<TMonitor>& monitors, TPoint placed);

    // A drag left the window at `window`: the place to keep, if any.
    std::optional<TSavedPlace> Dragged(const TRect& window, const std::vector<TMonitor>& monitors);

    // Where the window (`was`, where it was put; its size now width x height) goes after the
    // screens changed: a dragged one stays on its monitor while that shows it, a placed one
    // stays while a screen shows it, and otherwise the default place `home`.
    TPoint AfterScreenChange(const TRect& was, std::int32_t width, std::int32_t height,
                             const std::vector<TMonitor>& monitors, const std::vector<TRect>& screens, TPoint home);

private:
    bool FByArguments;
    bool FRemembers;
    bool FDragged = false;
    std::optional<TSavedPlace> FKept;
};

}  // namespace ledclock
