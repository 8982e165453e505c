#include "Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "Rects.h"
#include "X11.h"

#ifdef LEDCLOCK_HAVE_XCB_RANDR
#include <xcb/randr.h>
#endif

namespace ledclock {

namespace {

constexpr int kSettleMs = 250;  // a docking script may take several steps

// Qt keeps a screen's corner as the window system has it and scales lengths from there.
QPoint ToDevice(QPointF logical, const QScreen* screen)
{
    const QPointF origin = screen->geometry().topLeft();
    return (origin + (logical - origin) * screen->devicePixelRatio()).toPoint();
}

QPoint ToLogical(QPoint device, const QScreen* screen)
{
    const QPointF origin = screen->geometry().topLeft();
    return (origin + (QPointF(device) - origin) / screen->devicePixelRatio()).toPoint();
}

QRect DeviceRect(const QRect& logical, const QScreen* screen)
{
    const QPoint topLeft = ToDevice(logical.topLeft(), screen);
    const QPoint bottomRight =
        ToDevice(QPointF(logical.topLeft()) + QPointF(logical.width(), logical.height()), screen);
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

// The monitors as the X server has them. Qt's logical sizes are rounded (a 2560-pixel
// monitor at 1.5 is 1707 logical pixels, 2560.5 scaled back), so the server's own
// rectangles are the exact ones.
std::vector<QRect> Monitors()
{
    std::vector<QRect> monitors;
#ifdef LEDCLOCK_HAVE_XCB_RANDR
    if (xcb_connection_t* c = x11::Connection()) {
        const auto cookie = xcb_randr_get_monitors(c, x11::Root(c), 1);
        if (xcb_randr_get_monitors_reply_t* reply = xcb_randr_get_monitors_reply(c, cookie, nullptr)) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem; xcb_randr_monitor_info_next(&it)) {
                monitors.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
            }
            std::free(reply);
        }
    }
#endif
    return monitors;
}

// Qt keeps a screen's corner as the window system has it: the monitor there, if any.
QRect DeviceGeometry(const QScreen* screen, const std::vector<QRect>& monitors)
{
    const QRect scaled = DeviceRect(screen->geometry(), screen);
    for (const QRect& monitor : monitors) {
        if (monitor.topLeft() == scaled.topLeft()) return monitor;
    }
    return scaled;
}

QScreen* ScreenAt(QPoint point, const std::vector<QRect>& monitors)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (DeviceGeometry(screen, monitors).contains(point)) return screen;
    }
    return QGuiApplication::primaryScreen();
}

QScreen* ScreenOf(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    QScreen* screen = handle ? handle->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

TPrimaryDisplay PrimaryDisplay()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect logical = screen->geometry();
    return TPrimaryDisplay{
        {logical.left(), logical.top()}, logical.width(), logical.height(), screen->devicePixelRatio()};
}

std::vector<TRect> ScreenRects()
{
    const std::vector<QRect> monitors = Monitors();
    std::vector<TRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = DeviceGeometry(screen, monitors);
        rects.push_back(ToTRect(r));
    }
    return rects;
}

std::vector<TMonitor> NamedMonitors()
{
    const std::vector<QRect> monitors = Monitors();
    std::vector<TMonitor> named;
    for (const QScreen* screen : QGuiApplication::screens()) {
        named.push_back(TMonitor{screen->name().toStdString(), ToTRect(DeviceGeometry(screen, monitors))});
    }
    return named;
}

std::vector<TRect> WorkAreas()
{
    const std::vector<QRect> monitors = Monitors();
    std::vector<TRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(ToTRect(DeviceRect(screen->availableGeometry(), screen) & DeviceGeometry(screen, monitors)));
    }
    return areas;
}

QRect AvailableAreaAt(QPoint point)
{
    const std::vector<QRect> monitors = Monitors();
    const QScreen* screen = ScreenAt(point, monitors);
    if (!screen) return QRect();
    // Rounded like the screen's size, so kept within the screen.
    return DeviceRect(screen->availableGeometry(), screen) & DeviceGeometry(screen, monitors);
}

QSize DeviceSize(QWidget* window)
{
    const qreal scale = window->devicePixelRatioF();
    return QSize(qRound(window->width() * scale), qRound(window->height() * scale));
}

QRect ClientRectOnScreen(QWidget* window)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        auto cookie = xcb_translate_coordinates(c, id, x11::Root(c), 0, 0);
        if (xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr)) {
            const QRect rect(QPoint(reply->dst_x, reply->dst_y), DeviceSize(window));
            std::free(reply);
            return rect;
        }
    }
#endif
    return QRect(ToDevice(window->geometry().topLeft(), ScreenOf(window)), DeviceSize(window));
}

namespace {

// The window's position exactly, where a scale that is not whole leaves Qt a pixel off.
void ConfigurePosition(QWidget* window, QPoint point)
{
#ifdef LEDCLOCK_HAVE_XCB
    if (xcb_connection_t* c = x11::Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        // Coordinates on the wire are 16 bits wide.
        auto wire = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, -32768, 32767)); };
        const std::uint32_t xy[] = {wire(point.x()), wire(point.y())};
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
        xcb_flush(c);
    }
#else
    (void)window;
    (void)point;
#endif
}

}  // namespace

void MoveWindowTo(QWidget* window, QPoint point)
{
    // Qt's own idea of the place first, as near as its logical pixels come, then exactly.
    window->setGeometry(QRect(ToLogical(point, ScreenAt(point, {})), window->size()));
    ConfigurePosition(window, point);
}

void MoveFrameTo(QWidget* window, QPoint point)
{
    const QPoint logical = ToLogical(point, ScreenAt(point, {}));
    window->winId();
    // The widget and its native window agree on the place, so that showing the window
    // does not move it again; the frame position last, so that Qt sends it with
    // north-west gravity in the window's size hints.
    window->move(logical);
    window->windowHandle()->setFramePosition(logical);
    ConfigurePosition(window, point);
}

TScreenWatch::TScreenWatch(QObject* parent) : QObject(parent)
{
    FSettle.setSingleShot(true);
    FSettle.setInterval(kSettleMs);
    connect(&FSettle, &QTimer::timeout, this, &TScreenWatch::Changed);
    auto* app = qGuiApp;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Watch(screen);
        FSettle.start();
    });
    connect(app, &QGuiApplication::screenRemoved, &FSettle, qOverload<>(&QTimer::start));
    connect(app, &QGuiApplication::primaryScreenChanged, &FSettle, qOverload<>(&QTimer::start));
    for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
}

void TScreenWatch::Watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, &FSettle, qOverload<>(&QTimer::start));
}

}  // namespace ledclock
