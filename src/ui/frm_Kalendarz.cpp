#include "frm_Kalendarz.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "CalendarWindow.h"
#include "FrameExtents.h"
#include "MonthCalendar.h"
#include "Placement.h"
#include "Rects.h"
#include "Screens.h"
#include "WindowFocus.h"

namespace ledclock {

namespace {

// A frame as window managers commonly draw it, at scale 1, for the first show under a
// window manager that tells its frame only once the window is mapped.
constexpr QMargins kLikelyFrame{4, 24, 4, 4};

QFont CalendarFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(kCalendarFontPixels);
    return font;
}

}  // namespace

TfrmKalendarz::TfrmKalendarz(QWidget* clockWindow, const TClockSource& clock, const TFormatSettings& settings)
    : QDialog(clockWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FClock(clock)
{
    setWindowTitle(QStringLiteral("Kalendarz"));
    setFixedSize(kCalendarWindowWidth, kCalendarWindowHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);

    for (std::size_t i = 0; i < kCalendarSlots.size(); ++i) {
        TOvcCalendar* calendar = Calendar(kCalendarSlots[i].field) = new TOvcCalendar(this, clock, settings);
        calendar->SetOptions(kCalendarSlots[i].options);
        calendar->setGeometry(ToQRect(CalendarSlotRect(i, kCalendarWindowWidth, kCalendarMonthHeight)));
        calendar->setFont(CalendarFont());
    }
    for (std::size_t i = 1; i < kCalendarFocusOrder.size(); ++i) {
        setTabOrder(Calendar(kCalendarFocusOrder[i - 1]), Calendar(kCalendarFocusOrder[i]));
    }
    Calendar(kCalendarFocusOrder[0])->setFocus();
    setWindowModality(Qt::ApplicationModal);
    WatchFrameExtents(this, [this]() { FrameExtentsChanged(); });
}

TfrmKalendarz::~TfrmKalendarz() = default;

TOvcCalendar*& TfrmKalendarz::Calendar(int field)
{
    TOvcCalendar** const fields[] = {&OvcCalendar1, &OvcCalendar2, &OvcCalendar3};
    return *fields[field - 1];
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

void TfrmKalendarz::done(int result)
{
    // However the window closes, the clock is active again, as it was before: the focus
    // goes back while this window still has it.
    if (QWidget* clock = parentWidget(); clock && isVisible()) {
        ShowUnminimised(clock);
        PassFocusTo(clock);
    }
    QDialog::done(result);
}

void TfrmKalendarz::closeEvent(QCloseEvent* event)
{
    // Closed, the window is hidden, not destroyed: it is shown again as it was.
    reject();
    event->ignore();
}

void TfrmKalendarz::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The window asks for no minimise button, yet some window managers give it one: a
    // minimised calendar is a closed one, so that the clock cannot go with it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible()) {
        QMetaObject::invokeMethod(
            this,
            [this]() {
                setWindowState(windowState() & ~Qt::WindowMinimized);
                reject();
            },
            Qt::QueuedConnection);
    }
}

void TfrmKalendarz::FormShow()
{
    const TCalendarWindowDates dates = CalendarWindowDates(FClock.Now());
    for (const TCalendarSlot& slot : kCalendarSlots) Calendar(slot.field)->SetDate(CalendarDate(dates, slot.month));
    PlaceByClock();
}

void TfrmKalendarz::PlaceByClock()
{
    QWidget* clockWindow = parentWidget();
    if (!clockWindow) return;
    // All in device pixels: the frame is the window manager's, the rest the screen's.
    const QRect clock = ClientRectOnScreen(clockWindow);
    if (!FFrame) FFrame = FrameExtents(this);
    const qreal scale = devicePixelRatioF();
    const QMargins frame =
        FFrame.value_or(QMargins(qRound(kLikelyFrame.left() * scale), qRound(kLikelyFrame.top() * scale),
                                 qRound(kLikelyFrame.right() * scale), qRound(kLikelyFrame.bottom() * scale)));
    FPlacedFor = frame;
    const QSize client = DeviceSize(this);
    const int outerWidth = client.width() + frame.left() + frame.right();
    const int outerHeight = client.height() + frame.top() + frame.bottom();
    const QRect area = AvailableAreaAt(clock.center());
    const TPoint at = PlaceCalendarWindow(ToTRect(clock), outerWidth, outerHeight, ToTRect(area));
    MoveFrameTo(this, ToQPoint(at));
}

void TfrmKalendarz::FrameExtentsChanged()
{
    // Placed for a frame guessed, or drawn differently since: placed again for the real one.
    if (!isVisible()) return;
    FFrame = FrameExtents(this);
    if (FFrame && *FFrame != FPlacedFor) PlaceByClock();
}

}  // namespace ledclock
