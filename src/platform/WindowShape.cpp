#include "WindowShape.h"

#include <QAbstractNativeEventFilter>
#include <QBackingStore>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <vector>

#include "Region.h"
#include "Screens.h"
#include "X11.h"

#ifdef LEDCLOCK_HAVE_XCB
#include <xcb/shape.h>
#endif

namespace ledclock {

namespace {

// Qt's platform plugin, by the start of its name ("wayland" also names "wayland-egl").
bool OnPlatform(const char* name)
{
    return QGuiApplication::platformName().startsWith(QLatin1String(name));
}

// Draws what it is given with pure black left out, as a colour key would.
class TBlackKeyEffect final : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == 0) line[x] = 0;
            }
        }
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, image);
        painter->restore();
    }
};

#ifdef LEDCLOCK_HAVE_XCB
// A window manager may ask a window to say when it has drawn itself after a change
// (_NET_WM_SYNC_REQUEST), and hold it back until it does. Qt says so from its flush,
// which a window the server draws never makes: the window stops offering to.
void DropSyncRequests(xcb_connection_t* c, xcb_window_t id)
{
    const auto [protocols, syncRequest] = x11::Atoms(c, {"WM_PROTOCOLS", "_NET_WM_SYNC_REQUEST"});
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, protocols, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto* offered = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        std::vector<xcb_atom_t> kept;
        for (int i = 0; i < count; ++i) {
            if (offered[i] != syncRequest) kept.push_back(offered[i]);
        }
        if (static_cast<int>(kept.size()) != count) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(kept.size()), kept.data());
        }
    }
    free(reply);
}
#endif

}  // namespace

// Qt promises the backing store's paint device between beginPaint and endPaint only;
// between paints it is the image just flushed, as long as nothing resized the store,
// which the size check stands guard for.
const QImage* BackingStorePixels(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    QBackingStore* store = window->backingStore();
    if (!handle || !handle->isExposed() || !store) return nullptr;
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    return image->size() == DeviceSize(window) ? image : nullptr;
}

QImage RenderedPixels(QWidget* window)
{
    QImage image(DeviceSize(window), QImage::Format_RGB32);
    image.setDevicePixelRatio(window->devicePixelRatioF());
    image.fill(Qt::black);
    window->render(&image);
    return image;
}

void SetWindowShape(QWidget* window, const std::vector<TRect>& bands)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        // Kept from one shape to the next: a clock's shape has some hundreds of rectangles.
        static std::vector<xcb_rectangle_t> rects;
        rects.resize(bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const TRect& r = bands[i];
            rects[i] = {static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                        static_cast<std::uint16_t>(r.right - r.left), static_cast<std::uint16_t>(r.bottom - r.top)};
        }
        const auto id = static_cast<xcb_window_t>(window->winId());
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0,
                             static_cast<std::uint32_t>(rects.size()), rects.data());
        xcb_flush(c);
        return;
    }
#endif
    if (OnPlatform("offscreen")) return;  // nothing to shape
    // Qt takes an empty mask for "no mask"; one pixel outside keeps the window out of reach.
    const QRegion mask =
        bands.empty() ? QRegion(-1, -1, 1, 1) : ScaledOutwards(RegionOf(bands), 1.0 / window->devicePixelRatioF());
    if (OnPlatform("wayland")) {
        // The surface's input region; the pixels are keyed out, see KeyOutBlack.
        if (QWindow* handle = window->windowHandle()) handle->setMask(mask);
        return;
    }
    window->setMask(mask);
}

void SendWaitingRequests()
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) xcb_flush(c);
#endif
}

bool KeyOutBlack(QWidget* window, QWidget* content)
{
    if (!OnPlatform("wayland")) return false;
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAutoFillBackground(false);
    content->setGraphicsEffect(new TBlackKeyEffect(content));
    return true;
}

struct TWindowBackground::TState
#ifdef LEDCLOCK_HAVE_XCB
    : QAbstractNativeEventFilter
#endif
{
    QSize size;  // of the window's pixels kept, while active
    bool active = false;
#ifdef LEDCLOCK_HAVE_XCB
    QPointer<QWidget> widget;
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_pixmap_t pixmap = XCB_NONE;
    xcb_gcontext_t gc = XCB_NONE;
    std::uint8_t depth = 0;
    std::uint32_t eventMask = 0;
    bool filtering = false;
    // The window whose sync requests were dropped: Qt offers them once, as it makes the
    // native window, so a window attached again (remapped, resized) needs no second look.
    xcb_window_t syncDropped = XCB_WINDOW_NONE;
    std::vector<std::uint8_t> rows;

    ~TState() override
    {
        if (filtering && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
        widget = nullptr;  // going with it: nothing to paint
        Release();
    }

    // Back to a window that asks to be repainted: exposures and updates on, no background.
    void Release()
    {
        if (!connection) return;
        if (active) {
            const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
            xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &none);
            xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &eventMask);
            if (widget) widget->setUpdatesEnabled(true);
        }
        if (gc != XCB_NONE) xcb_free_gc(connection, gc);
        if (pixmap != XCB_NONE) xcb_free_pixmap(connection, pixmap);
        xcb_flush(connection);
        gc = XCB_NONE;
        pixmap = XCB_NONE;
        window = XCB_WINDOW_NONE;
        active = false;
        size = QSize();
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

    // Puts the rectangles of the image and has the server draw the window there afresh
    // from its background.
    void PutTiles(const std::vector<QRect>& rects, const QImage& image)
    {
        for (const QRect& rect : rects) {
            Put(image, rect);
            xcb_clear_area(connection, 0, window, static_cast<std::int16_t>(rect.x()),
                           static_cast<std::int16_t>(rect.y()), static_cast<std::uint16_t>(rect.width()),
                           static_cast<std::uint16_t>(rect.height()));
        }
    }

    bool Attach(xcb_connection_t* c, QWidget* w, xcb_window_t id, const QImage& image)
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
            widget = w;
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
            xcb_clear_area(c, 0, id, 0, 0, 0, 0);  // the whole window drawn from it
            xcb_flush(c);
            size = image.size();
            active = true;
            // Exposures (even the one the toolkit makes up when the window is mapped)
            // and the controls' update requests then leave the toolkit's painting alone.
            w->setUpdatesEnabled(false);
            if (syncDropped != id) {
                DropSyncRequests(c, id);
                syncDropped = id;
            }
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

bool TWindowBackground::Available()
{
#ifdef LEDCLOCK_HAVE_XCB
    return x11::Connection() != nullptr;
#else
    return false;
#endif
}

#ifdef LEDCLOCK_HAVE_XCB
namespace {

bool SendsAsItHolds(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace
#endif

bool TWindowBackground::Sync(QWidget* window, const QImage& image, const std::vector<QRect>& changedTiles)
{
#ifdef LEDCLOCK_HAVE_XCB
    xcb_connection_t* c = x11::Connection();
    if (!c || !SendsAsItHolds(image)) return false;
    TState& s = *FState;
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (s.active && (s.window != id || s.size != image.size())) s.Release();
    if (!s.active) return s.Attach(c, window, id, image);
    s.PutTiles(changedTiles, image);
    // Sent with the shape request that follows, or by SendWaitingRequests.
    return true;
#else
    (void)window;
    (void)image;
    (void)changedTiles;
    return false;
#endif
}

}  // namespace ledclock
