#pragma once
#include "WinApi.h"

namespace ledclock {

// The point a mouse or menu message carries in its lParam: in client pixels for the
// mouse's messages, in screen pixels for WM_CONTEXTMENU and WM_MOUSEWHEEL; either may lie
// left of or above the origin.
inline POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// Registers a window class whose windows are each driven by one object: the object is
// passed as CreateWindowExW's last argument, and ObjectWindowProc<TWindow> hands it every
// message. Registering the same class again changes nothing.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HICON icon = nullptr,
                         HBRUSH background = nullptr);

// The window procedure of a class of RegisterWindowClass: sets the object's FHandle when
// the window is made and clears it when it goes, and passes the messages in between to
// its Message; the object declares this a friend.
template <class TWindow>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->FHandle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY && self) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->FHandle = nullptr;
        self = nullptr;
    }
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->Message(message, wParam, lParam);
}

}  // namespace ledclock
