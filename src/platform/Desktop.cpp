#include "Desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <vector>

#ifdef LEDCLOCK_HAVE_XCB
#include <sys/socket.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#endif

namespace ledclock {

#ifdef LEDCLOCK_HAVE_XCB
namespace {

xcb_connection_t* Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply) atom = reply->atom;
    free(reply);
    return atom;
}

xcb_window_t Root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

void SendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1,
                         std::uint32_t d2, std::uint32_t d3)
{
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = type;
    ev.data.data32[0] = d0;
    ev.data.data32[1] = d1;
    ev.data.data32[2] = d2;
    ev.data.data32[3] = d3;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
}

constexpr std::uint32_t kNetWmStateRemove = 0;
constexpr std::uint32_t kNetWmStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;
constexpr std::uint32_t kSourcePager = 2;
constexpr std::uint32_t kStackBelow = 1;

}  // namespace
#endif

void PrepareDisplayConnection()
{
    // The clock's window is small and repainted twice a second: sending its pixels down
    // the connection costs less than shared memory, whose reuse needs a round trip to
    // the server before each repaint. A setting the user made stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

void TuneDisplayConnection()
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = Connection()) {
        // Room for a whole repaint in the connection's buffer, so that sending one never
        // waits for the server to catch up (the system caps the size it grants).
        const int size = 1 << 20;
        setsockopt(xcb_get_file_descriptor(c), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    }
#endif
}

Qt::WindowFlags TaskbarlessWindowFlag()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("windows") || platform == QLatin1String("cocoa")) return Qt::Tool;
    return {};
}

void PrepareToolWindow(QWidget* window, bool stayOnTop)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        std::vector<xcb_atom_t> states = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
        if (stayOnTop) states.push_back(Atom(c, "_NET_WM_STATE_ABOVE"));
        // Set on the unmapped window; Qt keeps the states it finds when it maps it.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
        xcb_flush(c);
        return;
    }
#endif
    (void)window;
    (void)stayOnTop;
}

void SetStayOnTop(QWidget* window, bool onTop)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        const xcb_atom_t netWmState = Atom(c, "_NET_WM_STATE");
        const xcb_atom_t above = Atom(c, "_NET_WM_STATE_ABOVE");
        SendToWindowManager(c, id, netWmState, onTop ? kNetWmStateAdd : kNetWmStateRemove, above, 0,
                            kSourceApplication);
        if (!onTop) {
            // Behind every other window, not merely out of the topmost band.
            SendToWindowManager(c, id, Atom(c, "_NET_RESTACK_WINDOW"), kSourcePager, XCB_WINDOW_NONE, kStackBelow, 0);
        }
        xcb_flush(c);
        return;
    }
#endif
    // Elsewhere the native window's flag is changed, not the widget's, so the window is
    // not re-created.
    if (QWindow* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
        if (!onTop) handle->lower();
    }
}

void SetWindowShape(QWidget* window, const QRegion& region)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = Connection()) {
        std::vector<xcb_rectangle_t> rects;
        rects.reserve(static_cast<std::size_t>(region.rectCount()));
        for (const QRect& r : region) {
            rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                             static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height())});
        }
        const auto id = static_cast<xcb_window_t>(window->winId());
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0,
                             static_cast<std::uint32_t>(rects.size()), rects.data());
        xcb_flush(c);
        return;
    }
#endif
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;  // nothing to shape
    // Qt takes an empty mask for "no mask"; one transparent pixel keeps the window hidden.
    window->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
}

QRect ClientRectOnScreen(QWidget* window)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        auto cookie = xcb_translate_coordinates(c, id, Root(c), 0, 0);
        if (xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr)) {
            const QRect rect(reply->dst_x, reply->dst_y, window->width(), window->height());
            free(reply);
            return rect;
        }
    }
#endif
    return window->geometry();
}

QMargins FrameExtents(QWidget* window, int waitMs)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
        auto read = [&]() -> std::optional<QMargins> {
            auto cookie = xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4);
            xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
            std::optional<QMargins> m;
            if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
                const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
                m = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                             static_cast<int>(v[3]));
            }
            free(reply);
            return m;
        };
        if (auto m = read()) return *m;
        SendToWindowManager(c, id, Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), 0, 0, 0, 0);
        xcb_flush(c);
        QDeadlineTimer deadline(waitMs);
        while (!deadline.hasExpired()) {
            QThread::msleep(5);
            if (auto m = read()) return *m;
        }
        return {};
    }
#endif
    (void)waitMs;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

QRect AvailableAreaAt(QPoint point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize PrimaryScreenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

namespace {
std::uint64_t beeps = 0;
}

void Beep()
{
    ++beeps;
    QApplication::beep();
}

std::uint64_t BeepCount()
{
    return beeps;
}

std::string ExecutablePath()
{
    return QCoreApplication::applicationFilePath().toStdString();
}

void LoadFallbackFonts()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
    static const char* const kPaths[] = {"/usr/share/wine/fonts/tahomabd.ttf", "/usr/share/wine/fonts/tahoma.ttf"};
    for (const char* path : kPaths) {
        if (QFile::exists(QString::fromLatin1(path))) QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    }
}

}  // namespace ledclock
