#include "ShowDesktopKeeper.h"

#ifdef LEDCLOCK_HAVE_XCB
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "WindowType.h"
#include "XcbEventWatch.h"

namespace ledclock {

namespace {

// A window manager that hides a window of the normal type on "Show desktop" (openbox) and
// reads a window's type only when it maps it: a clock it hides so is withdrawn, given the
// splash type and mapped again, at its place, with its states; when the desktop is no
// longer shown, the type goes again. Other window managers leave the clock shown, and then
// nothing is done.
class TShowDesktopKeeper final : public TXcbEventWatch {
public:
    TShowDesktopKeeper(QWidget* window, xcb_connection_t* c, xcb_window_t id)
        : TXcbEventWatch(window), FWindow(window), FId(id), FRoot(x11::Root(c)), FMapAnyway(new QTimer(this))
    {
        const auto [showingDesktop, wmState, netWmState, netWmDesktop] =
            x11::Atoms(c, {"_NET_SHOWING_DESKTOP", "WM_STATE", "_NET_WM_STATE", "_NET_WM_DESKTOP"});
        FShowingDesktop = showingDesktop;
        FWmState = wmState;
        FNetWmState = netWmState;
        FNetWmDesktop = netWmDesktop;
        // A window manager that never lets the window go must not keep it hidden.
        FMapAnyway->setSingleShot(true);
        FMapAnyway->setInterval(1000);
        connect(FMapAnyway, &QTimer::timeout, this, [this]() { MapAgain(); });
        // The root's properties are heard of as the toolkit's are.
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, FRoot), nullptr);
        if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
            const std::uint32_t events = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, FRoot, XCB_CW_EVENT_MASK, &events);
        }
        std::free(attributes);
    }

private:
    enum class TStep { Shown, Withdrawing, Mapping, Kept };

    void Seen(const xcb_generic_event_t& event) override
    {
        switch (x11::EventType(event)) {
            case XCB_PROPERTY_NOTIFY: {
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                if (notify.window == FRoot && notify.atom == FShowingDesktop) {
                    if (FStep == TStep::Kept) {
                        Later([this]() { Release(); });
                    } else {
                        Later([this]() { Withdraw(); });
                    }
                } else if (notify.window == FId && notify.atom == FWmState && notify.state == XCB_PROPERTY_DELETE &&
                           FStep == TStep::Withdrawing) {
                    // The window manager has let the window go.
                    Later([this]() { MapAgain(); });
                }
                break;
            }
            case XCB_UNMAP_NOTIFY:
                // The window manager may hide the window before it says the desktop is shown.
                if (reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window == FId && FStep == TStep::Shown)
                    Later([this]() { Withdraw(); });
                break;
            case XCB_MAP_NOTIFY:
                if (reinterpret_cast<const xcb_map_notify_event_t&>(event).window == FId && FStep == TStep::Mapping)
                    Later([this]() { PutBack(); });
                break;
            default: break;
        }
    }

    bool DesktopShown(xcb_connection_t* c) const
    {
        return x11::Value32(c, FRoot, FShowingDesktop, XCB_ATOM_CARDINAL).value_or(0) != 0;
    }

    QPoint PlaceOnScreen(xcb_connection_t* c) const
    {
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, FId, FRoot, 0, 0), nullptr);
        const QPoint place = at ? QPoint(at->dst_x, at->dst_y) : QPoint();
        std::free(at);
        return place;
    }

    // Withdraws the window when "Show desktop" has hidden it.
    void Withdraw()
    {
        xcb_connection_t* c = x11::Connection();
        if (!c || FStep != TStep::Shown || !FWindow->isVisible() || FWindow->isMinimized()) return;
        if (!DesktopShown(c)) return;
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, FId), nullptr);
        const bool hidden = attributes && attributes->map_state != XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        constexpr std::uint32_t normalState = 1;
        // Hidden while the window manager still has it in the normal state, not minimised;
        // a window it hides as a splash screen too is left to it.
        if (!hidden || x11::Value32(c, FId, FWmState, FWmState) != normalState || HasShowDesktopType(c, FId)) return;
        FStates = x11::AtomsOf(c, FId, FNetWmState);
        FPlace = PlaceOnScreen(c);
        // Withdrawn as the ICCCM has it: unmapped, and the window manager told so.
        xcb_unmap_window(c, FId);
        xcb_unmap_notify_event_t withdrawn{};
        withdrawn.response_type = XCB_UNMAP_NOTIFY;
        withdrawn.event = FRoot;
        withdrawn.window = FId;
        xcb_send_event(c, 0, FRoot, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&withdrawn));
        xcb_flush(c);
        FStep = TStep::Withdrawing;
        FMapAnyway->start();
    }

    // Maps the withdrawn window again, a splash screen with the states it had, on every
    // workspace (the window manager clears both when it lets a window go).
    void MapAgain()
    {
        xcb_connection_t* c = x11::Connection();
        if (!c || FStep != TStep::Withdrawing) return;
        FMapAnyway->stop();
        x11::SetAtoms(c, FId, FNetWmState, FStates);
        x11::SetCardinal(c, FId, FNetWmDesktop, x11::kAllDesktops);
        GiveShowDesktopType(c, FId);
        xcb_map_window(c, FId);
        xcb_flush(c);
        FStep = TStep::Mapping;
    }

    // openbox puts a splash screen wholly on the screen when it maps it: the window goes
    // back to where it was.
    void PutBack()
    {
        xcb_connection_t* c = x11::Connection();
        if (!c || FStep != TStep::Mapping) return;
        FStep = TStep::Kept;
        if (PlaceOnScreen(c) != FPlace) {
            const std::uint32_t place[] = {static_cast<std::uint32_t>(FPlace.x()),
                                           static_cast<std::uint32_t>(FPlace.y())};
            xcb_configure_window(c, FId, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
            xcb_flush(c);
        }
    }

    // The desktop no longer shown: the window's type as it was.
    void Release()
    {
        xcb_connection_t* c = x11::Connection();
        if (!c || FStep != TStep::Kept || DesktopShown(c)) return;
        DropShowDesktopType(c, FId);
        xcb_flush(c);
        FStep = TStep::Shown;
    }

    QWidget* FWindow;
    xcb_window_t FId;
    xcb_window_t FRoot;
    xcb_atom_t FShowingDesktop = XCB_ATOM_NONE;
    xcb_atom_t FWmState = XCB_ATOM_NONE;
    xcb_atom_t FNetWmState = XCB_ATOM_NONE;
    xcb_atom_t FNetWmDesktop = XCB_ATOM_NONE;
    TStep FStep = TStep::Shown;
    // What the window had before it was withdrawn.
    std::vector<xcb_atom_t> FStates;
    QPoint FPlace;
    QTimer* FMapAnyway;
};

}  // namespace

void StartShowDesktopKeeper(QWidget* window, xcb_connection_t* c, xcb_window_t id)
{
    new TShowDesktopKeeper(window, c, id);
}

}  // namespace ledclock
#endif
