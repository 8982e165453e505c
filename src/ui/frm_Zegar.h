#pragma once
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClockFace.h"
#include "ClockLayout.h"
#include "ClockSource.h"
#include "DateFormat.h"
#include "Region.h"
#include "SettingsFile.h"
#include "WindowPixels.h"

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
class TWallClockWatch;
class TWindowDrag;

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
    // No more ticks but those called directly: for runs that drive the clock themselves.
    void StopTicking();

    std::string GetUserLanguage() const;

    // The calendar window the menu's calendar command shows (none: the command does nothing).
    void SetCalendarWindow(TfrmKalendarz* calendar);

    const std::string& DateFormat() const { return FFace->DateFormat(); }
    bool HasSettings() const { return FIniFile != nullptr; }
    // The region last given to the window system as the window's visible part, in
    // device pixels.
    QRegion WindowShape() const { return RegionOf(FPixels->Shape()); }
    const TClockSource& Clock() const { return FClock; }
    const TFormatSettings& FormatSettings() const { return FFace->FormatSettings(); }
    const TLook& Look() const { return FLook; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TfrmKalendarz> FCalendar;
    void Compose();
    void ReadSettingsAndLocale();
    // Colours, parts shown and opacity as the look has them.
    void ApplyLook();
    void ScreensChanged();
    // Where the clock starts: the arguments' place, else the place it was dragged to last
    // time where that monitor still shows it, else the default place.
    TPoint StartingPlace();
    // The window was dragged to where it is now: remembered where it may be.
    void DragFinished();
    // Zoomed, the window takes the mouse itself and hands it on to the control at the
    // place the controls were laid out for.
    void PassMouseToControl(QMouseEvent* event);
    // The window's size for its panel's.
    QSize ZoomedSize(QSize size) const;
    // Aims the next tick at the next half second (or minute) of the wall clock.
    void AimNextTick();
    // Puts on the controls what changed of the face, noting their places for the next
    // drawing.
    void ShowFace(const TFaceChanges& changes);
    // Lays the window out anew: its width, and the fields and dots across it.
    void Rearrange(const TFaceLayout& layout);

    std::unique_ptr<TIniFile> FIniFile;
    // What the window shows: made with the settings and the locale, before the window is
    // first shown.
    std::optional<TClockFaceState> FFace;
    // How the clock looks and where it lies, from the settings.
    TLook FLook;
    // What the window is laid out for: its width, and where the fields and dots lie.
    TFaceLayout FLayout;
    TWindowDrag* FDrag = nullptr;
    // How the clock was put where it is, and the place it keeps (made with the settings).
    std::optional<TWindowPlace> FPlacement;
    QPointer<QWidget> FMouseTarget;
    const TClockSource& FClock;
    std::vector<std::string> FPositions;
    // Ticks when the wall clock is set or the machine wakes.
    TWallClockWatch* FWallClock = nullptr;
    bool FTicking = false;
    std::unique_ptr<TWindowPixels> FPixels;
    bool FActivated = false;
    TScreenWatch* FScreens = nullptr;
    // Where the window was before the screens last began to change, in device pixels:
    // a window manager may move it while they do.
    QRect FPlaced;
};

}  // namespace ledclock
