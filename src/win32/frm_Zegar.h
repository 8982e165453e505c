#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClockFace.h"
#include "ClockLayout.h"
#include "Dragging.h"
#include "LedLayout.h"
#include "Look.h"
#include "SavedPlace.h"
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

    // Where the clock starts: as the arguments say, else where it was last dragged to,
    // else its default place.
    TPoint StartingPlace();
    // A length of the layout at the look's size, in the system's logical pixels.
    std::int32_t Zoomed(std::int32_t length) const;
    void SetLayer(TStacking stacking);
    // The left button and the mouse, routed to the drag gesture; `at` in client pixels.
    void MousePressed(POINT at);
    void MouseMoved(POINT at);
    void MouseReleased(POINT at);
    void GestureEnded(TGestureEnd end);
    void DragFinished();
    // Aims the next tick at the next half second (or minute) of the wall clock.
    void AimNextTick();
    // The wall clock moved (set, or the machine woke): a tick now, and the beat set anew.
    void CatchUp();
    void ShowMenu(POINT at);
    // The window's messages, one handler each.
    void Paint();
    void Activated(WPARAM state);
    void ContextMenu(LPARAM at);
    void PositionChanging(WINDOWPOS& pos) const;
    void SettingChanged(const wchar_t* area);
    void DpiChanged(UINT dpi, const RECT& suggested);
    void Resized(WPARAM how);
    void Destroyed();
    void MenuCommand(UINT_PTR command);
    void ScreensChanged();
    // Moves the window, and notes the place as the clock's own.
    void MoveTo(TPoint at);
    void UseDpi(UINT dpi);
    // Sizes the window and its picture for the arrangement and scale, and draws it all;
    // keepCentre: the window keeps its centre where it was.
    void Relayout(bool keepCentre);
    // The layout for the face's date line, which it measures (FDateLineSize).
    TFaceLayout MeasuredLayout();
    // Draws the face into the window's picture, and asks for the changed parts to be shown.
    // Lays the window out again first where the date line changes its width.
    void Draw(const TFaceChanges& changes);
    void DrawParts(const TFaceChanges& changes);
    void DrawField(const TRect& field, const std::string& text);
    void DrawDot(const TRect& dot, bool lit);
    void DrawDateLine(const std::string& line);
    // A rectangle of the layout (moved by the arrangement) in the window's device pixels.
    RECT DeviceRect(const TRect& logical) const;

    HWND FHandle = nullptr;
    HMENU PopupMenu1 = nullptr;
    std::unique_ptr<TIniFile> FIniFile;
    std::optional<TClockFaceState> FFace;
    std::vector<std::string> FPositions;
    TfrmKalendarz* FCalendar = nullptr;
    TLook FLook;
    TFaceLayout FLayout;      // what the window is laid out for
    bool FStayOnTop = true;   // the check mark of the stay-on-top item
    bool FOnDesktop = false;  // kept under every other window
    bool FActivated = false;
    TDragGesture FGesture;
    // Where the clock last put itself: a screen change is judged from there, wherever the
    // system moved the window meanwhile.
    TPoint FPlacedAt;
    // How the clock was put where it is, and the place it keeps (made with the settings).
    std::optional<TWindowPlace> FPlacement;
    UINT FDpi = USER_DEFAULT_SCREEN_DPI;
    double FScale = 1.0;  // device pixels per layout pixel: the monitor's scale times the look's size
    // The window's picture in device pixels, kept between paints: a paint copies it.
    HDC FPicture = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    HFONT FDateFont = nullptr;
    RECT FDateLine{};      // where the date line was last drawn, device pixels
    SIZE FDateLineSize{};  // the face's date line as last measured, device pixels
    std::vector<TLedStep> FSteps;
};

}  // namespace ledclock
