#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <vector>

#include "Placement.h"
#include "SavedPlace.h"

class QScreen;
class QWidget;

namespace ledclock {

// The screens and the windows on them in device pixels: the pixels the window system
// counts, in its screen coordinates, whatever the scale Qt lays windows out at. A
// screen's top-left corner is the same in both; lengths differ by its scale.

// The primary screen: its corner, its logical size and its scale.
TPrimaryDisplay PrimaryDisplay();

// Every screen's rectangle.
std::vector<TRect> ScreenRects();

// Every screen with its name.
std::vector<TMonitor> NamedMonitors();

// Every screen's available area (without panels).
std::vector<TRect> WorkAreas();

// The available area (without panels) of the screen holding point, else of the
// primary screen.
QRect AvailableAreaAt(QPoint point);

// The window's size as drawn on its screen.
QSize DeviceSize(QWidget* window);

// Where the window's client area really is on the screen.
QRect ClientRectOnScreen(QWidget* window);

// Puts the window's client area's top-left corner exactly at point.
void MoveWindowTo(QWidget* window, QPoint point);

// Asks the window manager to put the window's frame with its top-left corner at point
// (device pixels): the position goes out with north-west gravity, so the window manager
// needs no frame size to honour it.
void MoveFrameTo(QWidget* window, QPoint point);

// Tells once, shortly after a burst of changes, that screens were added or removed,
// changed size or place, or another became the primary one.
class TScreenWatch : public QObject {
    Q_OBJECT
public:
    explicit TScreenWatch(QObject* parent);

    // Between the first change of a burst and Changed.
    bool Settling() const { return FSettle.isActive(); }

signals:
    void Changed();

private:
    void Watch(QScreen* screen);
    QTimer FSettle;
};

}  // namespace ledclock
