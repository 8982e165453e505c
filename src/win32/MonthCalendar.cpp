#include "MonthCalendar.h"

#include <cmath>

#include "CalendarMath.h"
#include "GdiCanvas.h"
#include "SystemServices.h"
#include "Text.h"
#include "WindowClass.h"

namespace ledclock {

namespace {

constexpr wchar_t kClassName[] = L"TOvcCalendar";
constexpr std::size_t kDayNameChars = 3;

bool IsWeekendColumn(int column)
{
    return column == 0 || column == 6;  // Sunday, Saturday
}

RECT ToRECT(const TRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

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
        case 'Z': return TCalendarKey::Z;
        case VK_ESCAPE: return TCalendarKey::Escape;
        default: return TCalendarKey::Other;
    }
}

bool Down(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

TKeyModifiers HeldModifiers()
{
    return KeyModifiersOf(Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU), Down(VK_LWIN) || Down(VK_RWIN));
}

}  // namespace

TOvcCalendar::TOvcCalendar(HWND parent, const TCalendarOptions& options, const TFormatSettings& settings)
    : FOptions(options), FSettings(settings)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    RegisterWindowClass(instance, kClassName, ObjectWindowProc<TOvcCalendar>);
    FState.emplace(MakeCalendarLayout(0, 0), Buttons(), options.showInactive, std::trunc(Now()));
    FHandle = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, parent, nullptr,
                              instance, this);
}

TOvcCalendar::~TOvcCalendar()
{
    if (FFont) DeleteObject(FFont);
}

TCalendarButtons TOvcCalendar::Buttons() const
{
    return TCalendarButtons{FOptions.showNavButtons, FOptions.showToday, FOptions.showRevert};
}

void TOvcCalendar::SetFocusOrder(TOvcCalendar* next, TOvcCalendar* previous)
{
    FNext = next;
    FPrevious = previous;
}

void TOvcCalendar::Place(const RECT& area, double scale)
{
    FScale = scale;
    if (FFont) DeleteObject(FFont);
    FFont = CreateFontW(-Scaled(kCalendarFontPixels, scale), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        L"MS Sans Serif");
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

void TOvcCalendar::DrawButton(HDC dc, const TRect& rect, bool sunken) const
{
    RECT r = ToRECT(rect);
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (sunken ? DFCS_PUSHED : 0));
}

void TOvcCalendar::DrawArrows(HDC dc, const TRect& rect, bool left, int count) const
{
    const int size = Scaled(kCalendarArrowSize, FScale);
    const int span = count * size + (count - 1);
    int x = (rect.left + rect.right - 1) / 2 - span / 2;
    const int cy = (rect.top + rect.bottom - 1) / 2;
    TGdiCanvas canvas(dc, TPoint{}, 1.0);
    const TColor text = GetSysColor(COLOR_BTNTEXT);
    canvas.SetBrushColor(text);
    canvas.SetPenColor(text);
    for (int i = 0; i < count; ++i, x += size + 1) {
        const TPoint tip = left ? TPoint{x, cy} : TPoint{x + size, cy};
        const int back = left ? x + size : x;
        const TPoint points[3] = {tip, TPoint{back, cy - size}, TPoint{back, cy + size}};
        canvas.Polygon(points, 3);
    }
}

void TOvcCalendar::DrawCaption(HDC dc, const TRect& rect, std::string_view text, TColor color) const
{
    SetTextColor(dc, color);
    RECT r = ToRECT(rect);
    const std::wstring wide = Widen(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TOvcCalendar::Paint(HDC dc)
{
    const TCalendarLayout& layout = FState->Layout();
    const TCalendarHit::Kind pressed = FState->Pressed();
    using K = TCalendarHit::Kind;
    RECT all{0, 0, layout.width, layout.height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ oldFont = SelectObject(dc, FFont);
    SetBkMode(dc, TRANSPARENT);
    const TDate shown = DecodeDateTime(FState->Date()).date;

    // Title
    const bool nav = FOptions.showNavButtons;
    if (nav) {
        DrawButton(dc, layout.PrevYearButton(), pressed == K::PrevYear);
        DrawButton(dc, layout.PrevMonthButton(), pressed == K::PrevMonth);
        DrawButton(dc, layout.NextMonthButton(), pressed == K::NextMonth);
        DrawButton(dc, layout.NextYearButton(), pressed == K::NextYear);
        DrawArrows(dc, layout.PrevYearButton(), true, 2);
        DrawArrows(dc, layout.PrevMonthButton(), true, 1);
        DrawArrows(dc, layout.NextMonthButton(), false, 1);
        DrawArrows(dc, layout.NextYearButton(), false, 2);
    }
    const TRect titleRoom = layout.TitleText(nav);
    std::string title = FormatDateTime(FOptions.showYear ? "mmmm yyyy" : "mmmm", FState->Date(), FSettings);
    SIZE extent{};
    const std::wstring wideTitle = Widen(title);
    GetTextExtentPoint32W(dc, wideTitle.c_str(), static_cast<int>(wideTitle.size()), &extent);
    if (extent.cx > titleRoom.Width()) {
        title = FormatDateTime(FOptions.showYear ? "mmm yyyy" : "mmm", FState->Date(), FSettings);
    }
    DrawCaption(dc, titleRoom, title, FColors.MonthAndYear);

    // Weekday names, Sunday first, with a line at their foot
    for (int c = 0; c < 7; ++c) {
        const std::string& name = FSettings.shortDayNames[static_cast<std::size_t>(c)];
        DrawCaption(dc, layout.DayName(c), Utf8Prefix(name, kDayNameChars), FColors.DayNames);
    }
    const TRect names = layout.DayNamesRow();
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, GetSysColor(COLOR_BTNSHADOW));
    MoveToEx(dc, names.left + 2, names.bottom - 1, nullptr);
    LineTo(dc, names.right - 2, names.bottom - 1);
    SetDCPenColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    MoveToEx(dc, names.left + 2, names.bottom, nullptr);
    LineTo(dc, names.right - 2, names.bottom);
    SelectObject(dc, oldPen);

    // Days
    const bool focused = GetFocus() == FHandle;
    const TMonthGrid grid = MonthGrid(shown.year, shown.month);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            // The buttons take the cells they lie over.
            const TRect place = layout.Cell(r, c);
            if ((FOptions.showToday && Overlap(place, layout.TodayButton())) ||
                (FOptions.showRevert && Overlap(place, layout.RevertButton()))) {
                continue;
            }
            const TGridDay& cell = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            TColor colour;
            if (cell.monthOffset != 0) {
                if (!FOptions.showInactive) continue;
                colour = FColors.InactiveDays;
            } else if (cell.day == shown.day) {
                DrawButton(dc, place, focused);
                colour = FColors.ActiveDay;
            } else {
                colour = IsWeekendColumn(c) ? FColors.Weekend : FColors.Days;
            }
            DrawCaption(dc, place, std::to_string(cell.day), colour);
        }
    }
    const TColor buttonText = GetSysColor(COLOR_BTNTEXT);
    if (FOptions.showToday) {
        DrawButton(dc, layout.TodayButton(), pressed == K::Today);
        DrawCaption(dc, layout.TodayButton(), "Today", buttonText);
    }
    if (FOptions.showRevert) {
        DrawButton(dc, layout.RevertButton(), pressed == K::Revert);
        DrawCaption(dc, layout.RevertButton(), "Revert", buttonText);
    }
    SelectObject(dc, oldFont);
}

bool TOvcCalendar::Key(WPARAM key)
{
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
    TDateTime targets[2 * kCalendarMonthsAround + 1];
    for (int offset = -kCalendarMonthsAround; offset <= kCalendarMonthsAround; ++offset) {
        const TDateTime target = AddMonths(FState->Date(), offset);
        targets[offset + kCalendarMonthsAround] = target;
        AppendMenuW(menu, MF_STRING | (offset == 0 ? MF_CHECKED : 0),
                    static_cast<UINT_PTR>(offset + kCalendarMonthsAround + 1),
                    Widen(FormatDateTime("mmmm yyyy", target, FSettings)).c_str());
    }
    ClientToScreen(FHandle, &at);
    const int chosen =
        static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, FHandle, nullptr));
    DestroyMenu(menu);
    if (chosen > 0) SetDate(targets[chosen - 1]);
}

LRESULT TOvcCalendar::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            // Drawn off screen and copied: no flicker.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(FHandle, &ps);
            RECT client;
            GetClientRect(FHandle, &client);
            HDC picture = CreateCompatibleDC(dc);
            HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
            const HGDIOBJ old = SelectObject(picture, bitmap);
            Paint(picture);
            BitBlt(dc, 0, 0, client.right, client.bottom, picture, 0, 0, SRCCOPY);
            SelectObject(picture, old);
            DeleteObject(bitmap);
            DeleteDC(picture);
            EndPaint(FHandle, &ps);
            return 0;
        }
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_KEYDOWN:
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
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            HWND under = WindowFromPoint(screen);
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
