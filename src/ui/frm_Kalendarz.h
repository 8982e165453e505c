#pragma once
#include <QDialog>
#include <QMargins>
#include <optional>

#include "ClockSource.h"
#include "DateFormat.h"

namespace ledclock {

class TOvcCalendar;

// Three month calendars stacked: the previous month, this month with today selected,
// and the next month; shown by the clock: above it where there is room, else below or
// beside it.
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
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The field OvcCalendarN of N.
    TOvcCalendar*& Calendar(int field);
    void PlaceByClock();
    void FrameExtentsChanged();
    const TClockSource& FClock;
    // The frame the window manager draws, once it has told; the frame the window was
    // last placed for.
    std::optional<QMargins> FFrame;
    QMargins FPlacedFor;
};

}  // namespace ledclock
