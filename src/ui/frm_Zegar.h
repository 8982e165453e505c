#pragma once
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ClockSource.h"
#include "DateFormat.h"
#include "LitRows.h"
#include "Region.h"
#include "SettingsFile.h"
#include "WindowShape.h"

class QAction;
class QMenu;
class QTimer;

namespace ledclock {

class TCLEDLabel;
class TLabel;
class TPanel;
class TShape;
class TScreenWatch;
class TfrmKalendarz;
class TPaintable;

// The clock window: three LED fields, four blinking dots and the date line on a black
// panel, whose black is transparent to the eye and the mouse.
class TfrmZegar : public QWidget {
    Q_OBJECT
public:
    // positions: the left and top arguments as given (either may be missing).
    TfrmZegar(const TClockSource& clock, std::vector<std::string> positions);
    ~TfrmZegar() override;

    QTimer* Timer1 = nullptr;
    TPanel* Panel1 = nullptr;
    TCLEDLabel* CLEDLabel1 = nullptr;
    TCLEDLabel* CLEDLabel2 = nullptr;
    TCLEDLabel* CLEDLabel3 = nullptr;
    TShape* Shape1 = nullptr;
    TShape* Shape2 = nullptr;
    TShape* Shape3 = nullptr;
    TShape* Shape4 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Koniec1 = nullptr;
    TLabel* Label1 = nullptr;
    QAction* Kalendarz1 = nullptr;
    QAction* Nawierzchu1 = nullptr;

    void Timer1Timer();
    void FormCreate();
    void Koniec1Click();
    void FormActivate();
    void Panel1Click();
    void Kalendarz1Click();
    bool FormCloseQuery();
    void Nawierzchu1Click();
    // The tick that sets the ticks back on the wall clock's half seconds: starts the
    // timer there, when it came as aimed, and ticks.
    void TickOnTheHalfSecond();
    // Runs, with the timer stopped, while the ticks wait for the next half second.
    const QTimer* TickAligner() const { return FTickAligner; }
    // No more ticks but those called directly: for runs that drive the clock themselves.
    void StopTicking();

    std::string GetUserLanguage() const;

    // The calendar window the menu's calendar command shows (none: the command does nothing).
    void SetCalendarWindow(TfrmKalendarz* calendar);

    const std::string& DateFormat() const { return FDateFormat; }
    bool HasSettings() const { return FIniFile != nullptr; }
    // The region last given to the window system as the window's visible part, in
    // device pixels.
    QRegion WindowShape() const { return RegionOf(FShape); }
    const TClockSource& Clock() const { return FClock; }
    const TFormatSettings& FormatSettings() const { return FFormatSettings; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QPointer<TfrmKalendarz> FCalendar;
    void Compose();
    void ReadSettingsAndLocale();
    void UpdateWindowShape();
    void ScreensChanged();
    void KeepTicksOnTime(TDateTime now);
    // The three fields at t; the date line at t, centred under them.
    void ShowDigits(TDateTime t);
    void ShowDateLine(TDateTime t);
    // Sets a field's text, noting its place as changed when the text is another.
    void ShowInField(TCLEDLabel* field, const std::string& text);
    // Notes a rectangle of a control's parent as changed since the window was last drawn.
    void MarkChanged(const QWidget* control, const QRect& inParent);

    std::string FDateFormat;
    std::unique_ptr<TIniFile> FIniFile;
    TFormatSettings FFormatSettings;
    const TClockSource& FClock;
    std::vector<std::string> FPositions;
    // Single shot: sets the ticks back on the wall clock's half seconds.
    QTimer* FTickAligner = nullptr;
    std::vector<TRect> FShape;  // y-x banded
    TLitRows FLit;              // the lit pixels of FPixels, row by row
    bool FShapeSent = false;
    TWindowBackground FBackground;
    // Whether the display server draws the window from FBackground alone; the window is
    // then drawn into FPixels, and the toolkit neither paints nor flushes it. Tried from
    // the first drawing on, before the window is first shown, where the display can keep
    // pixels, so that the toolkit never paints it there.
    bool FServerDrawn = false;
    QImage FPixels;
    QRegion FChanged;  // what the ticks changed since, in the window's coordinates
    // A control the window draws itself, as a widget (where it lies) and as a painter.
    struct TDrawnControl {
        QWidget* widget;
        TPaintable* paintable;
    };
    std::vector<TDrawnControl> FControls;  // the panel's controls, as they lie from the bottom up
    bool FActivated = false;
    TScreenWatch* FScreens = nullptr;
    // Where the window was before the screens last began to change, in device pixels:
    // a window manager may move it while they do.
    QRect FPlaced;
};

}  // namespace ledclock
