#include "frm_Kalendarz.h"

#include "CalendarWindow.h"
#include "GdiCanvas.h"
#include "Placement.h"
#include "Screens.h"
#include "SystemServices.h"
#include "WindowClass.h"

namespace ledclock {

namespace {

constexpr wchar_t kClassName[] = L"TfrmKalendarz";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

}  // namespace

TfrmKalendarz::TfrmKalendarz(HWND clockWindow, const TFormatSettings& settings) : FClock(clockWindow)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(clockWindow, GWLP_HINSTANCE));
    RegisterWindowClass(instance, kClassName, ObjectWindowProc<TfrmKalendarz>, nullptr,
                        GetSysColorBrush(COLOR_BTNFACE));
    // Owned by the clock only while shown (ShowModal): a hidden owned window follows its
    // owner in and out of the topmost band, and Wine then leaves the owner out of it when
    // stay on top is switched on again.
    FHandle = CreateWindowExW(kExStyle, kClassName, L"Kalendarz", kStyle, 0, 0, kCalendarWindowWidth,
                              kCalendarWindowHeight, nullptr, nullptr, instance, this);
    for (const TCalendarSlot& slot : kCalendarSlots) {
        Calendar(slot.field) = std::make_unique<TOvcCalendar>(FHandle, slot.options, settings);
    }
    for (const TCalendarSlot& slot : kCalendarSlots) {
        Calendar(slot.field)
            ->SetFocusOrder(Calendar(CalendarFocusNeighbour(slot.field, 1)).get(),
                            Calendar(CalendarFocusNeighbour(slot.field, -1)).get());
    }
    FFocused = Calendar(kCalendarFocusOrder[0])->Handle();
}

TfrmKalendarz::~TfrmKalendarz()
{
    if (FHandle) DestroyWindow(FHandle);
}

std::unique_ptr<TOvcCalendar>& TfrmKalendarz::Calendar(int field)
{
    std::unique_ptr<TOvcCalendar>* const fields[] = {&OvcCalendar1, &OvcCalendar2, &OvcCalendar3};
    return *fields[field - 1];
}

void TfrmKalendarz::SetFormatSettings(const TFormatSettings& settings)
{
    for (TOvcCalendar* c : {OvcCalendar1.get(), OvcCalendar2.get(), OvcCalendar3.get()}) c->SetFormatSettings(settings);
}

void TfrmKalendarz::UseDpi(UINT dpi)
{
    if (dpi == FDpi) return;
    FDpi = dpi;
    const double scale = ScaleOf(dpi);
    const int width = Scaled(kCalendarWindowWidth, scale);
    const int height = Scaled(kCalendarMonthHeight, scale);
    for (std::size_t i = 0; i < kCalendarSlots.size(); ++i) {
        const TRect place = CalendarSlotRect(i, width, height);
        Calendar(kCalendarSlots[i].field)->Place(RECT{place.left, place.top, place.right, place.bottom}, scale);
    }
}

void TfrmKalendarz::FormShow()
{
    const TCalendarWindowDates dates = CalendarWindowDates(Now());
    for (const TCalendarSlot& slot : kCalendarSlots) Calendar(slot.field)->SetDate(CalendarDate(dates, slot.month));
    PlaceByClock();
}

// All in device pixels: the clock's frame and the work area of its monitor.
void TfrmKalendarz::PlaceByClock()
{
    const UINT dpi = GetDpiForWindow(FClock);
    UseDpi(dpi);
    const double scale = ScaleOf(dpi);
    RECT outer{0, 0, Scaled(kCalendarWindowWidth, scale), Scaled(kCalendarWindowHeight, scale)};
    AdjustWindowRectExForDpi(&outer, kStyle, FALSE, kExStyle, dpi);
    RECT clock;
    GetWindowRect(FClock, &clock);
    const TPoint at =
        PlaceCalendarWindow(ToTRect(clock), outer.right - outer.left, outer.bottom - outer.top, WorkAreaOf(FClock));
    SetWindowPos(FHandle, nullptr, at.x, at.y, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmKalendarz::ShowModal()
{
    if (FShown) return;
    FShown = true;
    SetWindowLongPtrW(FHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(FClock));
    FormShow();
    EnableWindow(FClock, FALSE);
    ShowWindow(FHandle, SW_SHOW);
    SetForegroundWindow(FHandle);
    SetFocus(FFocused);
    MSG msg;
    while (FShown) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The program ends: the quit goes on to the main loop.
            Close();
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TfrmKalendarz::Close()
{
    if (!FShown) return;
    FShown = false;
    if (const HWND focused = GetFocus(); focused && GetParent(focused) == FHandle) FFocused = focused;
    // The clock takes input again before this window goes, so that it is the one the
    // focus returns to.
    EnableWindow(FClock, TRUE);
    SetForegroundWindow(FClock);
    SetActiveWindow(FClock);
    ShowWindow(FHandle, SW_HIDE);
    SetWindowLongPtrW(FHandle, GWLP_HWNDPARENT, 0);
}

LRESULT TfrmKalendarz::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CLOSE: Close(); return 0;  // hidden, not destroyed: shown again as it was
        case WM_ACTIVATE:
            // Activated again (after another program), the calendar that had the focus has it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focused = GetFocus();
                if (focused && GetParent(focused) == FHandle) FFocused = focused;
            } else if (FShown) {
                SetFocus(FFocused);
            }
            return 0;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            UseDpi(HIWORD(wParam));
            SetWindowPos(FHandle, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SYSCOMMAND:
            // Neither minimised nor maximised: a minimised calendar would take the clock with it.
            if ((wParam & 0xFFF0) == SC_MINIMIZE || (wParam & 0xFFF0) == SC_MAXIMIZE) return 0;
            break;
        default: break;
    }
    return DefWindowProcW(FHandle, message, wParam, lParam);
}

}  // namespace ledclock
