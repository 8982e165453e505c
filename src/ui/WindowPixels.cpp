#include "WindowPixels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include "Controls.h"
#include "QtCanvas.h"
#include "Region.h"
#include "Screens.h"

namespace ledclock {

namespace {

// Every tile of the image, for a Sync that cannot tell which changed.
std::vector<QRect> AllTiles(const QImage& image)
{
    TChangedTiles all(image.size(), kBackgroundTile);
    all.MarkAll();
    return all.Rects();
}

// A part's pictures remembered at most: a field shows sixty in a minute, the date line one
// a day.
constexpr std::size_t kMaxPicturesSeen = 100;

}  // namespace

TWindowPixels::TWindowPixels(QWidget* window, std::vector<TDrawnControl> controls) : FWindow(window)
{
    for (const TDrawnControl& control : controls) FParts.push_back(TPart{control, {}, {}, 0, false, true, {}, nullptr});
}

void TWindowPixels::MarkChanged(const QWidget* control, const QRect& inParent)
{
    for (TPart& part : FParts) {
        if (part.control.widget == control && inParent == control->geometry() && control->isVisibleTo(FWindow)) {
            part.changed = true;
            return;
        }
    }
    FWhole = true;
}

void TWindowPixels::PreferServerDrawn()
{
    FServerDrawn = TWindowBackground::Available();
}

// The shape is made from the pixels as painted, in device pixels, so that it is exact at
// any scale: the lit pixels are what the window shows, and nothing else.
void TWindowPixels::Update()
{
    TNewShape shape;
    if (FServerDrawn) shape = DrawServerKept();
    if (!FServerDrawn) shape = FZoom == 1.0 ? DrawByToolkit() : DrawSelf();
    if (FShapeSent && (!shape || *shape == FShape)) {
        SendWaitingRequests();  // the pixels
        return;
    }
    if (shape) FShape = std::move(*shape);
    SendShape();
}

void TWindowPixels::SendShape()
{
    FShapeSent = true;
    SetWindowShape(FWindow, FShape);
}

void TWindowPixels::SetZoom(qreal zoom)
{
    if (zoom == FZoom) return;
    FZoom = zoom;
    // The controls and what holds them paint nothing themselves, not even a background.
    for (const TPart& part : FParts) {
        for (QWidget* w = part.control.widget; w && w != FWindow; w = w->parentWidget()) {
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

void TWindowPixels::PlaceParts(qreal scale)
{
    for (TPart& part : FParts) {
        QWidget* widget = part.control.widget;
        const QRect logical(widget->mapTo(FWindow, QPoint()), widget->size());
        // A picture moved by a fraction of a device pixel has other pixels.
        if (logical != part.logical || scale != part.scale) part.seen.clear();
        part.logical = logical;
        part.scale = scale;
        part.device = ScaledOutwards(QRegion(logical), scale).boundingRect().intersected(FPixels.rect());
        // Before the window is first shown no control counts as visible yet.
        part.shown = widget->isVisibleTo(FWindow) && !part.device.isEmpty();
        part.lit = nullptr;
        part.changed = true;
    }
    FApart = true;
    for (std::size_t i = 0; i < FParts.size(); ++i) {
        for (std::size_t j = i + 1; j < FParts.size(); ++j) {
            if (FParts[i].shown && FParts[j].shown && FParts[i].device.intersects(FParts[j].device)) FApart = false;
        }
    }
}

std::vector<QRect> TWindowPixels::RedrawPixels(TGoneDark goneDark)
{
    const qreal scale = FWindow->devicePixelRatioF() * FZoom;
    const bool newImage = FPixels.size() != DeviceSize(FWindow) || FPixels.devicePixelRatio() != scale;
    if (newImage) {
        FPixels = QImage(DeviceSize(FWindow), QImage::Format_RGB32);
        FPixels.setDevicePixelRatio(scale);
        FWhole = true;
    }
    if (FWhole) PlaceParts(scale);
    // Where parts would share pixels, one drawn alone is not what is seen there.
    if (!FApart) {
        for (const TPart& part : FParts) FWhole = FWhole || part.changed;
    }
    TChangedTiles tiles(FPixels.size(), kBackgroundTile);
    QImage before;  // the pixels where they may change, as they were
    if (FWhole && newImage) tiles.MarkAll();
    if (FWhole && !newImage) before = FPixels.copy();
    // What went dark keeps its colour where asked, once its lit pixels are known; then the
    // tiles that changed are found.
    auto settle = [&](const QRect& area) {
        if (goneDark == TGoneDark::KeepColour) KeepGoneDark(before, FPixels, area);
        tiles.Compare(before, FPixels, area);
    };
    QPainter painter;
    for (TPart& part : FParts) {
        if (!part.changed && !FWhole) continue;
        part.changed = false;
        if (FWhole && !painter.isActive()) {
            // Each control fills what it covers; the window is black between them.
            FPixels.fill(Qt::black);
            painter.begin(&FPixels);
            ScaleToDevice(painter);
        }
        if (!part.shown) continue;
        if (!FWhole) before = FPixels.copy(part.device);
        if (!FWhole && LayPicture(part)) {
            // Laid as it is: no painter needed.
        } else {
            // At a scale that is not whole the control may leave an edge of its device
            // pixels unpainted: black, not what was there, so that its lit pixels are its own.
            if (!FWhole) FillPixels(FPixels, part.device, qRgb(0, 0, 0));
            if (!painter.isActive()) {
                painter.begin(&FPixels);
                ScaleToDevice(painter);
            }
            // The controls' own painting, as their paint events do it; the toolkit's render
            // would walk every control and set up a painter for each.
            painter.save();
            painter.translate(part.logical.topLeft());
            painter.setClipRect(QRect(QPoint(), part.logical.size()));
            part.control.paintable->Paint(painter);
            painter.restore();
        }
        if (FApart) {
            const TLitRuns* was = part.lit;
            if (part.seen.size() >= kMaxPicturesSeen) {
                part.seen.clear();
                was = nullptr;  // gone with them
            }
            const auto [seen, added] = part.seen.try_emplace(part.control.paintable->PictureKey());
            if (added) seen->second = LitRunsWithin(FPixels, part.device);
            part.lit = &seen->second;
            FShapeStale = FShapeStale || !was || *was != *part.lit;
        }
        if (!FWhole) settle(part.device);
    }
    if (painter.isActive()) painter.end();
    if (FWhole && !FApart) {
        FWholeBands = NonBlackBands(FPixels);
        FShapeStale = true;
    }
    if (FWhole && !newImage) settle(FPixels.rect());
    FWhole = false;
    return tiles.Rects();
}

bool TWindowPixels::LayPicture(TPart& part)
{
    // A control lays whole device pixels: only where it starts on one.
    const qreal scale = FPixels.devicePixelRatio();
    return part.device.topLeft() == part.logical.topLeft() * scale &&
           part.control.paintable->LayInto(FPixels, part.device);
}

TWindowPixels::TNewShape TWindowPixels::PartsShape()
{
    if (!FShapeStale) return std::nullopt;
    FShapeStale = false;
    if (!FApart) return FWholeBands;
    std::vector<TPlacedRuns> parts;
    for (const TPart& part : FParts) {
        if (part.shown) parts.push_back({TPoint{part.device.x(), part.device.y()}, part.lit});
    }
    return UniteParts(std::move(parts));
}

// The display server draws the window from the pixels kept there as its background: only
// what changed is drawn again, here, into an image of the window's own, and only the tiles
// that changed go over; nothing goes through the toolkit's repaint and flush.
// A pixel that goes dark keeps its colour in the server's copy: the pixels are sent before
// the shape, and the server shows them at once, so a pixel drawn black while still in the
// shape would show black until the shape follows (and another client, a compositor or a
// screenshot, may well come between the two). Out of the shape its colour is never seen;
// it is sent again only when it lights up in another colour. (A new image, at another size
// or scale, or the first one the server keeps, goes over whole, as drawn.)
TWindowPixels::TNewShape TWindowPixels::DrawServerKept()
{
    const std::vector<QRect> tiles = RedrawPixels(TGoneDark::KeepColour);
    TNewShape shape = PartsShape();
    if (FBackground.Sync(FWindow, FPixels, tiles)) return shape;
    // The server cannot keep this window's pixels, or its copy is gone (another size,
    // another scale): the toolkit paints again, all that waited, until they can be kept
    // there anew.
    FServerDrawn = false;
    FPixels = QImage();  // drawn afresh when the server keeps the pixels again
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(FWindow, &paint);
    return std::nullopt;
}

// Zoomed where the server keeps no pixels: the window's paint event draws its image.
TWindowPixels::TNewShape TWindowPixels::DrawSelf()
{
    const qreal scale = FWindow->devicePixelRatioF();
    for (const QRect& r : RedrawPixels(TGoneDark::Black))
        FWindow->update(ScaledOutwards(QRegion(r), 1.0 / scale).boundingRect());
    // Kept by the server again where it can.
    if (FWindow->isVisible()) FServerDrawn = FBackground.Sync(FWindow, FPixels, AllTiles(FPixels));
    return PartsShape();
}

void TWindowPixels::PaintWindow(QPainter& painter, const QRect& area) const
{
    if (FPixels.isNull()) return;
    const qreal scale = FWindow->devicePixelRatioF();
    const QRectF source(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale);
    painter.drawImage(QRectF(area), FPixels, source);
}

TWindowPixels::TNewShape TWindowPixels::DrawByToolkit()
{
    // The toolkit keeps its own account; the own image is drawn whole when it is next used.
    FWhole = true;
    // Paint what is pending first and hand the new pixels to the window system, so no
    // newly shown part of the window shows stale pixels.
    if (FWindow->isVisible()) QCoreApplication::sendPostedEvents(FWindow, QEvent::UpdateRequest);
    if (const QImage* shown = BackingStorePixels(FWindow)) {
        FServerDrawn = FBackground.Sync(FWindow, *shown, AllTiles(*shown));
        return NonBlackBands(*shown);
    }
    return NonBlackBands(RenderedPixels(FWindow));
}

}  // namespace ledclock
