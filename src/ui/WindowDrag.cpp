#include "WindowDrag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "Dragging.h"
#include "Rects.h"
#include "Screens.h"

namespace ledclock {

TWindowDrag::TWindowDrag(QWidget* window) : QObject(window), FWindow(window) {}

void TWindowDrag::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool TWindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        // A press soon after a click comes as a double click: it starts a drag all the same.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !FEnabled) break;
            FPressed = true;
            FDragging = false;
            FPressedAt = mouse->globalPosition();
            FWindowAt = ClientRectOnScreen(FWindow).topLeft();
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!FPressed || !(mouse->buttons() & Qt::LeftButton)) break;
            const QPointF moved = mouse->globalPosition() - FPressedAt;
            if (!FDragging) {
                if (moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) break;
                if (QGuiApplication::platformName() == QLatin1String("wayland")) {
                    // The compositor moves the window, and tells nobody where.
                    FPressed = false;
                    if (QWindow* handle = FWindow->windowHandle()) handle->startSystemMove();
                    return true;
                }
                FDragging = true;
            }
            const qreal scale = FWindow->devicePixelRatioF();
            const QPoint wanted = FWindowAt + QPoint(qRound(moved.x() * scale), qRound(moved.y() * scale));
            const QSize size = DeviceSize(FWindow);
            const TRect window{FWindowAt.x(), FWindowAt.y(), FWindowAt.x() + size.width(),
                               FWindowAt.y() + size.height()};
            const TPoint at = DragWindowTo(window, TPoint{wanted.x(), wanted.y()}, AvailableAreas(),
                                           static_cast<std::int32_t>(std::lround(kSnapDistance * scale)));
            if (ToQPoint(at) != ClientRectOnScreen(FWindow).topLeft()) MoveWindowTo(FWindow, ToQPoint(at));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !FPressed) break;
            FPressed = false;
            if (!FDragging) break;
            FDragging = false;
            emit Finished();
            return true;
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ledclock
