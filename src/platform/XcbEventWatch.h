#pragma once
// Only for files of this layer, and only where the build has xcb.
#ifdef LEDCLOCK_HAVE_XCB
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

#include "X11.h"

class QWidget;

namespace ledclock {

// Sees the X events Qt receives, for as long as the window it belongs to lives; lets
// every event go on to Qt.
class TXcbEventWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TXcbEventWatch(QWidget* window);
    ~TXcbEventWatch() override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) final;

protected:
    virtual void Seen(const xcb_generic_event_t& event) = 0;

    // Runs step after the event has been dispatched: a step may move or map the window.
    void Later(std::function<void()> step);
};

}  // namespace ledclock
#endif
