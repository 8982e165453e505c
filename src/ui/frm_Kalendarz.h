#pragma once
#include <QDialog>

#include "ClockSource.h"
#include "DateFormat.h"

namespace ledclock {

class TOvcCalendar;

// Three month calendars stacked: the previous month, this month with today selected,
// and the next month; shown just above the clock.
class TfrmKalendarz : public QDialog {
    Q_OBJECT
public:
    TfrmKalendarz(QWidget* clockWindow, const TClockSource& clock, const TFormatSettings& settings);
    ~TfrmKalendarz() override;

    TOvcCalendar* OvcCalendar1 = nullptr;  // top
    TOvcCalendar* OvcCalendar2 = nullptr;  // bottom
    TOvcCalendar* OvcCalendar3 = nullptr;  // middle

    void FormShow();
    // Shows the window; the other windows take no input until it is closed. Returns at
    // once: the caller's loop goes on serving the clock.
    void ShowModal();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceAboveClock();
    const TClockSource& FClock;
};

}  // namespace ledclock
