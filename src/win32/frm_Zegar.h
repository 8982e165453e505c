#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClockFace.h"
#include "LedLayout.h"
#include "SystemServices.h"
#include "WinApi.h"

namespace ledclock {

class TfrmKalendarz;

// The clock window: three LED fields, four blinking dots and the date line on black,
// which the system keys out to the eye and the mouse.
class TfrmZegar {
public:
    // positions: the left and top arguments as given (either may be missing).
    TfrmZegar(HINSTANCE instance, std::vector<std::string> positions);
    ~TfrmZegar();
    TfrmZegar(const TfrmZegar&) = delete;
    TfrmZegar& operator=(const TfrmZegar&) = delete;

    HWND Handle() const { return FHandle; }
    UINT Dpi() const { return FDpi; }
    const TFormatSettings& FormatSettings() const { return FFace->FormatSettings(); }
    // The calendar window the menu's calendar command shows (none: the command does nothing).
    void SetCalendarWindow(TfrmKalendarz* calendar) { FCalendar = calendar; }
    void Show();

private:
    template <class TWindow>
    friend LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

    void FormCreate();
    void ReadSettingsAndLocale();
    void Timer1Timer();
    void FormActivate();
    void Nawierzchu1Click();
    void Kalendarz1Click();
    void Koniec1Click();
    void Panel1Click();
    bool FormCloseQuery();

    // Aims the next tick at the next half second of the wall clock.
    void AimNextTick();
    // The wall clock moved (set, or the machine woke): a tick now, and the beat set anew.
    void CatchUp();
    void ShowMenu(POINT at);
    void MenuCommand(UINT_PTR command);
    void ScreensChanged();
    void UseDpi(UINT dpi);
    // Draws the face into the window's picture, and asks for the changed parts to be shown.
    void Draw(const TFaceChanges& changes);
    RECT DeviceRect(const TRect& logical) const;

    HWND FHandle = nullptr;
    HMENU PopupMenu1 = nullptr;
    std::unique_ptr<TIniFile> FIniFile;
    std::optional<TClockFaceState> FFace;
    std::vector<std::string> FPositions;
    TfrmKalendarz* FCalendar = nullptr;
    bool FStayOnTop = true;  // the check mark of the stay-on-top item
    bool FActivated = false;
    bool FLabelPressed = false;
    UINT FDpi = USER_DEFAULT_SCREEN_DPI;
    double FScale = 1.0;
    // The window's picture in device pixels, kept between paints: a paint copies it.
    HDC FPicture = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    HFONT FDateFont = nullptr;
    RECT FDateLine{};  // where the date line was last drawn, device pixels
    std::vector<TLedStep> FSteps;
};

}  // namespace ledclock
