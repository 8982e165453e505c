#include "frm_Zegar.h"

#include "ClockLayout.h"
#include "GdiCanvas.h"
#include "LocaleInfo.h"
#include "Placement.h"
#include "Screens.h"
#include "Settings.h"
#include "Ticks.h"
#include "WindowClass.h"
#include "frm_Kalendarz.h"

namespace ledclock {

namespace {

constexpr wchar_t kClassName[] = L"TfrmZegar";
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kRestoreMessage = WM_APP + 1;
enum : UINT_PTR { kNawierzchu1 = 1, kKalendarz1, kKoniec1 };

}  // namespace

TfrmZegar::TfrmZegar(HINSTANCE instance, std::vector<std::string> positions) : FPositions(std::move(positions))
{
    RegisterWindowClass(instance, kClassName, ObjectWindowProc<TfrmZegar>, LoadIconW(instance, MAKEINTRESOURCEW(1)));
    // Black is keyed out: only the lit pixels are seen and take the mouse.
    FHandle = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"frmZegar", WS_POPUP, 0, 0,
                              kClockWidth, kClockHeight, nullptr, nullptr, instance, this);
    SetLayeredWindowAttributes(FHandle, RGB(0, 0, 0), 0, LWA_COLORKEY);
    FormCreate();
}

TfrmZegar::~TfrmZegar()
{
    if (FHandle) DestroyWindow(FHandle);
    if (PopupMenu1) DestroyMenu(PopupMenu1);
    if (FPicture) {
        SelectObject(FPicture, FOldBitmap);
        DeleteDC(FPicture);
    }
    if (FBitmap) DeleteObject(FBitmap);
    if (FDateFont) DeleteObject(FDateFont);
}

void TfrmZegar::FormCreate()
{
    PopupMenu1 = CreatePopupMenu();
    ReadSettingsAndLocale();
    UseDpi(GetDpiForWindow(FHandle));
    const TPoint at = PlaceClockWindow(FPositions, PrimaryDisplay(), kClockWidth, kClockHeight);
    SetWindowPos(FHandle, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window moved to its monitor may have another scale there.
    UseDpi(GetDpiForWindow(FHandle));
    AimNextTick();
}

void TfrmZegar::ReadSettingsAndLocale()
{
    FIniFile = std::make_unique<TIniFile>();
    const TClockSettings settings = ReadClockSettings(UserLanguage(), FIniFile->Reader());
    const TMenuCaptions& captions = settings.captions;
    AppendMenuW(PopupMenu1, MF_STRING | MF_CHECKED, kNawierzchu1, Widen(captions.naWierzchu).c_str());
    AppendMenuW(PopupMenu1, MF_STRING, kKalendarz1, Widen(captions.kalendarz).c_str());
    AppendMenuW(PopupMenu1, MF_STRING, kKoniec1, Widen(captions.koniec).c_str());
    FFace.emplace(settings.dateFormat, UserFormatSettings(), Now());
}

void TfrmZegar::Show()
{
    ShowWindow(FHandle, SW_SHOW);
    UpdateWindow(FHandle);
}

void TfrmZegar::UseDpi(UINT dpi)
{
    if (dpi == 0) dpi = USER_DEFAULT_SCREEN_DPI;
    if (FPicture && dpi == FDpi) return;
    FDpi = dpi;
    FScale = ScaleOf(dpi);
    const int width = Scaled(kClockWidth, FScale);
    const int height = Scaled(kClockHeight, FScale);
    SetWindowPos(FHandle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!FPicture) {
        HDC screen = GetDC(FHandle);
        FPicture = CreateCompatibleDC(screen);
        ReleaseDC(FHandle, screen);
    }
    HDC screen = GetDC(FHandle);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(FHandle, screen);
    const HGDIOBJ old = SelectObject(FPicture, bitmap);
    if (FBitmap) {
        DeleteObject(FBitmap);
    } else {
        FOldBitmap = old;
    }
    FBitmap = bitmap;
    if (FDateFont) DeleteObject(FDateFont);
    // Drawn without blended edges: the window is either seen or not at each pixel.
    FDateFont = CreateFontW(-Scaled(kDateLinePixels, FScale), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                            L"Tahoma");
    FDateLine = RECT{};
    TFaceChanges all;
    all.hours = all.minutes = all.seconds = all.dots = all.dateLine = true;
    Draw(all);
}

RECT TfrmZegar::DeviceRect(const TRect& r) const
{
    return RECT{Scaled(r.left, FScale), Scaled(r.top, FScale), Scaled(r.right, FScale), Scaled(r.bottom, FScale)};
}

void TfrmZegar::Draw(const TFaceChanges& changes)
{
    if (!changes.Any()) return;
    const TClockFace& face = FFace->Face();
    // Each part is drawn whole on black in the picture; only the changed parts go to the
    // screen, which the paint copies from the picture.
    const std::string* texts[] = {&face.hours, &face.minutes, &face.seconds};
    const bool fieldChanged[] = {changes.hours, changes.minutes, changes.seconds};
    for (std::size_t i = 0; i < kClockFields.size(); ++i) {
        if (!fieldChanged[i]) continue;
        const TRect& field = kClockFields[i];
        const RECT area = DeviceRect(field);
        FillRect(FPicture, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        LayoutLedText(TLedText{*texts[i], kClockFieldChars, TTextAlign::TTARight, false}, field.Width(), field.Height(),
                      FSteps);
        TGdiCanvas canvas(FPicture, TPoint{field.left, field.top}, FScale);
        DrawLedSteps(canvas, FSteps, ClockFieldStyle());
        InvalidateRect(FHandle, &area, FALSE);
    }
    if (changes.dots) {
        for (const TRect& dot : kClockDots) {
            const RECT area = DeviceRect(dot);
            FillRect(FPicture, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            TGdiCanvas canvas(FPicture, TPoint{}, FScale);
            canvas.SetBrushColor(face.dotsLit ? clRed : clBlack);
            canvas.SetPenColor(clBlack);
            canvas.Ellipse(dot.left, dot.top, dot.right, dot.bottom);
            InvalidateRect(FHandle, &area, FALSE);
        }
    }
    if (changes.dateLine) {
        const RECT was = FDateLine;
        const HGDIOBJ oldFont = SelectObject(FPicture, FDateFont);
        const std::wstring text = Widen(face.dateLine);
        RECT size{0, 0, 0, 0};
        DrawTextW(FPicture, text.c_str(), static_cast<int>(text.size()), &size, DT_CALCRECT | DT_SINGLELINE);
        const int panelWidth = Scaled(kClockWidth, FScale);
        const int left = CentreLeft(panelWidth, size.right);
        const int top = Scaled(kDateLineTop, FScale);
        FDateLine = RECT{left, top, left + size.right, top + size.bottom};
        // The fields and the dots lie above the date line: clearing it leaves them be.
        RECT clear{0, top, panelWidth, Scaled(kClockHeight, FScale)};
        FillRect(FPicture, &clear, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetBkMode(FPicture, TRANSPARENT);
        SetTextColor(FPicture, RGB(255, 0, 0));
        RECT at = FDateLine;
        DrawTextW(FPicture, text.c_str(), static_cast<int>(text.size()), &at, DT_LEFT | DT_TOP | DT_SINGLELINE);
        SelectObject(FPicture, oldFont);
        InvalidateRect(FHandle, &was, FALSE);
        InvalidateRect(FHandle, &FDateLine, FALSE);
    }
}

void TfrmZegar::Timer1Timer()
{
    // The date line reads the clock again, after the digits: across midnight it may
    // already show the new day.
    const TDateTime digitsAt = Now();
    Draw(FFace->Tick(digitsAt, Now()));
    AimNextTick();
    // The changed parts are shown within the tick.
    UpdateWindow(FHandle);
}

// One shot at a time, each aimed afresh from the wall clock: the timer's lateness never
// adds up, and the ticks stay on the half seconds whatever the timer's period would drift.
void TfrmZegar::AimNextTick()
{
    SetCoalescableTimer(FHandle, kTickTimer, static_cast<UINT>(MsToNextTick(Now())), nullptr, TIMERV_NO_COALESCING);
}

void TfrmZegar::CatchUp()
{
    Timer1Timer();
}

void TfrmZegar::FormActivate()
{
    SetWindowPos(FHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TfrmZegar::Nawierzchu1Click()
{
    if (FStayOnTop) {
        // Behind every other window, not merely out of the topmost band.
        SetWindowPos(FHandle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        SetWindowPos(FHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    FStayOnTop = !FStayOnTop;
    CheckMenuItem(PopupMenu1, kNawierzchu1, MF_BYCOMMAND | (FStayOnTop ? MF_CHECKED : MF_UNCHECKED));
}

void TfrmZegar::Kalendarz1Click()
{
    if (FCalendar) FCalendar->ShowModal();
}

void TfrmZegar::Koniec1Click()
{
    // Ends the loop directly: no close request goes to the windows.
    PostQuitMessage(0);
}

void TfrmZegar::Panel1Click()
{
    MessageBeep(MB_OK);
}

bool TfrmZegar::FormCloseQuery()
{
    // Nothing reads the settings after start-up: released at the first close request.
    FIniFile.reset();
    return true;
}

void TfrmZegar::ShowMenu(POINT at)
{
    // The menu closes as it should when the clock is the foreground window. Its command
    // comes as WM_COMMAND once the menu is gone.
    SetForegroundWindow(FHandle);
    TrackPopupMenu(PopupMenu1, TPM_RIGHTBUTTON, at.x, at.y, 0, FHandle, nullptr);
    PostMessageW(FHandle, WM_NULL, 0, 0);
}

void TfrmZegar::MenuCommand(UINT_PTR command)
{
    switch (command) {
        case kNawierzchu1: Nawierzchu1Click(); break;
        case kKalendarz1: Kalendarz1Click(); break;
        case kKoniec1: Koniec1Click(); break;
        default: break;
    }
}

void TfrmZegar::ScreensChanged()
{
    RECT window;
    GetWindowRect(FHandle, &window);
    const TPoint home = PlaceClockWindow({}, PrimaryDisplay(), kClockWidth, kClockHeight);
    const TPoint at = PlaceAfterScreenChange(PlacedByArguments(FPositions), ToTRect(window), ScreenRects(), home);
    if (at.x != window.left || at.y != window.top) {
        SetWindowPos(FHandle, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT TfrmZegar::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_TIMER:
            if (wParam == kTickTimer) Timer1Timer();
            return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers every pixel
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(FHandle, &ps);
            const RECT& r = ps.rcPaint;
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, FPicture, r.left, r.top, SRCCOPY);
            EndPaint(FHandle, &ps);
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !FActivated) {
                FActivated = true;
                FormActivate();
            }
            break;
        case WM_CONTEXTMENU: {
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (lParam == -1) {  // from the keyboard: at the window's corner
                at = POINT{0, 0};
                ClientToScreen(FHandle, &at);
            }
            ShowMenu(at);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            FLabelPressed = PtInRect(&FDateLine, at) != 0;
            return 0;
        }
        case WM_LBUTTONUP: {
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const bool click = FLabelPressed && PtInRect(&FDateLine, at);
            FLabelPressed = false;
            if (click) Panel1Click();
            return 0;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == 0 && lParam == 0) MenuCommand(LOWORD(wParam));
            return 0;
        case WM_TIMECHANGE: CatchUp(); return 0;
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) CatchUp();
            return TRUE;
        case WM_SETTINGCHANGE:
            if (lParam && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                Draw(FFace->SetFormatSettings(UserFormatSettings(), Now()));
                if (FCalendar) FCalendar->SetFormatSettings(FFace->FormatSettings());
            }
            break;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(FHandle, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UseDpi(HIWORD(wParam));
            InvalidateRect(FHandle, nullptr, FALSE);
            return 0;
        }
        case WM_DISPLAYCHANGE: ScreensChanged(); break;
        case WM_SIZE:
            // No taskbar button could bring a minimised clock back: it stays shown.
            if (wParam == SIZE_MINIMIZED) PostMessageW(FHandle, kRestoreMessage, 0, 0);
            break;
        case kRestoreMessage: ShowWindow(FHandle, SW_RESTORE); return 0;
        case WM_CLOSE:
            if (FormCloseQuery()) DestroyWindow(FHandle);
            return 0;
        case WM_DESTROY:
            KillTimer(FHandle, kTickTimer);
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcW(FHandle, message, wParam, lParam);
}

}  // namespace ledclock
