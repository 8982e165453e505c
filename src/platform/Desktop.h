#pragma once
#include <QMargins>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <Qt>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class QWidget;

namespace ledclock {

// The window system beneath the widgets: stacking, taskbar, shape, real positions.
// On X11 these talk to the server and the window manager directly; elsewhere they
// fall back to what Qt offers.

// Before the application object exists: how the windows' pixels reach the display.
void PrepareDisplayConnection();
// Once it exists: a connection that takes a whole repaint without waiting.
void TuneDisplayConnection();

// The window flag that keeps a top-level off the taskbar where the platform has one
// for it (X11 gets window states instead, see PrepareToolWindow).
Qt::WindowFlags TaskbarlessWindowFlag();

// Before the window is first mapped: no taskbar or pager entry, above other windows.
void PrepareToolWindow(QWidget* window, bool stayOnTop);

// Stay on top (on) or go behind every other window (off), without moving, resizing,
// activating, hiding or re-creating the window.
void SetStayOnTop(QWidget* window, bool onTop);

// The visible and clickable part of a top-level window; an empty region hides it all.
void SetWindowShape(QWidget* window, const QRegion& region);

// The window's painted pixels kept on the display server as the window's background,
// so that the server itself draws any part of the window that comes into view (a part
// the shape adds, or one another window uncovers) at once, and does not wake the
// program to ask for it. Each Sync sends only the tiles that changed since the last.
// Where the display cannot do this, the window is left to repaint on request.
class TWindowBackground {
public:
    TWindowBackground();
    ~TWindowBackground();
    TWindowBackground(const TWindowBackground&) = delete;
    TWindowBackground& operator=(const TWindowBackground&) = delete;

    // After the window has painted and before its shape grows: brings the server's
    // copy up to date. Returns whether the server now draws uncovered parts itself.
    bool Sync(QWidget* window);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// Where the window's client area really is on the screen.
QRect ClientRectOnScreen(QWidget* window);

// The frame the window manager draws around a window, asking for it before the
// window is first mapped (waiting at most waitMs for the answer).
QMargins FrameExtents(QWidget* window, int waitMs);

// The available area (without panels) of the screen holding point.
QRect AvailableAreaAt(QPoint point);

QSize PrimaryScreenSize();
void Beep();
// How many beeps the program has given.
std::uint64_t BeepCount();
std::string ExecutablePath();

// Reads the system's font configuration on a helper thread while the application
// object connects to the display, so that laying out the first text does not wait for
// it. Finish (or the destructor) waits for the thread; nothing of it runs afterwards.
class TFontConfigWarmUp {
public:
    TFontConfigWarmUp();
    ~TFontConfigWarmUp();
    TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
    TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;
    void Finish();

private:
    std::thread FThread;
};

// Makes a metric-compatible Tahoma available where the system has one outside the
// font path.
void LoadFallbackFonts();

}  // namespace ledclock
