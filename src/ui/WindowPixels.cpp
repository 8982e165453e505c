#include "WindowPixels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include "Controls.h"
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
    if (!FServerDrawn) shape = DrawByToolkit();
    if (FShapeSent && shape == FShape) return;
    FShape = std::move(shape);
    FShapeSent = true;
    SetWindowShape(FWindow, FShape);
}

// The display server draws the window from the pixels kept there as its background: only
// what changed is drawn again, here, into an image of the window's own, and only the tiles
// that changed go over; nothing goes through the toolkit's repaint and flush.
std::vector<TRect> TWindowPixels::DrawServerKept()
{
    const qreal scale = FWindow->devicePixelRatioF();
    const bool newImage = FPixels.size() != DeviceSize(FWindow) || FPixels.devicePixelRatio() != scale;
    if (newImage) {
        FPixels = QImage(DeviceSize(FWindow), QImage::Format_RGB32);
        FPixels.setDevicePixelRatio(scale);
    }
    // A new image, or one the lit rows were dropped for, is drawn and looked at whole.
    if (newImage || FLit.Width() != FPixels.width() || FLit.Height() != FPixels.height()) {
        FLit.Reset(FPixels.width(), FPixels.height());
        FChanged = FWindow->rect();
    }
    const QRegion changed = ScaledOutwards(FChanged, scale).intersected(FPixels.rect());  // in device pixels
    if (!FChanged.isEmpty()) {
        // The controls' own painting, as their paint events do it, on the black the
        // window fills itself with; the toolkit's render would walk every control and set
        // up a painter for each.
        QPainter painter(&FPixels);
        painter.setClipRegion(FChanged);
        painter.fillRect(FWindow->rect(), Qt::black);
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
