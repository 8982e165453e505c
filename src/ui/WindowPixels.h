#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Geometry.h"
#include "LitRows.h"
#include "WindowShape.h"

namespace ledclock {

class TPaintable;

// How a window that is black where it is not lit gets its pixels and its shape to the
// display. The window is made of parts, the controls it draws itself; each part's lit
// pixels are found once for each picture it shows at its place and scale (a field's
// text, a dot's colour), and the window's shape is theirs put together. A tick draws
// again only the parts that changed, into an image of the window's own, and hands the
// display server the pixels that changed, which it keeps as the window's background and
// draws from. Where the server cannot keep the window's pixels, the toolkit paints the
// window and the shape is taken from what it painted.
class TWindowPixels : public QObject {
public:
    // A control the window draws itself, as a widget (where it lies) and as a painter.
    struct TDrawnControl {
        QWidget* widget;
        TPaintable* paintable;
    };

    // controls: as they lie from the bottom up.
    TWindowPixels(QWidget* window, std::vector<TDrawnControl> controls);

    // Notes a rectangle of a control's parent as changed since the window was last drawn:
    // the control's picture where it lies, or anything else (the window is then drawn
    // again whole).
    void MarkChanged(const QWidget* control, const QRect& inParent);
    // Tries, from now on, to have the display server draw the window from pixels kept
    // there; before the window is first shown, so that the toolkit never paints it there.
    void PreferServerDrawn();
    // Whether the display server draws the window from the kept pixels alone: the toolkit
    // then neither paints nor flushes it.
    bool ServerDrawn() const { return FServerDrawn; }
    // Draws what changed and sets the shape.
    void Update();
    // Draws the controls that many times their size, in a window that many times the
    // size of their parent. The window then always draws itself from its own image, by
    // the server or in its paint event (PaintWindow), never the controls themselves.
    void SetZoom(qreal zoom);
    qreal Zoom() const { return FZoom; }
    // Whether the window's paint event draws it, with PaintWindow.
    bool SelfDrawn() const { return !FServerDrawn && FZoom != 1.0; }
    // Draws the window's own image's pixels within area (in the window's coordinates).
    void PaintWindow(QPainter& painter, const QRect& area) const;
    // The region last given to the window system as the window's visible part, in device
    // pixels, y-x banded.
    const std::vector<TRect>& Shape() const { return FShape; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A new shape, or none when it stays as it was.
    using TNewShape = std::optional<std::vector<TRect>>;
    TNewShape DrawServerKept();
    TNewShape DrawSelf();
    TNewShape DrawByToolkit();
    // What a pixel that goes dark gets in the window's own image: black, or the colour it
    // had (see DrawServerKept), where the image is only ever seen within the shape.
    enum class TGoneDark : std::uint8_t { Black, KeepColour };
    // Draws what changed into the window's own image; the tiles that changed (see
    // kBackgroundTile), in device pixels.
    std::vector<QRect> RedrawPixels(TGoneDark goneDark);
    // Where each part lies now, in logical and device pixels, and whether it is shown.
    void PlaceParts(qreal scale);
    struct TPart;
    // Has the part's control lay its picture without a painter, where it can; whether it
    // did.
    bool LayPicture(TPart& part);
    // The shape of the window's own image, when it may have changed.
    TNewShape PartsShape();
    // Gives the window FShape.
    void SendShape();

    // A control as a part of the window's picture.
    struct TPart {
        TDrawnControl control;
        QRect logical;  // where it lies in the window, unzoomed
        QRect device;   // the pixels of the window's image it may touch
        qreal scale = 0;
        bool shown = false;
        bool changed = true;
        // Its lit pixels, in device pixels from device's top left, for each picture it
        // has shown at this place and scale, by the control's picture key.
        std::unordered_map<std::string, TLitRuns> seen;
        const TLitRuns* lit = nullptr;  // what it shows now, in seen
    };

    QWidget* FWindow;
    std::vector<TPart> FParts;
    bool FWhole = true;   // the whole image is to be drawn again
    bool FApart = false;  // no two parts shown touch the same pixel
    bool FShapeStale = true;
    std::vector<TRect> FWholeBands;  // the image's lit pixels, where parts are not apart
    std::vector<TRect> FShape;
    bool FShapeSent = false;
    TWindowBackground FBackground;
    bool FServerDrawn = false;
    QImage FPixels;
    qreal FZoom = 1.0;
};

}  // namespace ledclock
