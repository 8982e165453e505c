#include "Desktop.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <vector>

#include "Region.h"

#ifdef LEDCLOCK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// All the names asked for at once: one wait for the server instead of one per name.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* c, const char* const (&names)[N])
{
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, N> atoms;
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
    }
    return atoms;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    return Atoms(c, {name})[0];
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
        const auto atoms = Atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                     "_NET_WM_STATE_ABOVE"});
        // Skip taskbar, skip pager and, when asked, above.
        const std::uint32_t count = stayOnTop ? 3 : 2;
        // Set on the unmapped window; Qt keeps the states it finds when it maps it.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atoms[0], XCB_ATOM_ATOM, 32, count, &atoms[1]);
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
        const auto [netWmState, above, restack] =
            Atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_RESTACK_WINDOW"});
        SendToWindowManager(c, id, netWmState, onTop ? kNetWmStateAdd : kNetWmStateRemove, above, 0,
                            kSourceApplication);
        if (!onTop) {
            // Behind every other window, not merely out of the topmost band.
            SendToWindowManager(c, id, restack, kSourcePager, XCB_WINDOW_NONE, kStackBelow, 0);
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

namespace {
constexpr int kBackgroundTile = 16;
}

struct TWindowBackground::TState
#ifdef LEDCLOCK_HAVE_XCB
    : QAbstractNativeEventFilter
#endif
{
    TTileDigests digests{kBackgroundTile};
    bool active = false;
#ifdef LEDCLOCK_HAVE_XCB
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_pixmap_t pixmap = XCB_NONE;
    xcb_gcontext_t gc = XCB_NONE;
    std::uint8_t depth = 0;
    std::uint32_t eventMask = 0;
    bool filtering = false;
    std::vector<std::uint8_t> rows;

    ~TState() override
    {
        if (filtering && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
        Release();
    }

    // Back to a window that asks to be repainted: exposures on, no background.
    void Release()
    {
        if (!connection) return;
        if (active) {
            const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
            xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &none);
            xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &eventMask);
        }
        if (gc != XCB_NONE) xcb_free_gc(connection, gc);
        if (pixmap != XCB_NONE) xcb_free_pixmap(connection, pixmap);
        xcb_flush(connection);
        gc = XCB_NONE;
        pixmap = XCB_NONE;
        window = XCB_WINDOW_NONE;
        active = false;
        digests.Forget();
    }

    // Once unmapped the window must hear of its next exposure to be shown again, so
    // the server's copy is given up until then.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (!active || type != QByteArrayLiteral("xcb_generic_event_t")) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_UNMAP_NOTIFY &&
            reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == window) {
            Release();
        }
        return false;
    }

    void Put(const QImage& image, const QRect& rect)
    {
        const auto rowBytes = static_cast<std::size_t>(rect.width()) * 4;
        // Requests stay well below the smallest limit a server may set (256 kB).
        const int rowsPerRequest = std::max(1, static_cast<int>((64 * 1024) / rowBytes));
        for (int top = rect.top(); top <= rect.bottom(); top += rowsPerRequest) {
            const int count = std::min(rowsPerRequest, rect.bottom() + 1 - top);
            rows.resize(rowBytes * static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                std::memcpy(rows.data() + rowBytes * static_cast<std::size_t>(i),
                            image.constScanLine(top + i) + static_cast<std::size_t>(rect.left()) * 4, rowBytes);
            }
            xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<std::uint16_t>(rect.width()),
                          static_cast<std::uint16_t>(count), static_cast<std::int16_t>(rect.left()),
                          static_cast<std::int16_t>(top), 0, depth, static_cast<std::uint32_t>(rows.size()),
                          rows.data());
        }
    }

    bool Attach(xcb_connection_t* c, xcb_window_t id, const QImage& image)
    {
        const xcb_setup_t* setup = xcb_get_setup(c);
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
        // Both asked before either answer is awaited.
        const auto attributesCookie = xcb_get_window_attributes(c, id);
        const auto geometryCookie = xcb_get_geometry(c, id);
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c, attributesCookie, nullptr);
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, geometryCookie, nullptr);
        bool ok = attributes && geometry && geometry->width == image.width() && geometry->height == image.height();
        if (ok) {
            // Pixels go over as the image holds them: 32 bits each, blue first.
            ok = false;
            for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
                if (it.data->depth == geometry->depth) ok = it.data->bits_per_pixel == 32 && geometry->depth >= 24;
            }
        }
        if (ok) {
            connection = c;
            window = id;
            depth = geometry->depth;
            eventMask = attributes->your_event_mask;
            pixmap = xcb_generate_id(c);
            xcb_create_pixmap(c, depth, pixmap, id, geometry->width, geometry->height);
            gc = xcb_generate_id(c);
            const std::uint32_t noExposures = 0;
            xcb_create_gc(c, gc, pixmap, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
            Put(image, image.rect());
            std::vector<std::uint8_t>().swap(rows);  // later puts are a few tiles: keep no whole-window buffer
            xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &pixmap);
            const std::uint32_t quiet = eventMask & ~static_cast<std::uint32_t>(XCB_EVENT_MASK_EXPOSURE);
            xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &quiet);
            xcb_flush(c);
            digests.Changed(image);  // remembers what was just sent
            active = true;
            if (!filtering) {
                QCoreApplication::instance()->installNativeEventFilter(this);
                filtering = true;
            }
        }
        free(attributes);
        free(geometry);
        return ok;
    }
#endif
};

TWindowBackground::TWindowBackground() : FState(std::make_unique<TState>()) {}
TWindowBackground::~TWindowBackground() = default;

bool TWindowBackground::Sync(QWidget* window)
{
#ifdef LEDCLOCK_HAVE_XCB
    xcb_connection_t* c = Connection();
    QWindow* handle = window->windowHandle();
    QBackingStore* store = window->backingStore();
    if (!c || !handle || !handle->isExposed() || !store || window->devicePixelRatio() != 1.0) return false;
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    const QImage& image = *static_cast<const QImage*>(device);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    TState& s = *FState;
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (s.active && (s.window != id || s.digests.Size() != image.size())) s.Release();
    if (!s.active) return s.Attach(c, id, image);
    for (const QRect& rect : s.digests.Changed(image)) s.Put(image, rect);
    // Sent with the shape request that follows, or when the event loop next waits.
    return true;
#else
    (void)window;
    return false;
#endif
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

TFontConfigWarmUp::TFontConfigWarmUp()
{
#ifdef LEDCLOCK_HAVE_FONTCONFIG
#ifdef __GLIBC__
    // One heap for all threads: the configuration then lives where the rest of the
    // program's memory does, and what parsing it freed is reused there, rather than
    // left in a heap of the helper's own (about 0.1 MB). The program's threads do
    // little, so they never wait on each other for memory. A setting the user made stands.
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);
#endif
    // Loading the configuration is safe from any thread; whichever thread finishes
    // first supplies the one the whole process uses. Without a thread to spare, the
    // first text loads it, as it would anyway.
    try {
        FThread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
#endif
}

TFontConfigWarmUp::~TFontConfigWarmUp()
{
    Finish();
}

void TFontConfigWarmUp::Finish()
{
    if (FThread.joinable()) FThread.join();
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
