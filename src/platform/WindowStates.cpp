#include "WindowStates.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <vector>

#include "X11.h"

namespace ledclock {

#ifdef LEDCLOCK_HAVE_XCB
namespace {

// The window's ancestor that is a child of the root: the window manager's frame, or the
// window itself where it has none.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t window)
{
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree) return window;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) return window;
        window = parent;
    }
}

// Sees the X events Qt receives, for as long as the window it belongs to lives; lets
// every event go on to Qt.
class TXcbEventWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TXcbEventWatch(QWidget* window) : QObject(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TXcbEventWatch() override
    {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) final
    {
        if (type == QByteArrayLiteral("xcb_generic_event_t")) Seen(*static_cast<const xcb_generic_event_t*>(message));
        return false;
    }

protected:
    virtual void Seen(const xcb_generic_event_t& event) = 0;
};

// A compositor reads a window's settings from the top-level window it draws, which is
// the window manager's frame once there is one: each time the window manager puts the
// window in a frame, the frame is told the window wants no shadow.
class TFrameShadowOff final : public TXcbEventWatch {
public:
    TFrameShadowOff(QWidget* window, xcb_window_t id, xcb_atom_t property)
        : TXcbEventWatch(window), FWindow(id), FProperty(property)
    {
    }

    static void Set(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
    {
        const std::uint32_t noShadow = 0;
        // The frame may be gone by now; an error about it is not worth a word.
        const auto cookie = xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL,
                                                        32, 1, &noShadow);
        xcb_discard_reply(c, cookie.sequence);
    }

private:
    void Seen(const xcb_generic_event_t& event) override
    {
        if ((event.response_type & 0x7F) != XCB_REPARENT_NOTIFY) return;
        if (reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window != FWindow) return;
        if (xcb_connection_t* c = x11::Connection()) {
            const xcb_window_t frame = TopLevelOf(c, FWindow);
            if (frame != FWindow) {
                Set(c, frame, FProperty);
                xcb_flush(c);
            }
        }
    }

private:
    xcb_window_t FWindow;
    xcb_atom_t FProperty;
};

// Tells when the window manager sets a window's frame extents, whichever native window
// Qt has made for it by then.
class TFrameExtentsWatch final : public TXcbEventWatch {
public:
    TFrameExtentsWatch(QWidget* window, xcb_atom_t property, std::function<void()> changed)
        : TXcbEventWatch(window), FWindow(window), FProperty(property), FChanged(std::move(changed))
    {
    }

private:
    void Seen(const xcb_generic_event_t& event) override
    {
        if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return;
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.atom != FProperty || notify.window != static_cast<xcb_window_t>(FWindow->internalWinId())) return;
        // After the event has been dispatched: the callback may move the window.
        QMetaObject::invokeMethod(
            this, [this]() { FChanged(); }, Qt::QueuedConnection);
    }

    QWidget* FWindow;
    xcb_atom_t FProperty;
    std::function<void()> FChanged;
};

}  // namespace
#endif

Qt::WindowFlags TaskbarlessWindowFlag()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("windows") || platform == QLatin1String("cocoa")) return Qt::Tool;
    return {};
}

namespace {

// A layer as the toolkit knows layers: its flags, which it builds the window's stacking
// state from whenever it maps the window again or makes it anew.
Qt::WindowFlags LayerFlags(Qt::WindowFlags flags, TLayer layer)
{
    return flags.setFlag(Qt::WindowStaysOnTopHint, layer == TLayer::Top)
        .setFlag(Qt::WindowStaysOnBottomHint, layer == TLayer::Desktop);
}

#ifdef LEDCLOCK_HAVE_XCB
// The atoms a window's property of atoms lists; none where it has none.
std::vector<xcb_atom_t> AtomsOf(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, property, XCB_ATOM_ATOM, 0, 64), nullptr);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

void SetAtoms(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property, const std::vector<xcb_atom_t>& atoms)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

// "Show desktop" hides the windows of every type but a few. Of those, a splash screen's
// is the one that openbox, icewm and xfwm4 all stack like any other window (among the
// others or under them, as its states ask), above a desktop program's window and out of
// their window switchers. The type goes first in the window's list of types, where the
// window manager looks first; the toolkit's own types stay after it. It is not given to a
// window that starts on top: openbox keeps a splash screen on the screen and its dialogs
// out of the band of windows on top, unlike the clock's.
bool HasSplashType(xcb_connection_t* c, xcb_window_t id)
{
    const auto [type, splash] = x11::Atoms(c, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_SPLASH"});
    const std::vector<xcb_atom_t> types = AtomsOf(c, id, type);
    return !types.empty() && types.front() == splash;
}

// Whether the window manager has written the state among the window's states.
bool HasState(xcb_connection_t* c, xcb_window_t id, xcb_atom_t state)
{
    const std::vector<xcb_atom_t> states = AtomsOf(c, id, x11::Atom(c, "_NET_WM_STATE"));
    return std::find(states.begin(), states.end(), state) != states.end();
}

void KeepThroughShowDesktop(xcb_connection_t* c, xcb_window_t id)
{
    const auto [type, splash] = x11::Atoms(c, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_SPLASH"});
    std::vector<xcb_atom_t> types = AtomsOf(c, id, type);
    if (!types.empty() && types.front() == splash) return;
    types.insert(types.begin(), splash);
    SetAtoms(c, id, type, types);
}

// The splash type off the front of the window's types again.
void DropShowDesktopType(xcb_connection_t* c, xcb_window_t id)
{
    const auto [type, splash] = x11::Atoms(c, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_SPLASH"});
    std::vector<xcb_atom_t> types = AtomsOf(c, id, type);
    if (types.empty() || types.front() != splash) return;
    types.erase(types.begin());
    SetAtoms(c, id, type, types);
    // openbox reads a mapped window's type again only with its transient-for hint, which
    // is written anew as it was.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            xcb_get_property_value(reply));
    } else {
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 0, nullptr);
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    std::free(reply);
}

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
        const auto later = [this](void (TShowDesktopKeeper::*step)()) {
            QMetaObject::invokeMethod(
                this, [this, step]() { (this->*step)(); }, Qt::QueuedConnection);
        };
        switch (event.response_type & 0x7F) {
            case XCB_PROPERTY_NOTIFY: {
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                if (notify.window == FRoot && notify.atom == FShowingDesktop) {
                    later(FStep == TStep::Kept ? &TShowDesktopKeeper::Release : &TShowDesktopKeeper::Keep);
                } else if (notify.window == FId && notify.atom == FWmState && notify.state == XCB_PROPERTY_DELETE &&
                           FStep == TStep::Withdrawing) {
                    // The window manager has let the window go.
                    later(&TShowDesktopKeeper::MapAgain);
                }
                break;
            }
            case XCB_UNMAP_NOTIFY:
                // The window manager may hide the window before it says the desktop is shown.
                if (reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window == FId && FStep == TStep::Shown)
                    later(&TShowDesktopKeeper::Keep);
                break;
            case XCB_MAP_NOTIFY:
                if (reinterpret_cast<const xcb_map_notify_event_t&>(event).window == FId && FStep == TStep::Mapping)
                    later(&TShowDesktopKeeper::PutBack);
                break;
            default: break;
        }
    }

    std::optional<std::uint32_t> Cardinal(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property,
                                          xcb_atom_t type) const
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, property, type, 0, 1), nullptr);
        std::optional<std::uint32_t> value;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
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
    void Keep()
    {
        xcb_connection_t* c = x11::Connection();
        if (!c || FStep != TStep::Shown || !FWindow->isVisible() || FWindow->isMinimized()) return;
        if (Cardinal(c, FRoot, FShowingDesktop, XCB_ATOM_CARDINAL).value_or(0) == 0) return;
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, FId), nullptr);
        const bool hidden = attributes && attributes->map_state != XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        constexpr std::uint32_t normalState = 1;
        // Hidden while the window manager still has it in the normal state, not minimised;
        // a window it hides as a splash screen too is left to it.
        if (!hidden || Cardinal(c, FId, FWmState, FWmState) != normalState || HasSplashType(c, FId)) return;
        FStates = AtomsOf(c, FId, FNetWmState);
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
        SetAtoms(c, FId, FNetWmState, FStates);
        const std::uint32_t allDesktops = 0xFFFFFFFF;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, FId, FNetWmDesktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
        KeepThroughShowDesktop(c, FId);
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
        if (!c || FStep != TStep::Kept || Cardinal(c, FRoot, FShowingDesktop, XCB_ATOM_CARDINAL).value_or(0) != 0)
            return;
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
#endif

}  // namespace

void PrepareToolWindow(QWidget* window, TLayer layer)
{
    const Qt::WindowFlags flags = LayerFlags(window->windowFlags(), layer);
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        if (flags != window->windowFlags()) {
            // The toolkit makes an unmapped window anew when it is shown with other stacking
            // flags than it was made with, losing what was set on it: it is made anew now.
            window->winId();
            window->overrideWindowFlags(flags);
            QWindow* handle = window->windowHandle();
            handle->setFlags(LayerFlags(handle->flags(), layer));
            handle->destroy();
            handle->create();
        }
        // Asked for after the flags: the toolkit writes the window's states and types anew
        // as they change.
        const auto id = static_cast<xcb_window_t>(window->winId());
        const auto [netWmState, netWmDesktop, comptonShadow, skipTaskbar, skipPager, sticky, above, below] = x11::Atoms(
            c, {"_NET_WM_STATE", "_NET_WM_DESKTOP", "_COMPTON_SHADOW", "_NET_WM_STATE_SKIP_TASKBAR",
                "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW"});
        // All set on the unmapped window, where the window manager reads them when it
        // maps it; Qt keeps the states it finds there.
        std::vector<xcb_atom_t> states{skipTaskbar, skipPager, sticky};
        if (layer == TLayer::Top) states.push_back(above);
        if (layer == TLayer::Desktop) states.push_back(below);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
        // Every workspace: some window managers read the state, others the desktop.
        const std::uint32_t allDesktops = 0xFFFFFFFF;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netWmDesktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
        if (layer != TLayer::Top) KeepThroughShowDesktop(c, id);
        new TShowDesktopKeeper(window, c, id);
        // A compositor's shadow would follow the window's box, not its shape.
        TFrameShadowOff::Set(c, id, comptonShadow);
        new TFrameShadowOff(window, id, comptonShadow);
        xcb_flush(c);
        return;
    }
#endif
    // Elsewhere the flags are all there is, and the window is not made yet.
    if (flags != window->windowFlags()) window->setWindowFlags(flags);
}

void SetLayer(QWidget* window, TStacking stacking)
{
    // The choice lives in the window's flags, the widget's and the native window's alike.
    // The widget's flags change without re-creating the window.
    window->overrideWindowFlags(LayerFlags(window->windowFlags(), stacking.layer));
    QWindow* handle = window->windowHandle();
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection(); c && handle) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        // The native window's flags go to the window manager as its state; the toolkit
        // also sets the window's events back to its own, which the window's are kept over,
        // and its types, which the one that keeps it through "Show desktop" goes before.
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
        const bool splash = HasSplashType(c, id);
        const auto [netWmState, above, below] =
            x11::Atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_BELOW"});
        const bool wasAbove = HasState(c, id, above);
        handle->setFlags(LayerFlags(handle->flags(), stacking.layer));
        if (attributes) {
            const std::uint32_t events = attributes->your_event_mask;
            xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &events);
            std::free(attributes);
        }
        if (splash) KeepThroughShowDesktop(c, id);
        // The toolkit asks for the two states one by one, in an order that some window
        // managers undo: xfwm4 takes a window off the top when it is taken from under
        // the others after being put on top. The state wanted is asked for again, last.
        // icewm keeps a window that was mapped on top there when it is only asked to take
        // it off the top; it takes it off when the window is put under the others and
        // then taken from there, as the others do too.
        constexpr std::uint32_t remove = 0, add = 1, fromApplication = 1;
        if (stacking.layer == TLayer::Top) {
            x11::SendToWindowManager(c, id, netWmState, add, above, 0, fromApplication);
        } else if (stacking.layer == TLayer::Desktop) {
            x11::SendToWindowManager(c, id, netWmState, add, below, 0, fromApplication);
        } else if (wasAbove) {
            x11::SendToWindowManager(c, id, netWmState, add, below, 0, fromApplication);
            x11::SendToWindowManager(c, id, netWmState, remove, below, 0, fromApplication);
        }
        if (stacking.behindAll) {
            const xcb_atom_t restack = x11::Atom(c, "_NET_RESTACK_WINDOW");
            x11::SendToWindowManager(c, id, restack, x11::kSourcePager, XCB_WINDOW_NONE, x11::kStackBelow, 0);
            // xfwm4 and fluxbox leave the request above unanswered; a request to stack the
            // window itself below its siblings they carry out (openbox and icewm also).
            const std::uint32_t bottom = XCB_STACK_MODE_BELOW;
            xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, &bottom);
        }
        xcb_flush(c);
        return;
    }
#endif
    if (handle) {
        handle->setFlags(LayerFlags(handle->flags(), stacking.layer));
        if (stacking.behindAll) handle->lower();
    }
}

std::optional<QMargins> FrameExtents(QWidget* window)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        const xcb_atom_t extents = x11::Atom(c, "_NET_FRAME_EXTENTS");
        auto cookie = xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
        std::optional<QMargins> m;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            m = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                         static_cast<int>(v[3]));
        }
        std::free(reply);
        if (!m) {
            // The answer comes as a change of the property, which WatchFrameExtents hears.
            x11::SendToWindowManager(c, id, x11::Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), 0, 0, 0, 0);
            xcb_flush(c);
        }
        return m;
    }
#endif
    if (!window->isVisible()) return std::nullopt;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const qreal scale = window->devicePixelRatioF();
    return QMargins(qRound((client.left() - frame.left()) * scale), qRound((client.top() - frame.top()) * scale),
                    qRound((frame.right() - client.right()) * scale),
                    qRound((frame.bottom() - client.bottom()) * scale));
}

void WatchFrameExtents(QWidget* window, std::function<void()> changed)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        new TFrameExtentsWatch(window, x11::Atom(c, "_NET_FRAME_EXTENTS"), std::move(changed));
        return;
    }
#endif
    (void)window;
    (void)changed;
}

void PassFocusTo(QWidget* window)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection(); c && window->isVisible() && !window->isMinimized()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        // A window that is not viewable after all only earns an error, not worth a word.
        const auto cookie = xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        xcb_discard_reply(c, cookie.sequence);
        xcb_flush(c);
    }
#endif
    window->activateWindow();
}

void ShowUnminimised(QWidget* window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
}

}  // namespace ledclock
