#pragma once
#include <memory>

#include "DateFormat.h"
#include "MonthCalendar.h"
#include "WinApi.h"

namespace ledclock {

// Three month calendars stacked: the previous month, this month with today selected,
// and the next month; shown modally by the clock, above it where there is room, else
// below or beside it.
class TfrmKalendarz {
public:
    TfrmKalendarz(HWND clockWindow, const TFormatSettings& settings);
    ~TfrmKalendarz();
    TfrmKalendarz(const TfrmKalendarz&) = delete;
    TfrmKalendarz& operator=(const TfrmKalendarz&) = delete;

    HWND Handle() const { return FHandle; }
    // Shows the window and returns when it is closed; the clock takes no input meanwhile
    // and goes on ticking.
    void ShowModal();
    void SetFormatSettings(const TFormatSettings& settings);

    std::unique_ptr<TOvcCalendar> OvcCalendar1;  // top
    std::unique_ptr<TOvcCalendar> OvcCalendar2;  // bottom
    std::unique_ptr<TOvcCalendar> OvcCalendar3;  // middle

private:
    template <class TWindow>
    friend LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    // The field OvcCalendarN of N.
    std::unique_ptr<TOvcCalendar>& Calendar(int field);
    void FormShow();
    void UseDpi(UINT dpi);
    void PlaceByClock();
    void Close();

    HWND FHandle = nullptr;
    HWND FClock;
    HWND FFocused = nullptr;  // the calendar that had the focus when the window closed
    UINT FDpi = 0;
    bool FShown = false;
};

}  // namespace ledclock
