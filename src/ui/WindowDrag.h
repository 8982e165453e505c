#pragma once
#include <QObject>
#include <QPoint>
#include <QPointF>

class QWidget;

namespace ledclock {

// Moves a window with a left-button drag that starts on any widget it watches. A press
// and release closer together than the platform's drag distance stays a click; the drag
// takes the press's release, so that it is no click. The window goes where the pointer
// takes it, kept mostly on the screens' available areas and snapped to their edges.
// Where the window system places windows itself (Wayland), the drag is handed to it.
class TWindowDrag : public QObject {
    Q_OBJECT
public:
    explicit TWindowDrag(QWidget* window);

    void Watch(QWidget* widget);
    void SetEnabled(bool enabled) { FEnabled = enabled; }
    bool Dragging() const { return FDragging; }

signals:
    // A drag the window followed ended.
    void Finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FWindow;
    bool FEnabled = true;
    bool FPressed = false;
    bool FDragging = false;
    QPointF FPressedAt;  // the pointer, in the toolkit's screen coordinates
    QPoint FWindowAt;    // the window's client area's corner, in device pixels
};

}  // namespace ledclock
