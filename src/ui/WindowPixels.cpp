#include "WindowPixels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QtMath>

#include "Controls.h"
#include "QtCanvas.h"
#include "Region.h"
#include "Screens.h"

namespace ledclock {

TWindowPixels::TWindowPixels(QWidget* window, std::vector<TDrawnControl> controls)
    : FWindow(window), FControls(std::move(controls))
{
}

void TWindowPixels::MarkChanged(const QWidget* control, const QRect& inParent)
{
    FChanged += QRect(control->parentWidget()->mapTo(FWindow, inParent.topLeft()), inParent.size());
}

void TWindowPixels::PreferServerDrawn()
{
    FServerDrawn = TWindowBackground::Available();
}

// The shape is made from the pixels as painted, in device pixels, so that it is exact at
// any scale: the lit pixels are what the window shows, and nothing else.
void TWindowPixels::Update()
{
    std::vector<TRect> shape;
    if (FServerDrawn) shape = DrawServerKept();
    if (!FServerDrawn) shape = FZoom == 1.0 ? DrawByToolkit() : DrawSelf();
    if (FShapeSent && shape == FShape) return;
    FShape = std::move(shape);
    FShapeSent = true;
    SetWindowShape(FWindow, FShape);
}

void TWindowPixels::SetZoom(qreal zoom)
{
    if (zoom == FZoom) return;
    FZoom = zoom;
    // The controls and what holds them paint nothing themselves, not even a background.
    for (const TDrawnControl& control : FControls) {
        for (QWidget* w = control.widget; w && w != FWindow; w = w->parentWidget()) {
            w->installEventFilter(this);
            w->setAutoFillBackground(false);
            // Nor do they hide what lies under them, where the window draws them.
            w->setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
    }
    FPixels = QImage();
}

bool TWindowPixels::eventFilter(QObject* watched, QEvent* event)
{
    // Zoomed, the controls are drawn only into the window's image.
    if (FZoom != 1.0 && event->type() == QEvent::Paint) return true;
    return QObject::eventFilter(watched, event);
}

QRect TWindowPixels::Area() const
{
    return QRect(0, 0, qCeil(FWindow->width() / FZoom), qCeil(FWindow->height() / FZoom));
}

QRegion TWindowPixels::RedrawPixels()
{
    const qreal scale = FWindow->devicePixelRatioF() * FZoom;
    const bool newImage = FPixels.size() != DeviceSize(FWindow) || FPixels.devicePixelRatio() != scale;
    if (newImage) {
        FPixels = QImage(DeviceSize(FWindow), QImage::Format_RGB32);
        FPixels.setDevicePixelRatio(scale);
    }
    // A new image, or one the lit rows were dropped for, is drawn and looked at whole.
    if (newImage || FLit.Width() != FPixels.width() || FLit.Height() != FPixels.height()) {
        FLit.Reset(FPixels.width(), FPixels.height());
        FChanged = Area();
    }
    const QRegion changed = ScaledOutwards(FChanged, scale).intersected(FPixels.rect());  // in device pixels
    if (!FChanged.isEmpty()) {
        // The controls' own painting, as their paint events do it, on the black the
        // window fills itself with; the toolkit's render would walk every control and set
        // up a painter for each.
        QPainter painter(&FPixels);
        ScaleToDevice(painter);
        painter.setClipRegion(FChanged);
        painter.fillRect(Area(), Qt::black);
        for (const auto& [widget, paintable] : FControls) {
            const QRect at(widget->mapTo(FWindow, QPoint()), widget->size());
            // Before the window is first shown no control counts as visible yet.
            if (!widget->isVisibleTo(FWindow) || !FChanged.intersects(at)) continue;
            painter.save();
            painter.translate(at.topLeft());
            painter.setClipRegion(FChanged.intersected(at).translated(-at.topLeft()));
            paintable->Paint(painter);
            painter.restore();
        }
        FChanged = QRegion();
    }
    return changed;
}

// The display server draws the window from the pixels kept there as its background: only
// what changed is drawn again, here, into an image of the window's own, and only the tiles
// that changed go over; nothing goes through the toolkit's repaint and flush.
std::vector<TRect> TWindowPixels::DrawServerKept()
{
    const QRegion changed = RedrawPixels();
    if (FBackground.Sync(FWindow, FPixels, &changed)) {
        for (const QRect& r : changed) RescanLit(FLit, FPixels, r);
        return FLit.Bands();
    }
    // The server cannot keep this window's pixels, or its copy is gone (another size,
    // another scale): the toolkit paints again, all that waited, until they can be kept
    // there anew.
    FServerDrawn = false;
    FPixels = QImage();
    FLit.Reset(0, 0);  // looked at afresh when the server keeps the pixels again
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(FWindow, &paint);
    return {};
}

// Zoomed where the server keeps no pixels: the window's paint event draws its image.
std::vector<TRect> TWindowPixels::DrawSelf()
{
    const QRegion changed = RedrawPixels();
    const qreal scale = FWindow->devicePixelRatioF();
    for (const QRect& r : changed) {
        RescanLit(FLit, FPixels, r);
        FWindow->update(ScaledOutwards(QRegion(r), 1.0 / scale).boundingRect());
    }
    // Kept by the server again where it can.
    if (FWindow->isVisible()) FServerDrawn = FBackground.Sync(FWindow, FPixels);
    return FLit.Bands();
}

void TWindowPixels::PaintWindow(QPainter& painter, const QRect& area) const
{
    if (FPixels.isNull()) return;
    const qreal scale = FWindow->devicePixelRatioF();
    const QRectF source(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale);
    painter.drawImage(QRectF(area), FPixels, source);
}

std::vector<TRect> TWindowPixels::DrawByToolkit()
{
    FChanged = QRegion();  // the toolkit keeps its own account
    // Paint what is pending first and hand the new pixels to the window system, so no
    // newly shown part of the window shows stale pixels.
    if (FWindow->isVisible()) QCoreApplication::sendPostedEvents(FWindow, QEvent::UpdateRequest);
    if (const QImage* shown = BackingStorePixels(FWindow)) {
        FServerDrawn = FBackground.Sync(FWindow, *shown);
        return NonBlackBands(*shown);
    }
    return NonBlackBands(RenderedPixels(FWindow));
}

}  // namespace ledclock
