#pragma once
#include <QObject>

#include "Dragging.h"

class QWidget;

namespace ledclock {

// Routes the mouse of every widget it watches to the window's drag gesture and moves the
// window where the gesture says. A press that stays a click is left to the widgets; the
// release that ends a drag is taken, so that it is no click. Where the window system
// places windows itself (Wayland), the drag is handed to it.
class TWindowDrag : public QObject {
    Q_OBJECT
public:
    explicit TWindowDrag(QWidget* window);

    void Watch(QWidget* widget);
    void SetEnabled(bool enabled) { FGesture.SetMovable(enabled); }
    bool Dragging() const { return FGesture.Dragging(); }

signals:
    // A drag the window followed ended.
    void Finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(QPointF pointer);
    bool Move(QPointF pointer);
    bool Ended(TGestureEnd end);

    QWidget* FWindow;
    TDragGesture FGesture;
};

}  // namespace ledclock
