#include "Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "X11.h"

namespace ledclock {

namespace {

constexpr int kSettleMs = 50;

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
    const QPoint bottomRight = ToDevice(QPointF(logical.topLeft()) + QPointF(logical.width(), logical.height()), screen);
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

QRect DeviceGeometry(const QScreen* screen)
{
    return DeviceRect(screen->geometry(), screen);
}

QScreen* ScreenAt(QPoint point)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (DeviceGeometry(screen).contains(point)) return screen;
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
    return TPrimaryDisplay{{logical.left(), logical.top()}, logical.width(), logical.height(), screen->devicePixelRatio()};
}

std::vector<TRect> ScreenRects()
{
    std::vector<TRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = DeviceGeometry(screen);
        rects.push_back(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    return rects;
}

QRect AvailableAreaAt(QPoint point)
{
    const QScreen* screen = ScreenAt(point);
    return screen ? DeviceRect(screen->availableGeometry(), screen) : QRect();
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

void MoveWindowTo(QWidget* window, QPoint point)
{
    // Qt's own idea of the place first, as near as its logical pixels come ...
    window->setGeometry(QRect(ToLogical(point, ScreenAt(point)), window->size()));
#ifdef LEDCLOCK_HAVE_XCB
    // ... then exactly, where a scale that is not whole leaves Qt a pixel off.
    if (xcb_connection_t* c = x11::Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        // Coordinates on the wire are 16 bits wide.
        auto wire = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, -32768, 32767)); };
        const std::uint32_t xy[] = {wire(point.x()), wire(point.y())};
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
        xcb_flush(c);
    }
#endif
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
