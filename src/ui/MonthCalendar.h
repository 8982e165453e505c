#pragma once
#include <QWidget>

#include "CalendarInput.h"
#include "CalendarPicture.h"
#include "ClockSource.h"
#include "DateFormat.h"

class QMenu;

namespace ledclock {

// A month calendar: a title with navigation buttons, the weekday names (Sunday first)
// and seven week rows, driven by keys, clicks and the wheel.
class TOvcCalendar : public QWidget {
    Q_OBJECT
public:
    TOvcCalendar(QWidget* parent, const TClockSource& clock, const TFormatSettings& settings);

    TDateTime Date() const { return FState.Date(); }
    // An equal value (time of day included) changes nothing.
    void SetDate(TDateTime value);

    TOvcCalDisplayOptions Options() const { return FLook.options; }
    void SetOptions(TOvcCalDisplayOptions options);
    const TOvcCalColors& Colors() const { return FLook.colours; }
    void SetColors(const TOvcCalColors& colors);

    // For the window and its tests: where the parts lie, and the title shown.
    const TCalendarLayout& Layout() const;
    QString TitleText() const;
    QRect CellRect(int row, int column) const;
    QRect DayCellRect(TDateTime date) const;  // empty when the day is not in the grid
    QMenu* MonthMenu() const { return FMonthMenu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Draws again what a change of the date from before changed.
    void DateChanged(TDateTime before);
    // The state, laid out for the calendar's size first.
    TCalendarState& StateAtSize();
    void OpenMonthMenu(QPoint globalAt);
    TTextWidth TextWidth() const;

    const TClockSource& FClock;
    TFormatSettings FSettings;
    TCalendarLook FLook;
    mutable TCalendarState FState;
    QMenu* FMonthMenu = nullptr;
};

}  // namespace ledclock
