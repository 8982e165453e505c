/*
 * Runs a layered popup clock window whose face is drawn into a memory bitmap, from which WM_PAINT
 * only copies. A timer tick reads the wall clock, asks the face which parts changed, redraws those
 * in the picture, invalidates their rectangles and aims the next tick. The layout is kept in
 * layout pixels and multiplied by FScale, so a new scale or a wider date line rebuilds the bitmap
 * in Relayout. The left button feeds one drag gesture, whose end is a click, a finished drag or
 * nothing. Settings must be read before the window is made, and the picture and font must exist
 * before anything is drawn.
 */
#include "frm_Zegar.h"

#include <cmath>
#include <cstdlib>

#include "Dragging.h"
#include "GdiCanvas.h"
#include "LocaleInfo.h"
#include "Placement.h"
#include "Screens.h"
#include "Settings.h"
#include "StateFile.h"
#include "Ticks.h"
#include "WindowClass.h"
#include "frm_Kalendarz.h"

namespace ledclock {

namespace {

constexpr wchar_t kClassName[] = L"TfrmZegar";
constexpr UINT_PTR kTickTimer = 1;
// Posted by the window to itself, so that the restore runs after the handling of WM_SIZE has
// returned and not inside it.
constexpr UINT kRestoreMessage = WM_APP + 1;
enum : UINT_PTR { kNawierzchu1 = 1, kKalendarz1, kKoniec1 };

}  // namespace

// The order matters: the settings supply the window's topmost style and opacity, and FormCreate
// needs the handle to measure, move and aim the timer. The size given at creation is provisional,
// since the first layout sets another.
TfrmZegar::TfrmZegar(HINSTANCE instance, std::vector<std::string> positions) : FPositions(std::move(positions))
{
    RegisterWindowClass(instance, kClassName, ObjectWindowProc<TfrmZegar>, LoadIconW(instance, MAKEINTRESOURCEW(1)));
    PopupMenu1 = CreatePopupMenu();
    ReadSettingsAndLocale();
    // Black is keyed out: only the lit pixels are seen and take the mouse.
    const DWORD onTop = FLook.layer == TLayer::Top ? WS_EX_TOPMOST : 0;
    FHandle = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | onTop, kClassName, L"frmZegar", WS_POPUP, 0, 0,
                              kClockWidth, kClockHeight, nullptr, nullptr, instance, this);
    // A percentage becomes a byte, rounded: if the maximum is 100, then 50 percent gives 127.5,
    // which lround takes to 128.
    const BYTE alpha = static_cast<BYTE>(std::lround(255.0 * FLook.opacityPercent / kMaxOpacityPercent));
    // At full opacity LWA_ALPHA is left out and the alpha byte has no effect; the colour key
    // applies either way.
    SetLayeredWindowAttributes(FHandle, RGB(0, 0, 0), alpha,
                               LWA_COLORKEY | (FLook.opacityPercent < kMaxOpacityPercent ? LWA_ALPHA : 0));
    FormCreate();
}

TfrmZegar::~TfrmZegar()
{
    if (FHandle) DestroyWindow(FHandle);
    if (PopupMenu1) DestroyMenu(PopupMenu1);
    if (FPicture) {
        // A bitmap cannot be deleted while a device context holds it, so the context gets its
        // first bitmap back before either is released.
        SelectObject(FPicture, FOldBitmap);
        DeleteDC(FPicture);
    }
    if (FBitmap) DeleteObject(FBitmap);
    if (FDateFont) DeleteObject(FDateFont);
}

// Measures before it places: StartingPlace reads the window's size and FLayout, which the first
// UseDpi sets. The second UseDpi returns at once if the scale is the same. The timer is aimed
// last, when the face is already drawn.
void TfrmZegar::FormCreate()
{
    UseDpi(GetDpiForWindow(FHandle));
    MoveTo(StartingPlace());
    // The window moved to its monitor may have another scale there.
    UseDpi(GetDpiForWindow(FHandle));
    AimNextTick();
}

// Applies the look's size alone, without the monitor's scale that FScale also contains: a length
// of 200 at 150 percent gives 300.
std::int32_t TfrmZegar::Zoomed(std::int32_t length) const
{
    return static_cast<std::int32_t>(std::lround(length * FLook.scalePercent / 100.0));
}

// Makes FPlacement, without which DragFinished and ScreensChanged do nothing. LoadSavedPlace is
// handed over uncalled, beside the place worked out from the arguments, and FPlacement settles
// which one counts.
TPoint TfrmZegar::StartingPlace()
{
    FPlacement.emplace(PlacedByArguments(FPositions), FLook.rememberPlace);
    RECT r;
    GetWindowRect(FHandle, &r);
    return FPlacement->Start(
        LoadSavedPlace, r.right - r.left, r.bottom - r.top, NamedMonitors(),
        PlaceClockWindow(FPositions, PrimaryDisplay(), Zoomed(FLayout.width), Zoomed(kClockHeight)));
}

// Meant to run once: it appends to PopupMenu1, so a second call would double the items.
void TfrmZegar::ReadSettingsAndLocale()
{
    FIniFile = std::make_unique<TIniFile>(SettingsBesideExe());
    const TClockSettings settings = ReadClockSettings(UserLanguage(), FIniFile->Reader());
    const TMenuCaptions& captions = settings.captions;
    FLook = settings.look;
    FGesture.SetMovable(FLook.movable);
    // Taken from the same layer as the window's topmost style, so that the check mark and the real
    // order agree from the start.
    FStayOnTop = FLook.layer == TLayer::Top;
    AppendMenuW(PopupMenu1, MF_STRING | (FStayOnTop ? MF_CHECKED : MF_UNCHECKED), kNawierzchu1,
                Widen(captions.naWierzchu).c_str());
    AppendMenuW(PopupMenu1, MF_STRING, kKalendarz1, Widen(captions.kalendarz).c_str());
    AppendMenuW(PopupMenu1, MF_STRING, kKoniec1, Widen(captions.koniec).c_str());
    // The face needs the current time already here, because the first layout measures its date
    // line before any tick has run.
    FFace.emplace(settings.dateFormat, UserFormatSettings(), Now(),
                  TFaceOptions{FLook.twelveHour, FLook.seconds, FLook.blink});
}

void TfrmZegar::Show()
{
    ShowWindow(FHandle, SW_SHOW);
    UpdateWindow(FHandle);
}

// The test of FPicture lets the first call through, as FDpi starts at the default and may already
// equal the monitor's. Scale and font are set before Relayout, which measures the date line with
// both. With a monitor scale of 2 and a look of 150 percent, FScale is 3.0.
void TfrmZegar::UseDpi(UINT dpi)
{
    if (dpi == 0) dpi = USER_DEFAULT_SCREEN_DPI;
    if (FPicture && dpi == FDpi) return;
    FDpi = dpi;
    FScale = ScaleOf(dpi) * FLook.scalePercent / 100.0;
    // Made once and kept through later scale changes; only the bitmap and the font are replaced.
    if (!FPicture) {
        HDC screen = GetDC(FHandle);
        FPicture = CreateCompatibleDC(screen);
        ReleaseDC(FHandle, screen);
    }
    // The context no longer holds the old font, since MeasuredLayout and DrawDateLine each select
    // the previous one back before they return.
    if (FDateFont) DeleteObject(FDateFont);
    // Drawn without blended edges: the window is either seen or not at each pixel.
    FDateFont = CreateFontW(-Scaled(kDateLinePixels, FScale), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                            L"Tahoma");
    // The top left corner stays: FormCreate and DpiChanged do the placing themselves.
    Relayout(false);
}

// DrawTextW only measures here, in device pixels. The width is divided back into layout pixels and
// rounded up, so that the layout does not grant less than the text needs: 151 pixels at a scale of
// 1.5 are 100.67, hence 101. FPicture and FDateFont must already exist.
TFaceLayout TfrmZegar::MeasuredLayout()
{
    const std::wstring text = Widen(FFace->Face().dateLine);
    const HGDIOBJ oldFont = SelectObject(FPicture, FDateFont);
    RECT size{0, 0, 0, 0};
    DrawTextW(FPicture, text.c_str(), static_cast<int>(text.size()), &size, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(FPicture, oldFont);
    FDateLineSize = SIZE{size.right, size.bottom};
    return FaceLayout(FLook.seconds, static_cast<int>(std::ceil(size.right / FScale)));
}

// FLayout is renewed first, because the window, the bitmap and all drawing take their measures
// from it. The new bitmap has none of the old picture, so every part is drawn again, changed or
// not.
void TfrmZegar::Relayout(bool keepCentre)
{
    FLayout = MeasuredLayout();
    const int width = Scaled(FLayout.width, FScale);
    const int height = Scaled(FLayout.height, FScale);
    RECT was;
    GetWindowRect(FHandle, &was);
    const TRect to = KeepingCentre(ToTRect(was), width, height);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!keepCentre) flags |= SWP_NOMOVE;
    SetWindowPos(FHandle, nullptr, to.left, to.top, width, height, flags);
    // This move bypasses MoveTo, so the place is noted here; otherwise ScreensChanged would judge
    // from the old corner.
    if (keepCentre) FPlacedAt = TPoint{to.left, to.top};
    HDC screen = GetDC(FHandle);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(FHandle, screen);
    // Selecting the new bitmap frees the previous one for deletion. On the first pass the one that
    // comes out is the context's own, kept in FOldBitmap for the destructor.
    const HGDIOBJ old = SelectObject(FPicture, bitmap);
    if (FBitmap) {
        DeleteObject(FBitmap);
    } else {
        FOldBitmap = old;
    }
    FBitmap = bitmap;
    const RECT all{0, 0, width, height};
    FillRect(FPicture, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The line's former place means nothing in the new picture, and the whole window is
    // invalidated below.
    FDateLine = RECT{};
    DrawParts(TFaceChanges{true, true, true, true, true});
    InvalidateRect(FHandle, nullptr, FALSE);
}

// Scales the four edges rather than a corner and a size, so rectangles that share an edge in the
// layout share it in device pixels too, without a gap from rounding.
RECT TfrmZegar::DeviceRect(const TRect& r) const
{
    return RECT{Scaled(r.left, FScale), Scaled(r.top, FScale), Scaled(r.right, FScale), Scaled(r.bottom, FScale)};
}

void TfrmZegar::Draw(const TFaceChanges& changes)
{
    if (changes.dateLine) {
        // The date line may change the window's width (without seconds it decides it).
        const TFaceLayout layout = MeasuredLayout();
        if (NeedsRelayout(FLayout, layout)) {
            // Relayout draws every part from the current face, so the other changes are not lost
            // by returning here.
            Relayout(true);
            return;
        }
        FLayout = layout;  // the date line's place alone differs
    }
    DrawParts(changes);
}

void TfrmZegar::DrawParts(const TFaceChanges& changes)
{
    const TClockFace& face = FFace->Face();
    // Each part is drawn whole on black in the picture; only the changed parts go to the
    // screen, which the paint copies from the picture.
    const std::string* texts[] = {&face.hours, &face.minutes, &face.seconds};
    const bool fieldChanged[] = {changes.hours, changes.minutes, changes.seconds};
    // Fields are matched to texts by index: 0 hours, 1 minutes, 2 seconds. The layout's count must
    // therefore not exceed three.
    for (std::size_t i = 0; i < FLayout.fieldCount; ++i) {
        if (fieldChanged[i]) DrawField(FLayout.fields[i], *texts[i]);
    }
    if (changes.dots) {
        for (std::size_t i = 0; i < FLayout.dotCount; ++i) DrawDot(FLayout.dots[i], face.dotsLit);
    }
    if (changes.dateLine) DrawDateLine(face.dateLine);
}

// Clears the field, lays the text out right-aligned into FSteps, and draws those steps from the
// field's corner as origin. The clip is needed for the unlit point and is undone by RestoreDC, so
// it does not limit the next part.
void TfrmZegar::DrawField(const TRect& field, const std::string& text)
{
    const RECT area = DeviceRect(field);
    FillRect(FPicture, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    LayoutLedText(TLedText{text, kClockFieldChars, TTextAlign::TTARight, false}, field.Width(), field.Height(), FSteps);
    // A field draws inside itself: the last digit's point, unlit, lies beyond it.
    const int saved = SaveDC(FPicture);
    IntersectClipRect(FPicture, area.left, area.top, area.right, area.bottom);
    {
        // The inner block ends the canvas's life before RestoreDC, so nothing it does on its way
        // out touches the restored context.
        TGdiCanvas canvas(FPicture, TPoint{field.left, field.top}, FScale);
        DrawLedSteps(canvas, FSteps, ClockFieldStyle(FLook));
    }
    RestoreDC(FPicture, saved);
    InvalidateRect(FHandle, &area, FALSE);
}

// The canvas has a zero origin here, so the dot's layout coordinates serve directly, unlike in
// DrawField. An unlit dot is drawn too, in the colour DotColour gives for it.
void TfrmZegar::DrawDot(const TRect& dot, bool lit)
{
    const RECT area = DeviceRect(dot);
    FillRect(FPicture, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TGdiCanvas canvas(FPicture, TPoint{}, FScale);
    canvas.SetBrushColor(DotColour(FLook, lit));
    canvas.SetPenColor(clBlack);
    canvas.Ellipse(dot.left, dot.top, dot.right, dot.bottom);
    InvalidateRect(FHandle, &area, FALSE);
}

// Relies on FDateLineSize having been measured for this same text, as Draw and Relayout do
// beforehand. The strip is cleared over the full width, so a shorter or shifted line leaves
// nothing of the old one behind.
void TfrmZegar::DrawDateLine(const std::string& line)
{
    const RECT was = FDateLine;
    const RECT box = DeviceRect(FLayout.dateLine);
    FDateLine = RECT{box.left, box.top, box.left + FDateLineSize.cx, box.top + FDateLineSize.cy};
    // The fields and the dots lie above the date line: clearing it leaves them be.
    RECT clear{0, box.top, Scaled(FLayout.width, FScale), Scaled(FLayout.height, FScale)};
    FillRect(FPicture, &clear, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const HGDIOBJ oldFont = SelectObject(FPicture, FDateFont);
    SetBkMode(FPicture, TRANSPARENT);
    SetTextColor(FPicture, static_cast<COLORREF>(FLook.litColor));
    const std::wstring text = Widen(line);
    RECT at = FDateLine;
    DrawTextW(FPicture, text.c_str(), static_cast<int>(text.size()), &at, DT_LEFT | DT_TOP | DT_SINGLELINE);
    SelectObject(FPicture, oldFont);
    // Both places are shown anew: the old one so that leftovers of a longer line vanish from the
    // screen, the new one for its text.
    InvalidateRect(FHandle, &was, FALSE);
    InvalidateRect(FHandle, &FDateLine, FALSE);
}

// Also runs through CatchUp when the clock is set or the machine wakes, so it must not assume that
// one period has passed since the last tick.
void TfrmZegar::Timer1Timer()
{
    // The date line reads the clock again, after the digits: across midnight it may
    // already show the new day.
    const TDateTime digitsAt = Now();
    Draw(FFace->Tick(digitsAt, Now()));
    // Aimed after the drawing and from a fresh reading of the clock, so the time spent drawing is
    // not added to the wait.
    AimNextTick();
    // The changed parts are shown within the tick.
    UpdateWindow(FHandle);
}

// One shot at a time, each aimed afresh from the wall clock: the timer's lateness never
// adds up, and the ticks stay on the half seconds whatever the timer's period would drift.
void TfrmZegar::AimNextTick()
{
    const int period = TickPeriodMs(FFace->Options());
    // Setting a timer under the same id replaces the pending one, so there is one at most. At 300
    // ms past a full second, the next half second is 200 ms away. Without TIMERV_NO_COALESCING the
    // system could delay the tick to batch it with other timers.
    SetCoalescableTimer(FHandle, kTickTimer, static_cast<UINT>(MsToNextTick(Now(), period)), nullptr,
                        TIMERV_NO_COALESCING);
}

void TfrmZegar::CatchUp()
{
    Timer1Timer();
}

// Passes on the layer alone and leaves behindAll at its default, whereas the menu command passes
// the whole stacking.
void TfrmZegar::FormActivate()
{
    SetLayer(TStacking{StayOnTopStacking(FLook.layer, FStayOnTop).layer});
}

void TfrmZegar::SetLayer(TStacking stacking)
{
    constexpr UINT kOnlyOrder = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Must be set before the calls below: SetWindowPos sends WM_WINDOWPOSCHANGING, and
    // PositionChanging reads this flag. Left over as true, it would turn HWND_TOPMOST into
    // HWND_BOTTOM.
    FOnDesktop = stacking.layer == TLayer::Desktop;
    if (stacking.layer == TLayer::Top) {
        SetWindowPos(FHandle, HWND_TOPMOST, 0, 0, 0, 0, kOnlyOrder);
        return;
    }
    SetWindowPos(FHandle, HWND_NOTOPMOST, 0, 0, 0, 0, kOnlyOrder);
    // Behind every other window, not merely out of the topmost band.
    if (stacking.behindAll || FOnDesktop) SetWindowPos(FHandle, HWND_BOTTOM, 0, 0, 0, 0, kOnlyOrder);
}

void TfrmZegar::Nawierzchu1Click()
{
    // Given the state to come, since FStayOnTop is turned over only afterwards.
    SetLayer(StayOnTopStacking(FLook.layer, !FStayOnTop));
    FStayOnTop = !FStayOnTop;
    CheckMenuItem(PopupMenu1, kNawierzchu1, MF_BYCOMMAND | (FStayOnTop ? MF_CHECKED : MF_UNCHECKED));
}

void TfrmZegar::Kalendarz1Click()
{
    if (FCalendar) FCalendar->ShowModal();
}

// Unlike WM_CLOSE, this way out skips FormCloseQuery, so FIniFile is then released with the
// object.
void TfrmZegar::Koniec1Click()
{
    // Ends the loop directly: no close request goes to the windows.
    PostQuitMessage(0);
}

void TfrmZegar::Panel1Click()
{
    MessageBeep(MB_OK);
}

// Agrees in every case, so WM_CLOSE goes on to DestroyWindow. FIniFile is null from here on, and a
// repeated request changes nothing.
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

void TfrmZegar::MousePressed(POINT at)
{
    // The gesture works in screen pixels, because client coordinates would shift as the window
    // moves under the pointer. The date line test keeps the client point, as FDateLine is in
    // client pixels.
    POINT cursor = at;
    ClientToScreen(FHandle, &cursor);
    RECT r;
    GetWindowRect(FHandle, &r);
    const TDragThreshold threshold{TDragThreshold::TMeasure::EachAxis, GetSystemMetrics(SM_CXDRAG),
                                   GetSystemMetrics(SM_CYDRAG)};
    FGesture.Press(TDragStart{TPointerAt{static_cast<double>(cursor.x), static_cast<double>(cursor.y)}, ToTRect(r), 1.0,
                              ScaleOf(FDpi), threshold, PtInRect(&FDateLine, at) != 0});
    // Without the capture, moves and the release would be lost once the pointer leaves the lit
    // pixels, as it easily does between digits.
    SetCapture(FHandle);
}

void TfrmZegar::MouseMoved(POINT at)
{
    POINT cursor = at;
    ClientToScreen(FHandle, &cursor);
    const TPointerAt pointer{static_cast<double>(cursor.x), static_cast<double>(cursor.y)};
    const std::optional<TPoint> to = FGesture.Move(pointer, WorkAreas());
    RECT r;
    GetWindowRect(FHandle, &r);
    // An empty answer from the gesture, or the place the window already has, causes no move.
    if (to && (to->x != r.left || to->y != r.top)) MoveTo(*to);
}

void TfrmZegar::MouseReleased(POINT at)
{
    GestureEnded(FGesture.Release(PtInRect(&FDateLine, at) != 0));
}

// Serves release, cancel and lost capture alike. ReleaseCapture sends WM_CAPTURECHANGED at once,
// so Message enters this method again from within; the outer call still acts on its own end,
// decided beforehand.
void TfrmZegar::GestureEnded(TGestureEnd end)
{
    // The gesture is over first: giving the mouse back tells this window it lost it.
    if (GetCapture() == FHandle) ReleaseCapture();
    switch (end) {
        case TGestureEnd::Click: Panel1Click(); break;
        case TGestureEnd::DragEnded: DragFinished(); break;
        case TGestureEnd::None: break;
    }
}

// FPlacement decides whether the new place is worth keeping; an empty answer leaves the stored one
// as it was.
void TfrmZegar::DragFinished()
{
    if (!FPlacement) return;
    RECT r;
    GetWindowRect(FHandle, &r);
    if (const std::optional<TSavedPlace> place = FPlacement->Dragged(ToTRect(r), NamedMonitors())) {
        StoreSavedPlace(*place);
    }
}

void TfrmZegar::ScreensChanged()
{
    if (!FPlacement) return;
    RECT window;
    GetWindowRect(FHandle, &window);
    // Judged from where the clock put itself: the system may have moved it already.
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const TRect was{FPlacedAt.x, FPlacedAt.y, FPlacedAt.x + width, FPlacedAt.y + height};
    // The positions are empty here: the start arguments have no say in this default place.
    const TPoint home = PlaceClockWindow({}, PrimaryDisplay(), Zoomed(FLayout.width), Zoomed(kClockHeight));
    const TPoint at = FPlacement->AfterScreenChange(was, width, height, NamedMonitors(), ScreenRects(), home);
    if (at.x != window.left || at.y != window.top) {
        MoveTo(at);
    } else {
        // The window already stands there, perhaps moved by the system; noting it makes the next
        // change be judged from this place.
        FPlacedAt = at;
    }
}

// Start, drag, screen change and DPI change all move the window through here, which keeps
// FPlacedAt in step. SWP_NOSIZE makes the system ignore the two zeros.
void TfrmZegar::MoveTo(TPoint at)
{
    SetWindowPos(FHandle, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FPlacedAt = at;
}

// Copies just the invalid rectangle, at the same coordinates in picture and window. BeginPaint
// also validates it; otherwise WM_PAINT would keep coming.
void TfrmZegar::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, &ps);
    const RECT& r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, FPicture, r.left, r.top, SRCCOPY);
    EndPaint(FHandle, &ps);
}

// Acts on the first activation only, so that later ones do not set the stacking order again.
void TfrmZegar::Activated(WPARAM state)
{
    if (LOWORD(state) == WA_INACTIVE || FActivated) return;
    FActivated = true;
    FormActivate();
}

void TfrmZegar::ContextMenu(LPARAM at)
{
    POINT where = PointOf(at);
    if (at == -1) {  // from the keyboard: at the window's corner
        where = POINT{0, 0};
        ClientToScreen(FHandle, &where);
    }
    ShowMenu(where);
}

// Edits the request before the system applies it. Calls with SWP_NOZORDER are left alone, as they
// keep the order anyway.
void TfrmZegar::PositionChanging(WINDOWPOS& pos) const
{
    // On the desktop layer, nothing brings the clock in front of the other windows.
    if (FOnDesktop && !(pos.flags & SWP_NOZORDER)) pos.hwndInsertAfter = HWND_BOTTOM;
}

// Only the "intl" area matters, compared without regard to case; a null area is ignored. The face
// takes the new settings first, because the calendar is given them from the face.
void TfrmZegar::SettingChanged(const wchar_t* area)
{
    if (!area || lstrcmpiW(area, L"intl") != 0) return;
    Draw(FFace->SetFormatSettings(UserFormatSettings(), Now()));
    if (FCalendar) FCalendar->SetFormatSettings(FFace->FormatSettings());
}

void TfrmZegar::DpiChanged(UINT dpi, const RECT& suggested)
{
    MoveTo(TPoint{suggested.left, suggested.top});
    UseDpi(dpi);
    // UseDpi returns without drawing when the scale is unchanged; the window is painted in that
    // case too.
    InvalidateRect(FHandle, nullptr, FALSE);
}

void TfrmZegar::Resized(WPARAM how)
{
    // No taskbar button could bring a minimised clock back: it stays shown.
    if (how == SIZE_MINIMIZED) PostMessageW(FHandle, kRestoreMessage, 0, 0);
}

void TfrmZegar::Destroyed()
{
    KillTimer(FHandle, kTickTimer);
    PostQuitMessage(0);
}

// A case that returns has dealt with the message fully; one that breaks lets DefWindowProcW do its
// part as well, as for WM_ACTIVATE or WM_SIZE. PositionChanging thus edits the WINDOWPOS before
// the default handling sees it.
LRESULT TfrmZegar::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_TIMER:
            if (wParam == kTickTimer) Timer1Timer();
            return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers every pixel
        case WM_PAINT: Paint(); return 0;
        case WM_ACTIVATE: Activated(wParam); break;
        // On the desktop layer a click does not bring the clock forward.
        case WM_MOUSEACTIVATE: return FOnDesktop ? MA_NOACTIVATE : DefWindowProcW(FHandle, message, wParam, lParam);
        case WM_CONTEXTMENU: ContextMenu(lParam); return 0;
        case WM_LBUTTONDOWN: MousePressed(PointOf(lParam)); return 0;
        case WM_MOUSEMOVE:
            if (wParam & MK_LBUTTON) MouseMoved(PointOf(lParam));
            return 0;
        case WM_LBUTTONUP: MouseReleased(PointOf(lParam)); return 0;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: GestureEnded(FGesture.Cancel()); break;
        case WM_CAPTURECHANGED:
            // Capture that passes to this same window is no loss, so the gesture goes on.
            if (reinterpret_cast<HWND>(lParam) != FHandle) GestureEnded(FGesture.Cancel());
            return 0;
        case WM_WINDOWPOSCHANGING: PositionChanging(*reinterpret_cast<WINDOWPOS*>(lParam)); break;
        case WM_COMMAND:
            // A zero high word with a null lParam marks a menu command; a control would send its
            // handle.
            if (HIWORD(wParam) == 0 && lParam == 0) MenuCommand(LOWORD(wParam));
            return 0;
        case WM_TIMECHANGE: CatchUp(); return 0;
        case WM_POWERBROADCAST:
            // One wake-up can bring both messages; the second tick merely reads the clock and aims
            // the timer again.
            if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) CatchUp();
            return TRUE;
        case WM_SETTINGCHANGE: SettingChanged(reinterpret_cast<const wchar_t*>(lParam)); break;
        case WM_DPICHANGED: DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_DISPLAYCHANGE: ScreensChanged(); break;
        case WM_SIZE: Resized(wParam); break;
        case kRestoreMessage: ShowWindow(FHandle, SW_RESTORE); return 0;
        case WM_CLOSE:
            if (FormCloseQuery()) DestroyWindow(FHandle);
            return 0;
        case WM_DESTROY: Destroyed(); return 0;
        default: break;
    }
    return DefWindowProcW(FHandle, message, wParam, lParam);
}

}  // namespace ledclock
