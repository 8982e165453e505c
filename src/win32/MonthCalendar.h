#pragma once
#include <optional>

#include "CalendarInput.h"
#include "CalendarPicture.h"
#include "DateFormat.h"
#include "WinApi.h"

namespace ledclock {

// A month calendar child window: a title with navigation buttons, the weekday names
// (Sunday first) and seven week rows, drawn with GDI and driven through the core's
// calendar state by keys, clicks and the wheel.
class TOvcCalendar {
public:
    TOvcCalendar(HWND parent, TOvcCalDisplayOptions options, const TFormatSettings& settings);
    ~TOvcCalendar();
    TOvcCalendar(const TOvcCalendar&) = delete;
    TOvcCalendar& operator=(const TOvcCalendar&) = delete;

    HWND Handle() const { return FHandle; }
    TDateTime Date() const { return FState->Date(); }
    void SetDate(TDateTime value);
    void SetFormatSettings(const TFormatSettings& settings);
    // Its place in the parent and the scale it is drawn at, in device pixels.
    void Place(const RECT& area, double scale);
    // Where focus goes on Tab (and Shift+Tab).
    void SetFocusOrder(TOvcCalendar* next, TOvcCalendar* previous);

private:
    template <class TWindow>
    friend LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    bool Key(WPARAM key);
    void OpenMonthMenu(POINT at);
    void Changed(bool changed);

    HWND FHandle = nullptr;
    TCalendarLook FLook;
    TFormatSettings FSettings;
    std::optional<TCalendarState> FState;
    HFONT FFont = nullptr;
    TOvcCalendar* FNext = nullptr;
    TOvcCalendar* FPrevious = nullptr;
};

}  // namespace ledclock
