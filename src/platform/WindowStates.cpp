#include "WindowStates.h"

#include <QGuiApplication>
#include <QWidget>
#include <vector>

#include "FrameShadow.h"
#include "ShowDesktopKeeper.h"
#include "WindowStacking.h"
#include "WindowType.h"
#include "X11.h"

namespace ledclock {

Qt::WindowFlags TaskbarlessWindowFlag()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("windows") || platform == QLatin1String("cocoa")) return Qt::Tool;
    return {};
}

void PrepareToolWindow(QWidget* window, TLayer layer)
{
    PrepareLayer(window, layer);
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        // Asked for after the flags: the toolkit writes the window's states and types anew
        // as they change.
        const auto id = static_cast<xcb_window_t>(window->winId());
        const auto [netWmState, netWmDesktop, skipTaskbar, skipPager, sticky, above, below] =
            x11::Atoms(c, {"_NET_WM_STATE", "_NET_WM_DESKTOP", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                           "_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW"});
        // All set on the unmapped window, where the window manager reads them when it
        // maps it; Qt keeps the states it finds there.
        std::vector<xcb_atom_t> states{skipTaskbar, skipPager, sticky};
        if (layer == TLayer::Top) states.push_back(above);
        if (layer == TLayer::Desktop) states.push_back(below);
        x11::SetAtoms(c, id, netWmState, states);
        // Every workspace: some window managers read the state, others the desktop.
        x11::SetCardinal(c, id, netWmDesktop, x11::kAllDesktops);
        if (layer != TLayer::Top) GiveShowDesktopType(c, id);
        StartShowDesktopKeeper(window, c, id);
        TurnShadowOff(window, c, id);
        xcb_flush(c);
    }
#endif
}

}  // namespace ledclock
