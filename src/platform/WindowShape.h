#pragma once
#include <QImage>
#include <QRegion>
#include <memory>
#include <vector>

#include "Geometry.h"

class QWidget;

namespace ledclock {

// A window whose black pixels are not shown and let the mouse through: its shape is
// the set of its non-black pixels, in device pixels, made from what it has painted.

// The window's pixels as its backing store holds them, in device pixels, once it is on
// the screen; null before. Valid until the window next paints.
const QImage* BackingStorePixels(QWidget* window);

// The window drawn afresh at its screen's scale, in device pixels.
QImage RenderedPixels(QWidget* window);

// The visible and clickable part of a top-level window, in device pixels, as y-x banded
// rectangles; none hide it all. Where the window system composites windows but cannot
// shape them (Wayland), only clicks follow the shape; see KeyOutBlack for the pixels.
void SetWindowShape(QWidget* window, const std::vector<TRect>& bands);
// Sends the requests that wait to be sent (see TWindowBackground::Sync).
void SendWaitingRequests();

// Where the window system cannot shape windows but composites them, the window is made
// translucent and content, which fills it, is shown with its black left out. Returns
// whether it did; the window then must not fill its own background. Call before the
// window is first created.
bool KeyOutBlack(QWidget* window, QWidget* content);

// The side of the tiles TWindowBackground compares and sends, in device pixels.
inline constexpr int kBackgroundTile = 16;

// The window's pixels kept on the display server as the window's background, so that
// the server itself draws the window: what changed, and any part that comes into view
// (a part the shape adds, or one another window uncovers) at once, without waking the
// program to ask for it. Each Sync sends only the tiles that changed since the last.
// Where the display cannot do this, the window is left to repaint on request.
class TWindowBackground {
public:
    TWindowBackground();
    ~TWindowBackground();
    TWindowBackground(const TWindowBackground&) = delete;
    TWindowBackground& operator=(const TWindowBackground&) = delete;

    // With the window's pixels (its backing store's, see BackingStorePixels, or drawn
    // apart from it) and before its shape grows: brings the server's copy up to date and
    // has the server draw the tiles that changed from it. Returns whether the server now
    // draws the window from its copy; once it does, the window needs no painting of its own,
    // and its updates are turned off until the copy is given up (the window unmapped or
    // resized), so that the toolkit neither paints nor flushes it, nor keeps a backing
    // store for it. changedTiles: the tiles that changed since the last Sync (see
    // TChangedTiles); a copy made afresh takes all of the pixels.
    bool Sync(QWidget* window, const QImage& pixels, const std::vector<QRect>& changedTiles);

    // Whether the display can keep a window's pixels at all (X11); Sync may still find it
    // cannot, for a window of a depth or byte order it does not take.
    static bool Available();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

}  // namespace ledclock
