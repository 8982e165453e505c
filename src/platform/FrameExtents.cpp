/*
 * Finds how thick the window manager's frame around a window is, and reports when that changes.
 * With an X connection the thicknesses come from a property of the native window; when it does not
 * hold four values, the window manager is asked and the caller gets nothing for now. The watcher
 * hears the property change and runs the callback, after which the caller can ask again. Without
 * such a connection the frame is worked out from Qt's own rectangles.
 */
#include "FrameExtents.h"

#include <QWidget>

#include "X11.h"
#include "XcbEventWatch.h"

namespace ledclock {

#ifdef LEDCLOCK_HAVE_XCB
namespace {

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
        if (x11::EventType(event) != XCB_PROPERTY_NOTIFY) return;
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        // The id is read afresh for each event, since Qt may have replaced the native window, and
        // internalWinId, unlike winId, does not create one.
        if (notify.atom != FProperty || notify.window != static_cast<xcb_window_t>(FWindow->internalWinId())) return;
        Later([this]() { FChanged(); });
    }

    QWidget* FWindow;
    xcb_atom_t FProperty;
    std::function<void()> FChanged;
};

}  // namespace
#endif

std::optional<QMargins> FrameExtents(QWidget* window)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        const xcb_atom_t extents = x11::Atom(c, "_NET_FRAME_EXTENTS");
        // Left, right, top, bottom.
        const std::vector<std::uint32_t> v = x11::Values32(c, id, extents, XCB_ATOM_CARDINAL, 4);
        if (v.size() == 4) {
            // QMargins takes left, top, right, bottom, so the middle two change places: 4, 5, 24,
            // 6 becomes QMargins(4, 24, 5, 6).
            return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                            static_cast<int>(v[3]));
        }
        // The answer comes as a change of the property, which WatchFrameExtents hears.
        x11::SendToWindowManager(c, id, x11::Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), 0, 0, 0, 0);
        // Nothing here waits for a reply, so without the flush the request could stay in xcb's
        // buffer.
        xcb_flush(c);
        return std::nullopt;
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

}  // namespace ledclock
