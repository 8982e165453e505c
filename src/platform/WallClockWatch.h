#pragma once
#include <QObject>

class QSocketNotifier;

namespace ledclock {

// Tells when the wall clock moves other than by running: set by the user or by time
// synchronisation, or on waking from suspend. A timer aimed by the wall clock then aims
// wrong; between ticks a minute apart nothing else would notice.
class TWallClockWatch : public QObject {
    Q_OBJECT
public:
    explicit TWallClockWatch(QObject* parent);
    ~TWallClockWatch() override;

signals:
    void Jumped();

private:
    void Arm();
    void Fired();

    int FDescriptor = -1;
    QSocketNotifier* FNotifier = nullptr;
};

}  // namespace ledclock
