/*
 * Remembers where a dragged clock was left, as a monitor name and an offset from that monitor's
 * corner, so the place moves along when the monitor does. Path, parsing and formatting work on
 * text alone and leave the file access to the caller. PlaceToSave and SavedPlaceOn convert between
 * a window's rectangle and a saved place. TWindowPlace holds the state: Start gives the first
 * position, Dragged renews the kept place, and AfterScreenChange applies it or drops it.
 */
#include "SavedPlace.h"

#include "Dragging.h"
#include "IniText.h"
#include "IntConv.h"
#include "Placement.h"

namespace ledclock {

namespace {

constexpr std::string_view kMonitorKey = "monitor";
constexpr std::string_view kLeftKey = "left";
constexpr std::string_view kTopKey = "top";

bool Absolute(const std::optional<std::string>& dir)
{
    return dir && !dir->empty() && dir->front() == '/';
}

// Drops every trailing separator before adding one, so "/home/u//" and "/home/u" give the same
// path, and a plain "/" still gives a path from the root.
std::string Joined(std::string dir, std::string_view rest, char separator)
{
    while (!dir.empty() && dir.back() == separator) dir.pop_back();
    dir += separator;
    dir += rest;
    return dir;
}

// A monitor's name on one line, as the file keeps it.
bool FitsOnALine(std::string_view name)
{
    // PlaceToSave passes over a monitor whose name fails here, which lets FormatSavedPlace write
    // the name bare, without quotes or escapes.
    for (char c : name) {
        if (c == '\n' || c == '\r' || c == '\0') return false;
    }
    return !name.empty() && name.size() <= kMaxIniValueChars && name.front() != ' ' && name.back() != ' ' &&
           name.front() != '"' && name.front() != '\'';
}

}  // namespace

std::string StateFilePath(const TStateDirs& dirs, bool windows)
{
    if (windows) {
        if (!dirs.localAppData || dirs.localAppData->empty()) return {};
        return Joined(*dirs.localAppData, "ledclock\\state.ini", '\\');
    }
    // A relative or empty xdgStateHome counts as unset, so home is tried next.
    if (Absolute(dirs.xdgStateHome)) return Joined(*dirs.xdgStateHome, "ledclock/state.ini", '/');
    if (Absolute(dirs.home)) return Joined(*dirs.home, ".local/state/ledclock/state.ini", '/');
    return {};
}

std::optional<TSavedPlace> ParseSavedPlace(std::string_view fileBytes)
{
    if (fileBytes.size() > kMaxStateBytes) return std::nullopt;
    const auto value = [fileBytes](std::string_view key) {
        return FindIniValue(fileBytes, kPlaceSection, key, TAnsiCodePage::Windows1252);
    };
    const std::optional<std::string> monitor = value(kMonitorKey);
    const std::optional<std::string> left = value(kLeftKey);
    const std::optional<std::string> top = value(kTopKey);
    if (!monitor || monitor->empty() || !left || !top) return std::nullopt;
    const std::optional<std::int32_t> x = StrToIntStrict(*left);
    const std::optional<std::int32_t> y = StrToIntStrict(*top);
    // Both offsets must lie within 1048576 either way, which keeps the sums in SavedPlaceOn far
    // from the 32-bit limits at usual monitor positions.
    if (!x || !y || *x < -kMaxPlaceOffset || *x > kMaxPlaceOffset || *y < -kMaxPlaceOffset || *y > kMaxPlaceOffset) {
        return std::nullopt;
    }
    return TSavedPlace{*monitor, TPoint{*x, *y}};
}

std::string FormatSavedPlace(const TSavedPlace& place)
{
    std::string text = "[";
    text += kPlaceSection;
    text += "]\n";
    // These keys and the section name are the constants ParseSavedPlace looks up, so writer and
    // reader change together.
    text += kMonitorKey;
    text += '=' + place.monitor + '\n';
    text += kLeftKey;
    text += '=' + std::to_string(place.offset.x) + '\n';
    text += kTopKey;
    text += '=' + std::to_string(place.offset.y) + '\n';
    return text;
}

std::optional<TSavedPlace> PlaceToSave(const TRect& window, const std::vector<TMonitor>& monitors)
{
    const TMonitor* best = nullptr;
    // Starting at 0 means a monitor the window does not touch cannot win.
    std::int64_t most = 0;
    for (const TMonitor& monitor : monitors) {
        const std::int64_t overlap = OverlapArea(window, monitor.geometry);
        // On equal overlap the earlier monitor stays chosen. A monitor with an unfit name does not
        // raise the mark, so the next best one can still be taken.
        if (overlap > most && FitsOnALine(monitor.name)) {
            most = overlap;
            best = &monitor;
        }
    }
    if (!best) return std::nullopt;
    // An offset may be negative: a window at 1900 on a monitor that begins at 1920 is kept as -20.
    return TSavedPlace{best->name, TPoint{window.left - best->geometry.left, window.top - best->geometry.top}};
}

std::optional<TPoint> SavedPlaceOn(const TSavedPlace& place, std::int32_t width, std::int32_t height,
                                   const std::vector<TMonitor>& monitors)
{
    for (const TMonitor& monitor : monitors) {
        // The first monitor with the saved name decides; if the window would not lie mostly on it,
        // no later one is tried.
        if (monitor.name != place.monitor) continue;
        const TPoint at{monitor.geometry.left + place.offset.x, monitor.geometry.top + place.offset.y};
        if (!MostlyOn(TRect{at.x, at.y, at.x + width, at.y + height}, monitor.geometry)) return std::nullopt;
        return at;
    }
    return std::nullopt;
}

TWindowPlace::TWindowPlace(bool placedByArguments, bool remembersPlaces)
    : FByArguments(placedByArguments), FRemembers(!placedByArguments && remembersPlaces)
{
}

TPoint TWindowPlace::Start(const std::function<std::optional<TSavedPlace>()>& load, std::int32_t width,
                           std::int32_t height, const std::vector<TMonitor>& monitors, TPoint placed)
{
    if (!FRemembers) return placed;
    const std::optional<TSavedPlace> kept = load();
    const std::optional<TPoint> at = kept ? SavedPlaceOn(*kept, width, height, monitors) : std::nullopt;
    if (!at) return placed;
    // Kept only once it has proved usable. A place whose monitor is absent at start is not held
    // for later screen changes.
    FKept = kept;
    return *at;
}

std::optional<TSavedPlace> TWindowPlace::Dragged(const TRect& window, const std::vector<TMonitor>& monitors)
{
    if (!FRemembers) {
        // Without remembering, a drag makes AfterScreenChange treat the window like one placed by
        // arguments: it stays while a screen shows it.
        FDragged = true;
        return std::nullopt;
    }
    const std::optional<TSavedPlace> place = PlaceToSave(window, monitors);
    if (place) FKept = place;
    return place;
}

TPoint TWindowPlace::AfterScreenChange(const TRect& was, std::int32_t width, std::int32_t height,
                                       const std::vector<TMonitor>& monitors, const std::vector<TRect>& screens,
                                       TPoint home)
{
    if (FKept) {
        const std::optional<TPoint> kept = SavedPlaceOn(*FKept, width, height, monitors);
        // Once dropped, the place does not come back in this run when the monitor returns; only
        // another drag sets it again.
        if (!kept) FKept.reset();
        return kept.value_or(home);
    }
    // Where places are remembered both flags are false here, so a clock with no kept place goes to
    // home.
    return PlaceAfterScreenChange(FByArguments || FDragged, was, screens, home);
}

}  // namespace ledclock
