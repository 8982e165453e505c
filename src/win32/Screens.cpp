#include "Screens.h"

#include <cmath>

namespace ledclock {

double ScaleOf(UINT dpi)
{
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
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    const double scale = ScaleOf(GetDpiForSystem());
    const TRect r = ToTRect(info.rcMonitor);
    return TPrimaryDisplay{TPoint{r.left, r.top}, static_cast<std::int32_t>(std::lround(r.Width() / scale)),
                           static_cast<std::int32_t>(std::lround(r.Height() / scale)), scale};
}

std::vector<TRect> ScreenRects()
{
    std::vector<TRect> rects;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT r, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<TRect>*>(list)->push_back(ToTRect(*r));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&rects));
    return rects;
}

TRect WorkAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return ToTRect(info.rcWork);
}

}  // namespace ledclock
