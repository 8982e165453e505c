#pragma once
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "Geometry.h"
#include "LitRows.h"
#include "WindowShape.h"

namespace ledclock {

class TPaintable;

// How a window that is black where it is not lit gets its pixels and its shape to the
// display: what changed since the last time is painted again, the lit rows are looked at
// again where it changed, the pixels the display server keeps for the window are brought
// up to date, and the window's shape is set to its lit pixels when they are others.
// Where the server cannot keep the window's pixels, the toolkit paints the window and the
// shape is taken from what it painted.
class TWindowPixels : public QObject {
public:
    // A control the window draws itself, as a widget (where it lies) and as a painter.
    struct TDrawnControl {
        QWidget* widget;
        TPaintable* paintable;
    };

    // controls: as they lie from the bottom up.
    TWindowPixels(QWidget* window, std::vector<TDrawnControl> controls);

    // Notes a rectangle of a control's parent as changed since the window was last drawn.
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

    // What Update sends: the shape of the lit pixels.
    std::vector<TRect> DrawServerKept();
    std::vector<TRect> DrawSelf();
    std::vector<TRect> DrawByToolkit();
    // Draws what changed into the window's own image; what changed, in device pixels.
    QRegion RedrawPixels();
    // The window's area in the controls' parent's coordinates.
    QRect Area() const;

    QWidget* FWindow;
    std::vector<TDrawnControl> FControls;
    std::vector<TRect> FShape;
    TLitRows FLit;  // the lit pixels of FPixels, row by row
    bool FShapeSent = false;
    TWindowBackground FBackground;
    bool FServerDrawn = false;
    QImage FPixels;
    QRegion FChanged;  // in the controls' parent's coordinates
    qreal FZoom = 1.0;
};

}  // namespace ledclock
