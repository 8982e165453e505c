/*
 * Filters the mouse events of the watched widgets and feeds them to FGesture, which decides when a
 * press becomes a drag and where the window goes. Press records the starting place that later
 * moves are measured from; a true result from Move or Ended keeps the event from the widget.
 */
#include "WindowDrag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include "Rects.h"
#include "Screens.h"

namespace ledclock {

namespace {

TPointerAt PointerAt(QPointF p)
{
    return TPointerAt{p.x(), p.y()};
}

}  // namespace

TWindowDrag::TWindowDrag(QWidget* window) : QObject(window), FWindow(window) {}

void TWindowDrag::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

void TWindowDrag::Press(QPointF pointer)
{
    // The client area in device pixels, without the frame; Move compares its target with this same
    // corner.
    const QRect window(ClientRectOnScreen(FWindow).topLeft(), DeviceSize(FWindow));
    const double scale = FWindow->devicePixelRatioF();
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    FGesture.Press(TDragStart{PointerAt(pointer), ToTRect(window), scale, scale,
                              TDragThreshold{TDragThreshold::TMeasure::Manhattan, distance, distance}, true});
}

bool TWindowDrag::Move(QPointF pointer)
{
    // Read before FGesture.Move, which may start the drag: only the move that starts it hands the
    // window to the compositor.
    const bool wasDragging = FGesture.Dragging();
    const std::optional<TPoint> at = FGesture.Move(PointerAt(pointer), WorkAreas());
    if (!at) return false;
    if (!wasDragging && QGuiApplication::platformName() == QLatin1String("wayland")) {
        // The compositor moves the window, and tells nobody where.
        FGesture.PassToCompositor();
        if (QWindow* handle = FWindow->windowHandle()) handle->startSystemMove();
        return true;
    }
    if (ToQPoint(*at) != ClientRectOnScreen(FWindow).topLeft()) MoveWindowTo(FWindow, ToQPoint(*at));
    return true;
}

bool TWindowDrag::Ended(TGestureEnd end)
{
    if (end != TGestureEnd::DragEnded) return false;
    emit Finished();
    return true;
}

bool TWindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        // A press soon after a click comes as a double click: it starts a drag all the same.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                Press(mouse->globalPosition());
            } else {
                // The result is dropped on purpose: another button ends the drag, but its press
                // still reaches the widget.
                Ended(FGesture.Cancel());
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A move event has no button of its own, so the held buttons are tested; for a release
            // it is the reverse, as the released button is no longer among those held.
            if (mouse->buttons() & Qt::LeftButton && Move(mouse->globalPosition())) return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && Ended(FGesture.Release(true))) return true;
            break;
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ledclock
