/*
 * Hooks an object into the application's native event stream for its own lifetime, passing xcb
 * events to Seen and queuing follow-up steps through Later.
 */
#include "XcbEventWatch.h"

#ifdef LEDCLOCK_HAVE_XCB
#include <QCoreApplication>
#include <QWidget>

namespace ledclock {

TXcbEventWatch::TXcbEventWatch(QWidget* window) : QObject(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TXcbEventWatch::~TXcbEventWatch()
{
    // instance() is null once the application object is gone.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TXcbEventWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type == QByteArrayLiteral("xcb_generic_event_t")) Seen(*static_cast<const xcb_generic_event_t*>(message));
    return false;
}

void TXcbEventWatch::Later(std::function<void()> step)
{
    // Posted to this object, so a step still waiting when it is destroyed is dropped.
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

}  // namespace ledclock
#endif
