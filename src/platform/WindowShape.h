#pragma once
#include <QImage>
#include <QRegion>
#include <memory>

class QWidget;

namespace ledclock {

// A window whose black pixels are not shown and let the mouse through: its shape is
// the set of its non-black pixels, in device pixels, made from what it has painted.

// The window's pixels as its backing store holds them, in device pixels, once it is on
// the screen; null before. Valid until the window next paints.
const QImage* BackingStorePixels(QWidget* window);

// The window drawn afresh at its screen's scale, in device pixels.
QImage RenderedPixels(QWidget* window);

// The visible and clickable part of a top-level window, in device pixels; an empty
// region hides it all. Where the window system composites windows but cannot shape
// them (Wayland), only clicks follow the region; see KeyOutBlack for the pixels.
void SetWindowShape(QWidget* window, const QRegion& region);

// Where the window system cannot shape windows but composites them, the window is made
// translucent and content, which fills it, is shown with its black left out. Returns
// whether it did; the window then must not fill its own background. Call before the
// window is first created.
bool KeyOutBlack(QWidget* window, QWidget* content);

// The window's painted pixels kept on the display server as the window's background,
// so that the server itself draws any part of the window that comes into view (a part
// the shape adds, or one another window uncovers) at once, and does not wake the
// program to ask for it. Each Sync sends only the tiles that changed since the last.
// Where the display cannot do this, the window is left to repaint on request.
// The side of the tiles TWindowBackground compares and sends, in device pixels.
inline constexpr int kBackgroundTile = 16;

class TWindowBackground {
public:
    TWindowBackground();
    ~TWindowBackground();
    TWindowBackground(const TWindowBackground&) = delete;
    TWindowBackground& operator=(const TWindowBackground&) = delete;

    // After the window has painted pixels (its backing store's, see BackingStorePixels)
    // and before its shape grows: brings the server's copy up to date. Returns whether
    // the server now draws uncovered parts itself.
    bool Sync(QWidget* window, const QImage& pixels);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

}  // namespace ledclock
