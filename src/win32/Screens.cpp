/*
 * Reads monitor geometry from the system and converts it to the program's own rectangles. Monitors
 * gathers the data afresh on each call, and the three list functions each pick their fields from
 * it; PrimaryDisplay and WorkAreaOf ask about a single monitor instead.
 */
#include "Screens.h"

#include <cmath>

#include "SystemServices.h"

namespace ledclock {

double ScaleOf(UINT dpi)
{
    // 144 DPI gives 1.5; a DPI of 0 counts as unscaled.
    return dpi == 0 ? 1.0 : dpi / static_cast<double>(USER_DEFAULT_SCREEN_DPI);
}

TRect ToTRect(const RECT& r)
{
    return TRect{r.left, r.top, r.right, r.bottom};
}

TPrimaryDisplay PrimaryDisplay()
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The primary monitor has its top left corner at the origin of the desktop.
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    const double scale = ScaleOf(GetDpiForSystem());
    const TRect r = ToTRect(info.rcMonitor);
    // The corner stays in device pixels while the size becomes logical: 2880 pixels at scale 1.5
    // give 1920.
    return TPrimaryDisplay{TPoint{r.left, r.top}, static_cast<std::int32_t>(std::lround(r.Width() / scale)),
                           static_cast<std::int32_t>(std::lround(r.Height() / scale)), scale};
}

namespace {

std::vector<MONITORINFOEXW> Monitors()
{
    std::vector<MONITORINFOEXW> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
            MONITORINFOEXW info{};
            info.cbSize = sizeof info;
            // A monitor that cannot be queried is left out, and returning TRUE carries on with the
            // next.
            if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<MONITORINFOEXW>*>(list)->push_back(info);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

}  // namespace

std::vector<TRect> ScreenRects()
{
    std::vector<TRect> rects;
    for (const MONITORINFOEXW& m : Monitors()) rects.push_back(ToTRect(m.rcMonitor));
    return rects;
}

std::vector<TRect> WorkAreas()
{
    std::vector<TRect> rects;
    for (const MONITORINFOEXW& m : Monitors()) rects.push_back(ToTRect(m.rcWork));
    return rects;
}

std::vector<TMonitor> NamedMonitors()
{
    std::vector<TMonitor> monitors;
    for (const MONITORINFOEXW& m : Monitors()) monitors.push_back(TMonitor{Narrow(m.szDevice), ToTRect(m.rcMonitor)});
    return monitors;
}

TRect WorkAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return ToTRect(info.rcWork);
}

}  // namespace ledclock
