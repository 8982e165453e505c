#pragma once
#include <QMargins>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <Qt>
#include <cstdint>
#include <string>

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

// Makes a metric-compatible Tahoma available where the system has one outside the
// font path.
void LoadFallbackFonts();

}  // namespace ledclock
