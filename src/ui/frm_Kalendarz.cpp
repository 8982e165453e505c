#include "frm_Kalendarz.h"

#include <QShowEvent>

#include "App.h"
#include "IntConv.h"
#include "MonthCalendar.h"
#include "Placement.h"
#include "Screens.h"
#include "WindowStates.h"
#include "frm_Zegar.h"

namespace ledclock {

namespace {

constexpr int kClientWidth = 244;
constexpr int kClientHeight = 600;
constexpr int kCalendarHeight = 200;
constexpr int kFrameWaitMs = 300;

QFont CalendarFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

}  // namespace

TfrmKalendarz::TfrmKalendarz(QWidget* clockWindow, const TClockSource& clock, const TFormatSettings& settings)
    : QDialog(clockWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FClock(clock)
{
    frmKalendarz = this;
    setWindowTitle(QStringLiteral("Kalendarz"));
    setFixedSize(kClientWidth, kClientHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);

    const TOvcCalDisplayOptions outer = cdoShortNames | cdoShowYear | cdoShowNavBtns;
    const TOvcCalDisplayOptions middle =
        cdoShortNames | cdoShowYear | cdoShowInactive | cdoShowRevert | cdoShowToday | cdoShowNavBtns;
    OvcCalendar1 = new TOvcCalendar(this, clock, settings);
    OvcCalendar2 = new TOvcCalendar(this, clock, settings);
    OvcCalendar3 = new TOvcCalendar(this, clock, settings);
    OvcCalendar1->SetOptions(outer);
    OvcCalendar2->SetOptions(outer);
    OvcCalendar3->SetOptions(middle);
    OvcCalendar1->setGeometry(0, 0, kClientWidth, kCalendarHeight);
    OvcCalendar3->setGeometry(0, kCalendarHeight, kClientWidth, kCalendarHeight);
    OvcCalendar2->setGeometry(0, 2 * kCalendarHeight, kClientWidth, kCalendarHeight);
    for (TOvcCalendar* c : {OvcCalendar1, OvcCalendar2, OvcCalendar3}) c->setFont(CalendarFont());
    // Focus order: top, bottom, middle.
    setTabOrder(OvcCalendar1, OvcCalendar2);
    setTabOrder(OvcCalendar2, OvcCalendar3);
    OvcCalendar1->setFocus();
    setWindowModality(Qt::ApplicationModal);
}

TfrmKalendarz::~TfrmKalendarz()
{
    if (frmKalendarz == this) frmKalendarz = nullptr;
}

void TfrmKalendarz::ShowModal()
{
    if (isVisible()) return;
    show();
    raise();
    activateWindow();
}

void TfrmKalendarz::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TfrmKalendarz::FormShow()
{
    const TDateTime now = FClock.Now();
    OvcCalendar3->SetDate(now);
    TFormatSettings plain;
    const int year = StrToIntStrict(FormatDateTime("yyyy", now, plain)).value_or(1);
    const int month = StrToIntStrict(FormatDateTime("mm", now, plain)).value_or(1);
    const TDate previous = month == 1 ? TDate{year - 1, 12, 1} : TDate{year, month - 1, 1};
    const TDate next = month == 12 ? TDate{year + 1, 1, 1} : TDate{year, month + 1, 1};
    OvcCalendar1->SetDate(EncodeDate(previous.year, previous.month, previous.day).value_or(now));
    OvcCalendar2->SetDate(EncodeDate(next.year, next.month, next.day).value_or(now));
    PlaceAboveClock();
}

void TfrmKalendarz::PlaceAboveClock()
{
    if (!frmZegar) return;
    // All in device pixels: the frame is the window manager's, the rest the screen's.
    const QRect clock = ClientRectOnScreen(frmZegar);
    const QMargins frame = FrameExtents(this, kFrameWaitMs);
    const QSize client = DeviceSize(this);
    const int outerWidth = client.width() + frame.left() + frame.right();
    const int outerHeight = client.height() + frame.top() + frame.bottom();
    const QRect area = AvailableAreaAt(clock.center());
    const TPoint at =
        PlaceCalendarWindow(TRect{clock.left(), clock.top(), clock.right() + 1, clock.bottom() + 1}, outerWidth,
                            outerHeight, TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    // The frame's corner is known, so place the client area itself: the window manager
    // then has nothing to work out.
    MoveWindowTo(this, QPoint(at.x + frame.left(), at.y + frame.top()));
}

}  // namespace ledclock
