/*
 * Turns window messages into calls on the calendar state in FState and paints that state with GDI.
 * Key, mouse and wheel handlers in Message pass their input to the state and give its answer to
 * Changed, which only invalidates the window. Drawing waits for WM_PAINT, where Paint asks
 * CalendarPicture for a list of items and TItemPainter draws them one by one in list order. The
 * window is created with no size, so Place has to give it a size, a layout and a font before
 * anything can be seen.
 */
#include "MonthCalendar.h"

#include <cmath>
#include <variant>

#include "GdiCanvas.h"
#include "SystemServices.h"
#include "WindowClass.h"

namespace ledclock {

namespace {

constexpr wchar_t kClassName[] = L"TOvcCalendar";

RECT ToRECT(const TRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

// ButtonFace leaves the switch by break and shares the final return, so a value outside the
// enumeration also gets the button face colour.
int SystemColourIndex(TSystemColour colour)
{
    switch (colour) {
        case TSystemColour::ButtonText: return COLOR_BTNTEXT;
        case TSystemColour::ButtonShadow: return COLOR_BTNSHADOW;
        case TSystemColour::ButtonHighlight: return COLOR_BTNHIGHLIGHT;
        case TSystemColour::ButtonFace: break;
    }
    return COLOR_BTNFACE;
}

// Paints the core's calendar items with GDI, in the font selected into the context.
class TItemPainter {
public:
    // The context is borrowed and not released here. Text relies on the font and the transparent
    // background mode that Paint sets on it beforehand.
    explicit TItemPainter(HDC dc) : FDC(dc) {}

    void operator()(const TCalendarFill& fill) const
    {
        RECT r = ToRECT(fill.rect);
        // The brush from GetSysColorBrush belongs to the system and must not be deleted.
        FillRect(FDC, &r, GetSysColorBrush(SystemColourIndex(fill.colour)));
    }
    void operator()(const TCalendarButton& button) const
    {
        RECT r = ToRECT(button.rect);
        DrawFrameControl(FDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (button.look == TButtonLook::Sunken ? DFCS_PUSHED : 0));
    }
    void operator()(const TCalendarArrows& arrows) const
    {
        TGdiCanvas canvas(FDC, TPoint{}, 1.0);
        const TColor colour = GetSysColor(SystemColourIndex(arrows.colour));
        // Brush and pen take the same colour, so that the outline does not stand out from the
        // filled triangle.
        canvas.SetBrushColor(colour);
        canvas.SetPenColor(colour);
        for (const TTriangle& t : arrows.Triangles()) canvas.Polygon(t.data(), 3);
    }
    void operator()(const TCalendarText& text) const
    {
        // The ink holds either a plain colour or a system colour; the overload of Colour that fits
        // the held type turns it into a COLORREF.
        SetTextColor(FDC, std::visit([](auto ink) { return Colour(ink); }, text.ink));
        RECT r = ToRECT(text.rect);
        const std::wstring wide = Widen(text.text);
        // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in
        // the text from becoming an underline.
        DrawTextW(FDC, wide.c_str(), static_cast<int>(wide.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    void operator()(const TCalendarLine& line) const
    {
        // The stock DC pen takes its colour from SetDCPenColor, so there is no pen to create or
        // delete.
        const HGDIOBJ oldPen = SelectObject(FDC, GetStockObject(DC_PEN));
        SetDCPenColor(FDC, GetSysColor(SystemColourIndex(line.colour)));
        MoveToEx(FDC, line.from.x, line.from.y, nullptr);
        // LineTo leaves out its end point: a line from x = 3 to x = 9 has to be drawn towards 10.
        // Only x is extended, which suits a horizontal line.
        LineTo(FDC, line.to.x + 1, line.to.y);  // the last pixel is drawn too
        SelectObject(FDC, oldPen);
    }

private:
    static TColor Colour(TColor colour) { return colour; }
    static TColor Colour(TSystemColour colour) { return GetSysColor(SystemColourIndex(colour)); }

    HDC FDC;
};

// The calendar's keys as the core knows them; Other for the rest. "+" and "-" come as
// the characters typed (WM_CHAR), from whichever key gives them.
TCalendarKey CalendarKeyOf(WPARAM key)
{
    switch (key) {
        case VK_PRIOR: return TCalendarKey::PageUp;
        case VK_NEXT: return TCalendarKey::PageDown;
        case VK_HOME: return TCalendarKey::Home;
        case VK_END: return TCalendarKey::End;
        case VK_LEFT: return TCalendarKey::Left;
        case VK_RIGHT: return TCalendarKey::Right;
        case VK_UP: return TCalendarKey::Up;
        case VK_DOWN: return TCalendarKey::Down;
        case VK_BACK: return TCalendarKey::Backspace;
        // The virtual key code of a letter is its upper-case character, so this matches whether or
        // not Shift is held.
        case 'Z': return TCalendarKey::Z;
        case VK_ESCAPE: return TCalendarKey::Escape;
        default: return TCalendarKey::Other;
    }
}

bool Down(int key)
{
    // The high bit means the key is down. GetKeyState answers as of the message being handled, so
    // the modifiers match the key press even if they have been let go since.
    return (GetKeyState(key) & 0x8000) != 0;
}

TKeyModifiers HeldModifiers()
{
    return KeyModifiersOf(Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU), Down(VK_LWIN) || Down(VK_RWIN));
}

}  // namespace

// The state is built before the window because CreateWindowExW already sends messages to this
// object, through the pointer passed as its last argument. ObjectWindowProc fills in FHandle
// during that call.
TOvcCalendar::TOvcCalendar(HWND parent, TOvcCalDisplayOptions options, const TFormatSettings& settings)
    : FSettings(settings)
{
    FLook.options = options;
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    RegisterWindowClass(instance, kClassName, ObjectWindowProc<TOvcCalendar>);
    // The empty layout stands until Place supplies the real size. trunc drops the time of day, so
    // 45000.75 becomes 45000.
    FState.emplace(MakeCalendarLayout(0, 0), CalendarButtonsOf(options), options.Has(cdoShowInactive),
                   std::trunc(Now()));
    FHandle = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, parent, nullptr,
                              instance, this);
}

// Only the font is freed here. The window goes with its parent, which has to be destroyed first,
// because the window's user data points at this object until WM_NCDESTROY.
TOvcCalendar::~TOvcCalendar()
{
    if (FFont) DeleteObject(FFont);
}

// The neighbours are borrowed, not owned. Either may be null, and Key then leaves the focus where
// it is.
void TOvcCalendar::SetFocusOrder(TOvcCalendar* next, TOvcCalendar* previous)
{
    FNext = next;
    FPrevious = previous;
}

void TOvcCalendar::Place(const RECT& area, double scale)
{
    FLook.arrowSize = Scaled(kCalendarArrowSize, scale);
    // Paint puts the old font back before it returns, so FFont is not selected into a context here
    // and can be deleted.
    if (FFont) DeleteObject(FFont);
    // A negative height asks for the character height rather than the cell height, which would
    // include the internal leading.
    FFont = CreateFontW(-Scaled(kCalendarFontPixels, scale), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        L"MS Sans Serif");
    // The layout is in client pixels and needs only the size: an area from x = 100 to x = 300
    // gives a width of 200, starting at 0.
    FState->SetLayout(MakeCalendarLayout(area.right - area.left, area.bottom - area.top));
    SetWindowPos(FHandle, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(FHandle, nullptr, FALSE);
}

void TOvcCalendar::SetDate(TDateTime value)
{
    Changed(FState->SetDate(value));
}

void TOvcCalendar::SetFormatSettings(const TFormatSettings& settings)
{
    FSettings = settings;
    InvalidateRect(FHandle, nullptr, FALSE);
}

void TOvcCalendar::Changed(bool changed)
{
    // The picture is drawn whole each time, off screen: it is small.
    if (changed) InvalidateRect(FHandle, nullptr, FALSE);
}

void TOvcCalendar::Paint(HDC dc)
{
    const HGDIOBJ oldFont = SelectObject(dc, FFont);
    SetBkMode(dc, TRANSPARENT);
    // Measures with the font selected into dc, so the selection above has to come before
    // CalendarPicture calls this.
    const TTextWidth textWidth = [dc](std::string_view text) {
        SIZE extent{};
        const std::wstring wide = Widen(text);
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        return static_cast<int>(extent.cx);
    };
    // The focus is looked up at paint time, which is why both focus messages invalidate the
    // window.
    const TCalendarFocus focus = GetFocus() == FHandle ? TCalendarFocus::Focused : TCalendarFocus::Unfocused;
    const TItemPainter paint(dc);
    for (const TCalendarItem& item : CalendarPicture(*FState, focus, FLook, FSettings, textWidth)) {
        std::visit(paint, item);
    }
    SelectObject(dc, oldFont);
}

// Returns whether the key was used. On false, Message passes it to DefWindowProcW, so that system
// keys such as Alt+F4 keep working.
bool TOvcCalendar::Key(WPARAM key)
{
    // ShowModal's message loop does not call IsDialogMessageW, so Tab has to move the focus here.
    // It counts as used even without a neighbour.
    if (key == VK_TAB) {
        TOvcCalendar* to = Down(VK_SHIFT) ? FPrevious : FNext;
        if (to) SetFocus(to->Handle());
        return true;
    }
    const TCalendarKey calendarKey = CalendarKeyOf(key);
    if (calendarKey == TCalendarKey::Other) return false;
    const TCalendarCommand command = CalendarKeyCommand(calendarKey, HeldModifiers());
    if (command.kind == TCalendarCommand::Kind::None) return false;
    Changed(FState->Apply(command, Now()));
    return true;
}

void TOvcCalendar::OpenMonthMenu(POINT at)
{
    HMENU menu = CreatePopupMenu();
    // One slot for each month on either side and one for the current month. If
    // kCalendarMonthsAround were 3, offset -3 would use slot 0 and command 1, and offset 0 slot 3
    // and command 4. Commands start at 1 because TrackPopupMenu returns 0 when nothing is chosen.
    TDateTime targets[2 * kCalendarMonthsAround + 1];
    for (int offset = -kCalendarMonthsAround; offset <= kCalendarMonthsAround; ++offset) {
        const TDateTime target = AddMonths(FState->Date(), offset);
        targets[offset + kCalendarMonthsAround] = target;
        AppendMenuW(menu, MF_STRING | (offset == 0 ? MF_CHECKED : 0),
                    static_cast<UINT_PTR>(offset + kCalendarMonthsAround + 1),
                    Widen(FormatDateTime("mmmm yyyy", target, FSettings)).c_str());
    }
    // The click came in client pixels, while TrackPopupMenu wants screen pixels.
    ClientToScreen(FHandle, &at);
    // TPM_RETURNCMD makes the call wait for the menu to close and return the command instead of
    // posting WM_COMMAND.
    const int chosen =
        static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, FHandle, nullptr));
    DestroyMenu(menu);
    if (chosen > 0) SetDate(targets[chosen - 1]);
}

LRESULT TOvcCalendar::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Meaningful for the mouse messages alone; for the others it is computed and not used.
    const POINT at = PointOf(lParam);
    switch (message) {
        // Reports the background as erased, since WM_PAINT copies over the whole client area.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            // Drawn off screen and copied: no flicker.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(FHandle, &ps);
            RECT client;
            GetClientRect(FHandle, &client);
            HDC picture = CreateCompatibleDC(dc);
            // Made from the window's context, because a new memory context holds a monochrome
            // bitmap and would yield another one.
            HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
            const HGDIOBJ old = SelectObject(picture, bitmap);
            Paint(picture);
            BitBlt(dc, 0, 0, client.right, client.bottom, picture, 0, 0, SRCCOPY);
            // A bitmap cannot be deleted while it is selected into a context, so the old one goes
            // back first.
            SelectObject(picture, old);
            DeleteObject(bitmap);
            DeleteDC(picture);
            EndPaint(FHandle, &ps);
            return 0;
        }
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_KEYDOWN:
        // Keys pressed with Alt held arrive as this message, so Alt combinations reach Key too.
        case WM_SYSKEYDOWN:
            if (Key(wParam)) return 0;
            break;
        case WM_SYSCHAR:
            if (wParam == VK_BACK) return 0;  // Alt+Backspace was the key's: no menu, no beep
            break;
        case WM_CHAR:
            if (wParam == L'+' || wParam == L'-') {
                const TCalendarKey key = wParam == L'+' ? TCalendarKey::Plus : TCalendarKey::Minus;
                Changed(FState->Key(key, HeldModifiers(), Now()));
                return 0;
            }
            break;
        case WM_SETFOCUS:
            FState->FocusIn();
            InvalidateRect(FHandle, nullptr, FALSE);
            return 0;
        case WM_KILLFOCUS: InvalidateRect(FHandle, nullptr, FALSE); return 0;
        case WM_LBUTTONDOWN:
            SetFocus(FHandle);
            // With the mouse captured, the release arrives here even if the pointer has left the
            // window, possibly with negative coordinates.
            SetCapture(FHandle);
            Changed(FState->LeftPress(TPoint{at.x, at.y}));
            InvalidateRect(FHandle, nullptr, FALSE);  // a button held shows pressed
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            Changed(FState->LeftRelease(TPoint{at.x, at.y}, Now()));
            InvalidateRect(FHandle, nullptr, FALSE);
            return 0;
        case WM_RBUTTONUP:
            if (FState->HitAt(TPoint{at.x, at.y}).kind == TCalendarHit::Kind::Title) OpenMonthMenu(at);
            return 0;
        case WM_MOUSEWHEEL: {
            // The calendar under the pointer turns, as on other desktops.
            POINT screen = PointOf(lParam);
            HWND under = WindowFromPoint(screen);
            // The wheel message goes to the window with the focus, so it is handed to a sibling
            // under the pointer. The sibling then finds itself there and does not pass it on
            // again.
            if (under != FHandle && GetParent(under) == GetParent(FHandle)) {
                return SendMessageW(under, message, wParam, lParam);
            }
            Changed(FState->Wheel(GET_WHEEL_DELTA_WPARAM(wParam)));
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(FHandle, message, wParam, lParam);
}

}  // namespace ledclock
